#pragma once

#include "engine/anim/Tween.h"
#include "foundation/SingletonBehaviour.h"

/// Applies the saved master volume and the frame rate the battery saver asks for.
class SettingsManager : public SingletonBehaviour<SettingsManager> {
 public:
  void UpdateVolume();
  /// 30 frames a second with the battery saver on, else 60; vertical sync has no say.
  void UpdateFrameRate();

 protected:
  void Start() override;
};

/// Timed slow motion and speed-up: eases the time scale to a target, holds it, and eases it back to 1, keeping the
/// global audio pitch in step. A request that comes while one runs holds the running one once more.
class TimeScaleController : public SingletonBehaviour<TimeScaleController> {
 public:
  /// Jumps to `fromValue`, eases to `toValue` over 1 real second, holds `duration` real seconds, eases back over 1.
  /// `transitionDuration` changes nothing.
  static void SetTimeScale(float fromValue, float toValue, float duration, float transitionDuration);
  /// Ends any effect at once: time scale and pitch 1.
  static void ResetTimeScale();
  /// Time scale 0; the pitch stays.
  /// Nothing in the game calls it yet.
  static void StopTime();

 private:
  Routine Effect(float fromValue, float toValue, float duration);
  void Ease(float from, float to);
  static void Apply(float scale);

  bool hasRefreshed = false;
  bool isInProgress = false;
  bool tweened = false;
  TweenId tween{};
};
