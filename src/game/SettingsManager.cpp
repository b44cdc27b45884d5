/*
 * Applies two saved settings to the engine and runs timed changes of the game's speed. A speed
 * request starts one routine, which sets the first scale and leaves each ease to a tween; requests
 * arriving while it runs only raise a flag for it to read.
 */
#include "game/SettingsManager.h"

#include "engine/audio/Audio.h"
#include "engine/host/Application.h"
#include "engine/scene/Time.h"
#include "presentation/audio/AudioManager.h"
#include "save/SaveData.h"

namespace {

constexpr int BATTERY_SAVER_FPS = 30;
constexpr int NORMAL_FPS = 60;
/// Every ease of the time scale takes this long, in real seconds.
constexpr double TRANSITION_SECONDS = 1;

}  // namespace

void SettingsManager::Start() {
  UpdateVolume();
  UpdateFrameRate();
}

void SettingsManager::UpdateVolume() { Audio::SetMasterVolume(SaveData::Instance().audioVolume); }

void SettingsManager::UpdateFrameRate() {
  Application::SetTargetFrameRate(SaveData::Instance().batterySaverEnabled ? BATTERY_SAVER_FPS : NORMAL_FPS);
}

void TimeScaleController::SetTimeScale(float fromValue, float toValue, float duration, float /*transition*/) {
  const Ref<TimeScaleController> controller = Instance();
  if (!controller) return;
  // Raised before the routine starts, because the hold loop is entered only while it is up. During
  // a running effect the new scales and duration are dropped.
  controller->hasRefreshed = true;
  if (!controller->isInProgress) controller->StartRoutine(controller->Effect(fromValue, toValue, duration));
}

Routine TimeScaleController::Effect(float fromValue, float toValue, float duration) {
  isInProgress = true;
  Time::SetTimeScale(fromValue);
  Ease(fromValue, toValue);
  // Ease only starts its tween, so the first wait overlaps it: with a duration of 3, one second
  // eases and two stay at the target.
  while (hasRefreshed) {
    hasRefreshed = false;
    co_await Wait::RealSeconds(duration);
  }
  Ease(toValue, 1);
  isInProgress = false;
}

void TimeScaleController::Ease(float from, float to) {
  tween = Tweens::Number(*this, from, to, TRANSITION_SECONDS, &Apply).RealTime();
  tweened = true;
}

void TimeScaleController::Apply(float scale) {
  Time::SetTimeScale(scale);
  AudioManager::SetGlobalPitchSetting(scale);
}

void TimeScaleController::ResetTimeScale() {
  Time::SetTimeScale(1);
  AudioManager::SetGlobalPitchSetting(1);
  const Ref<TimeScaleController> controller = Instance();
  if (!controller) return;
  if (controller->tweened) {
    Tweens::Cancel(controller->tween);
    controller->StopAllRoutines();
  }
  // A stopped routine never reaches its own reset of this flag, and while it stays set no new
  // effect can start.
  controller->isInProgress = false;
}

void TimeScaleController::StopTime() { Time::SetTimeScale(0); }
