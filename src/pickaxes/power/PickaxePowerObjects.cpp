#include "pickaxes/power/PickaxePowerObjects.h"

#include <limits>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/StatController.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/power/PickaxePower.h"
#include "pickaxes/power/PickaxePowerParticles.h"
#include "pickaxes/scripts/ThemedPowers.h"
#include "presentation/camera/CameraController.h"
#include "presentation/helpers/GameHelpers.h"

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

void PickaxePowerFireCamera::Start() {
  if (!shake) {
    auto* own = Object().GetComponent<PickaxePowerCameraShakeHelper>();
    shake = own ? *own : Object().AddComponent<PickaxePowerCameraShakeHelper>();
  }
  PickaxePowerController::PickaxePowerEvent += {this, &PickaxePowerFireCamera::CheckPowerEvent};
}

void PickaxePowerFireCamera::CheckPowerEvent(PowerState state) {
  if (state == PowerState::Active) {
    pendingQuake = StartRoutine(StartQuake());
    return;
  }
  // A quake still waiting for its delay must not start once the power is over.
  if (pendingQuake) StopRoutine(pendingQuake);
  SetShake(false);
}

void PickaxePowerFireCamera::SetShake(bool on) {
  if (shake) shake->SetShake(on);
}

Routine PickaxePowerFireCamera::StartQuake() {
  co_await Wait::Seconds(delayStartSeconds);
  SetShake(true);
}

void PickaxePowerFireCamera::OnDestroy() {
  // The helper may go first when the whole power object goes; the flag is the camera's either way.
  if (cameraAnimation::Registered) cameraAnimation::Registered->quakeOn = false;
}

namespace PickaxePowerTemplates {

/// Fire for ten seconds: every hit breaks its block, a burst of blocks at the start, the wall quakes, the head burns
/// and the screen flashes white.
void BuildDefaultPower(GameObject& root) {
  root.AddComponent<PickaxePower>();
  root.AddComponent<PickaxePowerObjectScript>();
  auto& burst = root.AddComponent<PickaxePowerBlockExplosionScript>();
  burst.BlocksToExplode = 10;
  burst.secondsToWaitBeforeExplosion = 0.25f;
  auto& quake = root.AddComponent<PickaxePowerFireCamera>();
  quake.delayStartSeconds = 0.1f;
  quake.shake = root.AddComponent<PickaxePowerCameraShakeHelper>();
  BuildPowerFlames(root);
}

void Register() {
  Resources::RegisterTemplate(std::string(DefaultPower), BuildDefaultPower);
  ThemedPowers::Register();
}

}  // namespace PickaxePowerTemplates
