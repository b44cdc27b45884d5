/*
 * Turns the power meter's events into fire, smoke, sound and a white flash. BuildPowerFlames
 * creates two child objects with emitters, then adds three scripts to the root that differ only in
 * their settings: one keeps the fire burning, one marks the ignition and one puffs smoke at the
 * end. On Start a script gathers the emitters under its parent and subscribes to the meter; each
 * event then runs Effect, which stops those emitters, or flashes or plays them and then starts the
 * clips. The emitters must be in place before a script starts, since the list is not gathered
 * again.
 */
#include "pickaxes/power/PickaxePowerParticles.h"

#include <algorithm>
#include <memory>

#include "engine/audio/Sounds.h"
#include "engine/scene/GameObject.h"
#include "presentation/Quality.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/helpers/RelayHelpers.h"
#include "presentation/particles/Emitters.h"
#include "presentation/particles/ParticleTextures.h"
#include "presentation/screen/ScreenFlash.h"

void PickaxePowerParticleScript::Flash() { ScreenFlash::FadeInWithHold(Color::White, 0.5f, 0.5f); }

// Listens to one kind of event only: when both trigger lists are filled, the states win and the
// transitions are ignored.
void PickaxePowerParticleScript::Start() {
  GameObject& parent = particleSystemParent ? *particleSystemParent : Object();
  for (ParticleEmitter* emitter : parent.GetComponentsInChildren<ParticleEmitter>(true))
    particleSystems.emplace_back(*emitter);
  if (particleSystems.empty()) return;
  if (!StateTrigger.empty()) {
    PickaxePowerController::PickaxePowerEvent += {this, &PickaxePowerParticleScript::CheckPickaxePowerEvent};
    // Catches up with the meter: a script that starts while a trigger state already holds turns on
    // now instead of waiting for the next event. Transitions get no such call, as a climb is a
    // moment and not a lasting state.
    CheckPickaxePowerEvent(PickaxePowerController::CurrentPowerState());
  } else if (!TransitionStateTrigger.empty()) {
    PickaxePowerController::PickaxePowerTransitionEvent +=
        {this, &PickaxePowerParticleScript::CheckPickaxePowerTransitionEvent};
  }
}

void PickaxePowerParticleScript::CheckPickaxePowerEvent(PowerState state) {
  StartRoutine(Effect(std::ranges::find(StateTrigger, state) != StateTrigger.end()));
}

void PickaxePowerParticleScript::CheckPickaxePowerTransitionEvent(PowerStateTransition transition) {
  StartRoutine(Effect(std::ranges::find(TransitionStateTrigger, transition) != TransitionStateTrigger.end()));
}

// `DelayEffectInSeconds` does not apply to the `FadeGUIOverload` flash. The clips are started only
// after the waits here are over, so their own delay adds to them.
Routine PickaxePowerParticleScript::Effect(bool turnOn) {
  if (!turnOn) {
    for (const Ref<ParticleEmitter>& emitter : particleSystems) {
      if (emitter) emitter->Stop();
    }
    co_await Wait::NextFrame();
    co_return;
  }
  const int quality = GraphicsQuality();
  if (FadeGUIOverload) {
    Flash();
  } else if (quality <= 1 && FadeGUIOnLowQuality) {
    co_await Wait::Seconds(DelayEffectInSeconds);
    Flash();
  } else {
    for (const Ref<ParticleEmitter>& emitter : particleSystems) {
      if (!emitter || emitter->IsEmitting()) continue;
      // The wait is repeated for each idle emitter, so delays add up: with 0.2 s and three idle
      // emitters they start at about 0.2, 0.4 and 0.6 s. An emitter that already runs costs no
      // wait.
      co_await Wait::Seconds(DelayEffectInSeconds);
      // Checked again, since the emitter may have been destroyed during the wait. At quality 0
      // `DisableLevelUpOnLowQuality` only holds back the emitter; the wait has passed and the
      // clips below still play.
      if (emitter && !(DisableLevelUpOnLowQuality && quality == 0)) emitter->Play();
    }
  }
  for (const AudioClipPtr& clip : PickaxePowerAudioClips) AudioManager::Play(clip, DelayAudioInSeconds);
  co_await Wait::NextFrame();
}

namespace {

/// The head of the equipped pickaxe, from the pivot at the end of its handle: up and to the left.
constexpr Vec3 HEAD{-1.6f, 2.5f, -0.1f};

ParticleEmitter& FireEmitter(GameObject& parent, const char* name, const MaterialPtr& material) {
  return Emitters::AddQuiet(parent, name, HEAD, material);
}

void BuildFlames(GameObject& parent, const MaterialPtr& material, int quality) {
  // Held by reference, so that the spray and the curves below land in the emitter's own settings;
  // a copy would lose them.
  ParticleSettings& flame = FireEmitter(parent, "Flames", material).System().settings;
  Emitters::SetSpray(flame, {.rate = quality >= 2 ? 90.0f : 45.0f,
                             .lifetime = {0.35f, 0.7f},
                             .speed = {0.8f, 2.2f},
                             .size = {0.35f, 0.8f},
                             .radius = 1.1f,
                             .spread = 20,
                             .colorMin = Color::Hex(0xff5a1f),
                             .colorMax = Color::Hex(0xffc83d)});
  flame.colorOverLifetime.keys = {{0, Color::White}, {0.6f, Color::Hex(0xff7a30)}, {1, Color::Clear}};
  flame.sizeOverLifetime.keys = {{0, 1}, {1, 0.2f}};
}

void BuildEmbers(GameObject& parent, const MaterialPtr& material) {
  Emitters::SetSpray(FireEmitter(parent, "Embers", material), {.rate = 25,
                                                               .lifetime = {0.8f, 1.6f},
                                                               .speed = {1.5f, 3.5f},
                                                               .size = {0.06f, 0.14f},
                                                               .radius = 1.3f,
                                                               .spread = 60,
                                                               .colorMin = Color::Hex(0xffe08a),
                                                               .gravity = -0.15f});
}

// Given as one burst of 24, not as a steady rate, because the fire goes out once.
void BuildSmoke(GameObject& parent) {
  ParticleEmitter& emitter = FireEmitter(parent, "Puff", Emitters::SoftDot("Particles/Alpha"));
  Emitters::SetSpray(emitter, {.burst = 24,
                               .lifetime = {0.8f, 1.4f},
                               .speed = {0.4f, 1.2f},
                               .size = {0.5f, 1.1f},
                               .radius = 1,
                               .spread = 50,
                               .colorMin = Color::Hex(0x4a4572, 0.7f),
                               .colorMax = Color::Hex(0xaaa4c8, 0.5f)});
  emitter.System().settings.sizeOverLifetime.keys = {{0, 0.6f}, {1, 1.6f}};
}

// Shared by the preparation and the build below, so that the sounds made ahead are the ones the
// scripts ask for later.
constexpr std::string_view ROAR = "power_roar", IGNITE = "power_ignite", ON_FIRE = "Audio/Pickaxe/onFire",
                           FIZZLE = "power_fizzle";

}  // namespace

void PreparePowerFlameSounds() {
  for (const std::string_view sound : {ROAR, IGNITE, ON_FIRE, FIZZLE}) {
    if (Sounds::Has(sound)) Sounds::Prepare(sound);
  }
}

void BuildPowerFlames(GameObject& root) {
  GameObject& fire = GameObject::Create("Fire", &root);
  const auto additive = std::make_shared<Material>("Particles/Additive");
  // Read here for the flames' rate and the embers, while Effect reads it anew at each turn-on. A
  // change of quality during play can thus keep the emitters off, but the rate and the embers stay
  // as built.
  const int quality = GraphicsQuality();
  // A material of its own, because the helper below changes its texture with the level; sharing
  // `additive` would turn the embers into squares, tongues and stars too.
  const auto flameLook = std::make_shared<Material>("Particles/Additive");
  BuildFlames(fire, flameLook, quality);
  if (quality >= 2) BuildEmbers(fire, additive);
  // The flames take their shape from the pickaxe's level, and again at every round of glowing levels: blocks of fire
  // up to level 3, tongues of flame from 4 and bright stars from 7.
  auto& shape = root.AddComponent<PickaxeLevelMaterialHelper>();
  shape.MaterialInstance = flameLook;
  const TexturePtr square = ParticleTextures::Square(), tongue = ParticleTextures::FlameTongue(),
                   star = ParticleTextures::Star();
  shape.LevelTextures = {square, square, square, tongue, tongue, tongue, star, star, star};

  auto& flames = root.AddComponent<PickaxePowerParticleScript>();
  flames.StateTrigger = {PowerState::Active};
  flames.particleSystemParent = fire;
  flames.DisableLevelUpOnLowQuality = true;
  flames.PickaxePowerAudioClips = {AudioManager::ClipOrNone(ROAR)};

  // The moment the power goes off: a white flash at every quality, a boom and a rising whoosh.
  auto& ignition = root.AddComponent<PickaxePowerParticleScript>();
  ignition.StateTrigger = {PowerState::Active};
  // Needs a parent with emitters to listen at all, though it never plays them. Left unset, the
  // parent would be the root, and at End this script would stop the smoke just as its puff is due.
  ignition.particleSystemParent = fire;
  ignition.FadeGUIOverload = true;
  ignition.PickaxePowerAudioClips = {AudioManager::ClipOrNone(IGNITE), AudioManager::ClipOrNone(ON_FIRE)};

  // As it ends, the fire goes out in a puff of smoke.
  GameObject& smoke = GameObject::Create("Smoke", &root);
  BuildSmoke(smoke);
  auto& fizzle = root.AddComponent<PickaxePowerParticleScript>();
  fizzle.StateTrigger = {PowerState::End};
  // The smoke alone: driven from the root, this script would stop the fire at Active and light it
  // again at End.
  fizzle.particleSystemParent = smoke;
  fizzle.DisableLevelUpOnLowQuality = true;
  fizzle.PickaxePowerAudioClips = {AudioManager::ClipOrNone(FIZZLE)};
}
