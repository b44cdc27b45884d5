/*
 * Eases the game's time scale to a target while the ability runs and back to 1 afterwards.
 * Activation and the end of the running time both lead to Shift, which moves the time scale, the
 * pitch of the sound and the grey of the picture together. The scale reached so far is kept in the
 * ability, so that a turn back can begin midway.
 */
#include "abilities/kinds/TimeAbility.h"

#include "abilities/AbilityManagerData.h"
#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/GameLogic.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/camera/CameraEffect.h"

namespace {

constexpr double EASE_SECONDS = 1;
/// How grey the picture turns while time is shifted.
constexpr float GREY = 0.5f;

void Run(Routine routine) {
  if (GameLogic::IsAlive()) GameLogic::Instance()->StartRoutine(std::move(routine));
}

}  // namespace

// The configuration decides by identity. An entity that is neither of the two runs its time
// without shifting anything.
bool TimeAbility::SlowsDown() const {
  const AbilityManagerData* config = AbilityManagerData::Instance();
  return config && config->slowDownTimeAbility.Get() == &Entity();
}

bool TimeAbility::SpeedsUp() const {
  const AbilityManagerData* config = AbilityManagerData::Instance();
  return config && config->speedUpTimeAbility.Get() == &Entity();
}

bool TimeAbility::ActivateAbility(bool force, bool fromAutoCast) {
  if (!Ability::ActivateAbility(force, fromAutoCast)) return false;
  if (SlowsDown()) {
    Run(SetSlowMo(true, 0.1f));
  } else if (SpeedsUp()) {
    Run(SetSpeedUp(true, 0.1f));
  }
  // Removed first, so that one end is not handled twice after several activations.
  OnAbilityStateChange -= {this, &TimeAbility::CheckState};
  OnAbilityStateChange += {this, &TimeAbility::CheckState};
  return true;
}

void TimeAbility::CheckState(AbilityState oldState, AbilityState newState) {
  // Only leaving InUse counts, whatever the next state is.
  if (oldState != AbilityState::InUse || newState == AbilityState::InUse) return;
  OnAbilityStateChange -= {this, &TimeAbility::CheckState};
  if (SlowsDown()) {
    Run(SetSlowMo(false, 0));
  } else if (SpeedsUp()) {
    Run(SetSpeedUp(false, 0));
  }
}

Routine TimeAbility::SetSlowMo(bool shouldEnable, float delay) {
  return Shift(shouldEnable, delay, TimeScaleToUseForSlowDown);
}

Routine TimeAbility::SetSpeedUp(bool shouldEnable, float delay) {
  return Shift(shouldEnable, delay, TimeScaleToUseForSpeedUp);
}

Routine TimeAbility::Shift(bool shouldEnable, float delay, float target) {
  if (delay > 0) co_await Wait::Seconds(delay);
  // Ended before the shift began (an upgrade, a prestige): time must not be left shifted with no end to follow.
  if (shouldEnable && CurrentAbilityState() != AbilityState::InUse) co_return;
  if (CameraEffect::Instance) {
    if (shouldEnable) {
      CameraEffect::Instance->FadeGrayScale(0, GREY, EASE_SECONDS, false);
    } else {
      CameraEffect::Instance->FadeGrayScale(GREY, 0, EASE_SECONDS, true);
    }
  }
  // The tween is timed in real seconds because it changes the very clock it would otherwise
  // follow: at a scale of 0.1, one game second lasts ten real ones.
  if (!GameLogic::IsAlive()) co_return;
  // From wherever time stands now: an end in the middle of the slowing turns back from there.
  Tweens::Value<float>(
      GameLogic::Instance()->Object(), [this] { return scale; },
      [this](float value) {
        // Remembered as the start of the next tween. If the ability ends when the scale has come
        // down to 0.6, time climbs from 0.6 to 1 without a jump.
        scale = value;
        Time::SetTimeScale(value);
        AudioManager::SetGlobalPitchSetting(value);
      },
      shouldEnable ? target : 1.f, EASE_SECONDS)
      .RealTime();
}
