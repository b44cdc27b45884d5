#include "pickaxes/power/PickaxePowerObjects.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/gfx/Material.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/StatController.h"
#include "mining/wall/BlockLevelManager.h"
#include "presentation/camera/CameraController.h"
#include "save/SaveData.h"

void PickaxePowerObjectScript::Start() {
  PickaxePowerController::PickaxePowerDurationChangeEvent += {this, &PickaxePowerObjectScript::UpdateBaseDuration};
  PickaxePowerController::PickaxePowerEvent += {this, &PickaxePowerObjectScript::SetInstantBlockBreak};
  // Equipping a pickaxe empties the meter and ends a running power.
  PickaxePowerController::ResetProgressionAndPower();
  UpdateBaseDuration();
  PickaxePowerController::InstantBlockBreakEnabled = instantBlockBreak;
}

void PickaxePowerObjectScript::OnDestroy() {
  // Destroyed while the power runs, the bonus would otherwise stay until some later end of a power.
  if (bonusApplied) RemoveBonus();
  bonusApplied = false;
}

void PickaxePowerObjectScript::SetInstantBlockBreak(PowerState state) {
  if (!instantBlockBreak) return;
  const std::string origin(DefaultPowerId);
  if (state == PowerState::Active) {
    StatController::UpdatePlayerStat(Stat::ActiveDamage, origin, std::numeric_limits<float>::infinity(), true);
    StatController::UpdatePlayerStat(Stat::TempPPSBoostPercent, origin, PPSBoostPercent, true);
    bonusApplied = true;
  } else if (state == PowerState::End) {
    RemoveBonus();
    bonusApplied = false;
  }
}

void PickaxePowerObjectScript::RemoveBonus() {
  const std::string origin(DefaultPowerId);
  StatController::RemoveStatModifier(Stat::ActiveDamage, origin);
  StatController::RemoveStatModifier(Stat::TempPPSBoostPercent, origin);
}

void PickaxePowerObjectScript::UpdateBaseDuration() {
  PickaxePowerController::SetBaseDuration(DurationInSeconds, shouldIgnoreStatsForDuration);
}

void PickaxePowerBlockExplosionScript::Start() {
  PickaxePowerController::PickaxePowerEvent += {this, &PickaxePowerBlockExplosionScript::CheckPickaxePowerState};
}

void PickaxePowerBlockExplosionScript::CheckPickaxePowerState(::PowerState state) {
  if (state == PowerState) StartRoutine(Explode());
}

Routine PickaxePowerBlockExplosionScript::Explode() {
  co_await Wait::Seconds(secondsToWaitBeforeExplosion);
  if (!BlockLevelManager::IsAlive()) co_return;
  const Ref<BlockLevelManager> wall = BlockLevelManager::Instance();
  const std::string tag;
  wall->StartBlockKillFeedTracking(tag);
  for (int32_t i = 0; i < BlocksToExplode; ++i) {
    wall->BlockLevelHit(-1, false, tag, true, false);
    co_await Wait::Seconds(HitSpacing);
  }
  wall->StopBlockKillFeedTracking(tag);
}

void PickaxePowerParticleScript::Start() {
  GameObject& parent = particleSystemParent ? *particleSystemParent : Object();
  for (ParticleEmitter* emitter : parent.GetComponentsInChildren<ParticleEmitter>(true)) {
    particleSystems.emplace_back(*emitter);
  }
  if (particleSystems.empty()) return;
  if (!StateTrigger.empty()) {
    PickaxePowerController::PickaxePowerEvent += {this, &PickaxePowerParticleScript::CheckPickaxePowerEvent};
    CheckPickaxePowerEvent(PickaxePowerController::CurrentPowerState());
  } else if (!TransitionStateTrigger.empty()) {
    PickaxePowerController::PickaxePowerTransitionEvent +=
        {this, &PickaxePowerParticleScript::CheckPickaxePowerTransitionEvent};
  }
}

void PickaxePowerParticleScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &PickaxePowerParticleScript::CheckPickaxePowerEvent};
  PickaxePowerController::PickaxePowerTransitionEvent -=
      {this, &PickaxePowerParticleScript::CheckPickaxePowerTransitionEvent};
}

void PickaxePowerParticleScript::CheckPickaxePowerEvent(PowerState state) {
  StartRoutine(Effect(std::ranges::find(StateTrigger, state) != StateTrigger.end()));
}

void PickaxePowerParticleScript::CheckPickaxePowerTransitionEvent(PowerStateTransition transition) {
  StartRoutine(Effect(std::ranges::find(TransitionStateTrigger, transition) != TransitionStateTrigger.end()));
}

Routine PickaxePowerParticleScript::Effect(bool turnOn) {
  if (!turnOn) {
    for (const Ref<ParticleEmitter>& emitter : particleSystems) {
      if (emitter) emitter->Stop();
    }
    co_return;
  }
  // TODO(ui): flash the main canvas's background white instead, when asked to or at low quality
  const bool lowest = SaveData::Instance().gfxQualitySetting == 0;
  for (const Ref<ParticleEmitter>& emitter : particleSystems) {
    if (!emitter || emitter->IsEmitting()) continue;
    co_await Wait::Seconds(DelayEffectInSeconds);
    if (emitter && !(DisableLevelUpOnLowQuality && lowest)) emitter->Play();
  }
  for (const AudioClipPtr& clip : PickaxePowerAudioClips) AudioManager::Play(clip, DelayAudioInSeconds);
  co_await Wait::NextFrame();
}

void PickaxePowerFireCamera::Start() {
  PickaxePowerController::PickaxePowerEvent += {this, &PickaxePowerFireCamera::CheckPowerEvent};
}

void PickaxePowerFireCamera::CheckPowerEvent(PowerState state) {
  if (state == PowerState::Active) {
    pendingQuake = StartRoutine(StartQuake());
    return;
  }
  // A quake still waiting for its delay must not start once the power is over.
  if (pendingQuake) StopRoutine(pendingQuake);
  if (cameraAnimation::Registered) cameraAnimation::Registered->quakeOn = false;
}

Routine PickaxePowerFireCamera::StartQuake() {
  co_await Wait::Seconds(delayStartSeconds);
  if (cameraAnimation::Registered) cameraAnimation::Registered->quakeOn = true;
}

void PickaxePowerFireCamera::OnDestroy() {
  if (cameraAnimation::Registered) cameraAnimation::Registered->quakeOn = false;
}

namespace PickaxePowerTemplates {

namespace {

/// Fire for ten seconds: every hit breaks its block, a burst of blocks at the start, and the wall quakes.
void BuildDefaultPower(GameObject& root) {
  root.AddComponent<PickaxePowerObjectScript>();
  auto& burst = root.AddComponent<PickaxePowerBlockExplosionScript>();
  burst.BlocksToExplode = 10;
  burst.secondsToWaitBeforeExplosion = 0.25f;
  root.AddComponent<PickaxePowerFireCamera>().delayStartSeconds = 0.1f;

  // Flames licking up the pickaxe for as long as the power runs.
  // The power hangs from the pickaxe's pivot at the end of its handle; the flames stand over the middle of the
  // picture, which reaches about 3.4 units up and across from there.
  GameObject& flames = GameObject::Create("Flames", &root);
  flames.GetTransform().SetLocalPosition(Vec3(-1.7f, 2.3f, -0.3f));
  auto& emitter = flames.AddComponent<ParticleEmitter>();
  emitter.SetSharedMaterial(std::make_shared<Material>("Particles/Additive"));
  emitter.SetPlayOnStart(false);
  ParticleSettings& settings = emitter.System().settings;
  settings.rateOverTime = 90;
  settings.maxParticles = 300;
  settings.lifetime = {0.4f, 0.9f};
  settings.radius = 1.2f;
  settings.startSpeed = {0.6f, 1.6f};
  settings.spread = 20;
  settings.startSize = {0.1f, 0.28f};
  settings.rotationSpeed = {-180, 180};
  settings.startColorMin = Color::Hex(0xf86a20);
  settings.startColorMax = Color::Hex(0xefc01f);
  settings.colorOverLifetime.keys = {{0, Color::White}, {0.6f, Color::White}, {1, Color::Clear}};
  settings.space = ParticleSettings::Space::World;
  root.AddComponent<PickaxePowerParticleScript>().StateTrigger = {PowerState::Active};
}

}  // namespace

void Register() { Resources::RegisterTemplate(std::string(DefaultPower), BuildDefaultPower); }

}  // namespace PickaxePowerTemplates
