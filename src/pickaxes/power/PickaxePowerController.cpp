/*
 * Drives the power meter as a state machine with two inputs: the timer's tick, `CheckStateEvent`,
 * and the wall's break event, `RecordBlockBreak`. While the meter fills, both lead to
 * `UpdateProgressEvent`, which credits or drains the fill and picks the stage from it. A full
 * meter goes through `Activate`; later ticks count down the power and then the saved cooldown
 * until the meter is `Ready` again. Other code follows along through the events, and `Init` has to
 * run before breaks or ticks arrive.
 */
#include "pickaxes/power/PickaxePowerController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "chests_bosses/bosses/BossControllerNew.h"
#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "foundation/TimerController.h"
#include "game/RecordsController.h"
#include "game/StatController.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePowerGUI.h"
#include "pickaxes/power/PickaxePowerParticles.h"
#include "presentation/camera/CameraController.h"
#include "progression/AchievementEntity.h"
#include "save/SaveData.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "ui/hud/UIPickCount.h"

namespace PickaxePowerController {
namespace {

constexpr int32_t BaseCoolDown = 600;

PowerState currentState = PowerState::Ready;
int32_t CurrentBlocksBrokenCount = 0;
// Trails `CurrentBlocksBrokenCount`; a gap between the two means a break still waits for its
// credit.
int32_t UpdatedBlocksBrokenCount = 0;
bool signalResetProgression = false;

void SignalPickaxePowerEvent(PowerState state) { PickaxePowerEvent(state); }
void SignalPickaxePowerTransitionEvent(PowerStateTransition transition) { PickaxePowerTransitionEvent(transition); }

void SetCurrentCooldown(float seconds) { SaveData::Instance().onFireCoolDown = seconds; }

bool BossFightRunning() { return BossControllerNew::IsAlive() && BossControllerNew::Instance()->BossActive(); }

void CleanUp() {
  UIPickCount::PPSMulitplierEnabled = false;
  if (cameraAnimation::Registered) cameraAnimation::Registered->EndQuake();
}

void Activate() {
  // Refusing here leaves state and fill alone, so later ticks and breaks try again while the fill
  // is still at least 1.
  if (BossFightRunning()) return;
  PercentCompleteThreshold = 0;
  TotalDuration = NextDuration();
  CurrentDuration = FTEDurationOverride ? DurationOverride : TotalDuration;
  // Durations and state are set before the event goes out, because listeners read them: the
  // meter's bar starts its drain from `CurrentDuration`.
  currentState = PowerState::Active;
  SignalPickaxePowerEvent(PowerState::Active);
  // Written at the start of the power as well as at its end: the state is not saved, so a game
  // loaded from a save made during the power begins in the cooldown.
  SetCurrentCooldown(GetBaseCoolDown());
  if (InstantBlockBreakEnabled) UIPickCount::PPSMulitplierEnabled = true;
  RecordsController::IncrementRecord(Record::PickaxePowerUses);
  if (const AchievementEntity* onFire = AchievementEntity::Achievement_OnFire()) onFire->Unlock();
  const PickaxeData* equipped = PickaxeController::IsAlive() ? PickaxeController::ActivePickaxe() : nullptr;
  if (equipped && equipped == PickaxeData::FireworkPickaxe()) {
    if (const AchievementEntity* fireworks = AchievementEntity::Achievement_Fireworks()) fireworks->Unlock();
  }
}

void CalculateProgress() {
  if (ProgressDisabledOverride) return;
  if (UpdatedBlocksBrokenCount < CurrentBlocksBrokenCount) {
    // However many breaks came since the last credit, they count once.
    UpdatedBlocksBrokenCount = CurrentBlocksBrokenCount;
    PercentCompleteThreshold += BlockThreshold;
    PickaxePowerBlockUpdateEvent();
    return;
  }
  // While this tutorial is enabled, the fill does not drain between breaks.
  if (TutorialController::IsTutorialEnabled(TutorialType::FTE11_fire)) return;
  PercentCompleteThreshold = std::max(0.0f, PercentCompleteThreshold - DecayPercentPerSecond);
}

void UpdateProgressEvent() {
  // A requested reset takes the place of one update. A break that arrives with it is still counted
  // and gets its credit at the next call. After a reset during a power or cooldown, the flag waits
  // until the meter fills again.
  if (signalResetProgression) {
    PercentCompleteThreshold = 0;
    SetState(PowerState::Ready);
    signalResetProgression = false;
    return;
  }
  CalculateProgress();
  const float m = PercentCompleteThreshold;
  if (m >= 1.0f) {
    SetState(PowerState::Active);
  } else if (m >= LevelTwoThreshold) {
    SetState(PowerState::LevelTwo);
  } else if (m >= LevelOneThreshold) {
    // The stage follows the fill in both directions. Eight credited breaks without drain give 0.32
    // and stay in `Ready`, the ninth gives 0.36 and enters `LevelOne`; draining below 0.33 leads
    // back to `Ready`.
    SetState(PowerState::LevelOne);
  } else {
    SetState(PowerState::Ready);
  }
}

bool IsFilling() {
  return currentState == PowerState::Ready || currentState == PowerState::LevelOne ||
         currentState == PowerState::LevelTwo;
}

void RecordBlockBreak() {
  // Breaks during the power, its end or the cooldown are not counted, so they earn no credit
  // later.
  if (!IsFilling()) return;
  CurrentBlocksBrokenCount += 1;
  UpdateProgressEvent();
}

void ValidateCoolDownState() {
  // `Active` is exempt because the cooldown is already saved while the power runs. `End` is not: a
  // tick that finds it with 600 s saved enters `Cooldown` here and counts down to 599 in the same
  // pass.
  if (CurrentCooldown() > 0 && currentState != PowerState::Cooldown && currentState != PowerState::Active) {
    SetState(PowerState::Cooldown);
  }
}

void UpdateEndEvent() {
  SetCurrentCooldown(GetBaseCoolDown());
  SetState(PowerState::Cooldown);
}

}  // namespace

PowerState CurrentPowerState() { return currentState; }
bool IsActive() { return currentState == PowerState::Active; }
float CurrentCooldown() { return SaveData::Instance().onFireCoolDown; }

void Init() {
  // The pickaxe's flames take their sounds as they are built, once the rest of the scene is under way.
  PreparePowerFlameSounds();
  TimerController::AddStartTimer(std::string(timerName), 0, 1, true, &CheckStateEvent);
  CurrentBlocksBrokenCount = 0;
  UpdatedBlocksBrokenCount = 0;
  const Ref<BlockLevelManager> wall = BlockLevelManager::Instance();
  // Removed before it is added, so a repeated `Init` does not count each break twice. The wall
  // must exist by now.
  wall->BlockInteractiveChange -= &RecordBlockBreak;
  wall->BlockInteractiveChange += &RecordBlockBreak;
  SetCoolDown(CurrentCooldown());
}

void StopTimer() { TimerController::Stop(std::string(timerName)); }

void SetState(PowerState newState) {
  // A refused change is dropped, not queued. The tick makes up for it: a power whose time has run
  // out asks for `End` again a second later.
  if (PickaxeGO_Controller::isSwitchingPickaxe) return;
  switch (newState) {
    case PowerState::LevelOne:
      // Only a climb from the stage directly below is announced; draining back or skipping a stage
      // raises no transition. `currentState` still holds the old stage while listeners run.
      if (currentState == PowerState::Ready) {
        SignalPickaxePowerTransitionEvent(PowerStateTransition::LevelUp);
        SignalPickaxePowerTransitionEvent(PowerStateTransition::LevelUpOne);
      }
      break;
    case PowerState::LevelTwo:
      if (currentState == PowerState::LevelOne) {
        SignalPickaxePowerTransitionEvent(PowerStateTransition::LevelUp);
        SignalPickaxePowerTransitionEvent(PowerStateTransition::LevelUpTwo);
      }
      break;
    case PowerState::Active:
      Activate();
      // `Activate` sets the state and raises the event itself, or refuses to fire, so the shared
      // ending below must not run.
      return;
    case PowerState::End:
      CleanUp();
      break;
    case PowerState::CooldownComplete:
      SetCurrentCooldown(0);
      break;
    default:
      break;
  }
  currentState = newState;
  SignalPickaxePowerEvent(newState);
}

void SetCoolDown(float seconds) {
  SetCurrentCooldown(seconds);
  // During a power only the saved value changes. Zero or less does not leave `Cooldown` here; the
  // next tick completes it.
  if (seconds > 0 && currentState != PowerState::Active) SetState(PowerState::Cooldown);
}

float NextDuration() {
  // A base of 0 stays 0 whatever the stat, and such a power ends at its first tick.
  const bool addStat = BaseDuration > 0 && !SholdSkipPickaxePowerDurationStatAdders;
  return addStat ? BaseDuration + StatController::Get(Stat::PickPowerDuration) : BaseDuration;
}

float GetBaseCoolDown() {
  const int32_t reduced = Saturate<int32_t>(std::floor(BaseCoolDown - StatController::Get(Stat::PickPowerCooldown)));
  // A stat of 45.5 gives 554.5, rounded down to 554; a stat of 400 would give 200, so the floor of
  // 300 applies.
  return static_cast<float>(std::max(BaseCoolDown / 2, reduced));
}

void UpdateCooldownFromResume(double lastResume) {
  const double now = Clock::UnbiasedUtc();
  // A clock that was set back, or a time that is not a number, changes nothing.
  if (!(now > lastResume)) return;
  const float away = static_cast<float>(Saturate<int64_t>(std::trunc(now - lastResume)));
  float afterPower = away;
  if (currentState == PowerState::Active) {
    if (CurrentDuration > away) {
      CurrentDuration -= away;
      return;
    }
    const float left = CurrentDuration;
    // The power ran out while away, so its end and the cooldown's start are raised now instead of
    // at later ticks. With 10 s left and 100 s away, a cooldown of 600 s starts and 90 s come off
    // it, leaving 510.
    SetState(PowerState::End);
    UpdateEndEvent();
    afterPower = std::trunc(away - left);
  }
  SetCoolDown(CurrentCooldown() - afterPower);
}

void ResetProgressionAndPower() {
  signalResetProgression = true;
  PercentCompleteThreshold = 0;
  if (currentState == PowerState::Active) {
    SetState(PowerState::End);
  } else if (currentState != PowerState::Cooldown) {
    SetState(PowerState::Ready);
  }
}

void ResetCoolDown() {
  SetState(PowerState::Ready);
  PickaxePowerDurationChangeEvent();
}

void SetBaseDuration(int32_t durationSeconds, bool shouldSkipPowerDurationStats) {
  SholdSkipPickaxePowerDurationStatAdders = shouldSkipPowerDurationStats;
  BaseDuration = durationSeconds >= 1 ? static_cast<float>(durationSeconds) : 0;
}

void SetInstantBlockBreakSetting(bool enabled) { InstantBlockBreakEnabled = enabled; }

void BoostActiveDuration(float seconds) {
  if (currentState != PowerState::Active) return;
  // With 15 of 20 seconds left, a boost of 10 gives 20, not 25. Reaching 0 ends the power at the
  // next tick, not here.
  CurrentDuration = std::clamp(CurrentDuration + seconds, 0.0f, TotalDuration);
  if (PickaxePowerGUI* meter = PickaxePowerGUI::Instance()) meter->RefreshDurationAnimation();
}

void CheckStateEvent() {
  // Comes first so that the switch below already sees a cooldown set from elsewhere.
  ValidateCoolDownState();
  switch (currentState) {
    case PowerState::Active:
      CurrentDuration -= 1;
      if (CurrentDuration <= 0) SetState(PowerState::End);
      break;
    case PowerState::End:
      UpdateEndEvent();
      break;
    case PowerState::Cooldown:
      SetCurrentCooldown(CurrentCooldown() - 1);
      if (CurrentCooldown() <= 0) SetState(PowerState::CooldownComplete);
      break;
    case PowerState::CooldownComplete:
      SetState(PowerState::Ready);
      break;
    default:
      UpdateProgressEvent();
      break;
  }
}

void ResetForNewGame() {
  // Fields are written directly, not through `SetState`, so no event is raised and a pickaxe swap
  // cannot block the reset.
  currentState = PowerState::Ready;
  PercentCompleteThreshold = 0;
  BaseDuration = TotalDuration = CurrentDuration = 0;
  InstantBlockBreakEnabled = SholdSkipPickaxePowerDurationStatAdders = false;
  FTEDurationOverride = ProgressDisabledOverride = signalResetProgression = false;
  CurrentBlocksBrokenCount = UpdatedBlocksBrokenCount = 0;
}

}  // namespace PickaxePowerController
