/*
 * Builds a saucer with blinking rim lights and a hidden flash, then plays its short visit once.
 * The builder hands both emitters to the behaviour, whose start tweens the saucer down. The
 * tween's completion starts the leaving routine, which fires the flash, hides the emitters and
 * destroys the whole object, so each stage runs only after the one before it.
 */
#include "mining/biomes/effects/MoonBiomeEffect.h"

#include "engine/anim/Tween.h"
#include "engine/art/Art.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "presentation/Quality.h"
#include "presentation/helpers/ColorHelpers.h"
#include "presentation/particles/Emitters.h"

void MoonBiomeEffect::Start() {
  if (GraphicsQuality() == 0) {
    Destroy(Object());
    return;
  }
  for (ParticleEmitter* emitter : Object().GetComponentsInChildren<ParticleEmitter>(true))
    ufoParticleSystems.emplace_back(*emitter);
  // The departure hangs on the tween's completion, so with no saucer neither of them starts.
  if (!childParticleSystem) return;
  Transform& saucer = childParticleSystem->Object().GetTransform();
  // Height runs from the built 9 down to 1.6 in 2 seconds, dipping below 1.6 before it settles.
  // The position is read afresh at each step, so x and z keep their values.
  Tweens::Number(childParticleSystem->Object(), saucer.LocalPosition().y, REST_HEIGHT, ARRIVAL_SECONDS,
                 [&saucer](float y) {
                   Vec3 place = saucer.LocalPosition();
                   place.y = y;
                   saucer.SetLocalPosition(place);
                 })
      .Ease(Ease::OutBack)
      .OnComplete({this, [this] { StartRoutine(Leave()); }});
}

Routine MoonBiomeEffect::Leave() {
  if (transitionParticleSystem) {
    // The flash is built inactive, so its object is switched on before it plays.
    transitionParticleSystem->Object().SetActive(true);
    transitionParticleSystem->Play();
  }
  co_await Wait::Seconds(0.2);
  // The saucer's picture shares an object with its rim lights, so switching that object off hides
  // both.
  for (const Ref<ParticleEmitter>& emitter : ufoParticleSystems) {
    if (emitter) emitter->Object().SetActive(false);
  }
  co_await Wait::Seconds(1);
  Destroy(Object());
}

namespace {

/// Coloured lights blinking round the saucer's rim.
void RimLights(ParticleEmitter& lights) {
  // At 14 a second, each living 0.25 to 0.45 s, some 3 to 6 lights show at once.
  Emitters::SetSpray(lights, {.rate = 14,
                              .lifetime = {0.25f, 0.45f},
                              .speed = {0, 0.05f},
                              .size = {0.12f, 0.2f},
                              .radius = 0.9f,
                              .colorMin = Color::Hex(0xffe46a),
                              .colorMax = Color::Hex(0x6ef0ff),
                              .world = false});
}

/// A ring of sparks thrown out as the saucer blinks away.
void Flash(ParticleEmitter& flash) {
  Emitters::SetSpray(flash, {.burst = 40,
                             .duration = 0.2f,
                             .lifetime = {0.2f, 0.4f},
                             .speed = {4, 8},
                             .size = {0.1f, 0.3f},
                             .radius = 0.3f,
                             .spread = 180,
                             .colorMin = Color::Hex(0x6ef0ff),
                             .world = false});
}

}  // namespace

void BuildMoonBiomeEffect(GameObject& root) {
  // In front of the wall, right of the pickaxe's head and clear of the view's edge upright; the saucer starts above
  // the view.
  root.GetTransform().SetPosition({1.65f, 0.2f, -1.6f});
  auto& effect = root.AddComponent<MoonBiomeEffect>();

  // The height given here is where the arrival tween begins.
  ParticleEmitter& saucer = Emitters::AddQuiet(root, "Saucer", {0, 9, 0}, Emitters::SoftDot("Particles/Additive"));
  RimLights(saucer);
  saucer.SetPlayOnStart(true);
  auto& picture = saucer.Object().AddComponent<SpriteRenderer>();
  picture.SetSprite(Art::Get("effects/ufo"));
  picture.SetSize({2.4f, 1.2f});
  picture.SetSortingOrder(5);
  // The rim lights chase round the saucer, a step at a time.
  auto& chase = saucer.Object().AddComponent<SpriteRendererCycleHelper>();
  chase.SpriteRendererToUse = picture;
  // Three pictures at 8 a second bring the chase round every 0.375 s.
  chase.SpriteArray = {Art::Get("effects/ufo_chase_2"), Art::Get("effects/ufo"), Art::Get("effects/ufo_chase_1")};
  chase.ShouldContinuouslyCycle = true;
  chase.FramesPerSecond = 8;
  effect.childParticleSystem = saucer;

  // As the saucer's child, the flash goes off wherever the saucer has come to rest, slightly
  // nearer the view.
  ParticleEmitter& flash =
      Emitters::AddQuiet(saucer.Object(), "Flash", {0, 0, -0.05f}, Emitters::SoftDot("Particles/Additive"));
  Flash(flash);
  flash.Object().SetActive(false);
  effect.transitionParticleSystem = flash;
}
