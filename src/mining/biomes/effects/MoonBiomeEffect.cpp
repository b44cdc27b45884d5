#include "mining/biomes/effects/MoonBiomeEffect.h"

#include "engine/anim/Tween.h"
#include "engine/art/Art.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "presentation/Quality.h"
#include "presentation/particles/Emitters.h"

void MoonBiomeEffect::Start() {
  if (GraphicsQuality() == 0) {
    Destroy(Object());
    return;
  }
  for (ParticleEmitter* emitter : Object().GetComponentsInChildren<ParticleEmitter>(true))
    ufoParticleSystems.emplace_back(*emitter);
  if (!childParticleSystem) return;
  Transform& saucer = childParticleSystem->Object().GetTransform();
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
    transitionParticleSystem->Object().SetActive(true);
    transitionParticleSystem->Play();
  }
  co_await Wait::Seconds(0.2);
  for (const Ref<ParticleEmitter>& emitter : ufoParticleSystems) {
    if (emitter) emitter->Object().SetActive(false);
  }
  co_await Wait::Seconds(1);
  Destroy(Object());
}

namespace {

/// Coloured lights blinking round the saucer's rim.
void RimLights(ParticleEmitter& lights) {
  ParticleSettings& rim = lights.System().settings;
  rim.looping = true;
  rim.rateOverTime = 14;
  rim.lifetime = {0.25f, 0.45f};
  rim.radius = 0.9f;
  rim.startSpeed = {0, 0.05f};
  rim.startSize = {0.12f, 0.2f};
  rim.startColorMin = Color::Hex(0xffe46a);
  rim.startColorMax = Color::Hex(0x6ef0ff);
  rim.colorOverLifetime.keys = {{0, Color::White}, {1, Color::Clear}};
}

/// A ring of sparks thrown out as the saucer blinks away.
void Flash(ParticleEmitter& flash) {
  ParticleSettings& ring = flash.System().settings;
  ring.looping = false;
  ring.duration = 0.2f;
  ring.rateOverTime = 0;
  ring.bursts = {{.time = 0, .count = 40}};
  ring.lifetime = {0.2f, 0.4f};
  ring.radius = 0.3f;
  ring.startSpeed = {4, 8};
  ring.spread = 180;
  ring.startSize = {0.1f, 0.3f};
  ring.startColorMin = Color::Hex(0x6ef0ff);
  ring.startColorMax = Color::White;
  ring.colorOverLifetime.keys = {{0, Color::White}, {1, Color::Clear}};
}

}  // namespace

void BuildMoonBiomeEffect(GameObject& root) {
  // In front of the wall, right of the pickaxe's head; the saucer starts above the view.
  root.GetTransform().SetPosition({1.8f, 0.2f, -1.6f});
  auto& effect = root.AddComponent<MoonBiomeEffect>();

  ParticleEmitter& saucer = Emitters::AddQuiet(root, "Saucer", {0, 9, 0}, Emitters::SoftDot("Particles/Additive"));
  RimLights(saucer);
  saucer.SetPlayOnStart(true);
  auto& picture = saucer.Object().AddComponent<SpriteRenderer>();
  picture.SetSprite(Art::Get("effects/ufo"));
  picture.SetSize({2.4f, 1.2f});
  picture.SetSortingOrder(5);
  effect.childParticleSystem = saucer;

  ParticleEmitter& flash =
      Emitters::AddQuiet(saucer.Object(), "Flash", {0, 0, -0.05f}, Emitters::SoftDot("Particles/Additive"));
  Flash(flash);
  flash.Object().SetActive(false);
  effect.transitionParticleSystem = flash;
}
