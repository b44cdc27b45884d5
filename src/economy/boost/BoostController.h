#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "foundation/SingletonBehaviour.h"

/// The advert boost: each advert watched adds hours of doubled picks per second, up to a few adverts' worth. The
/// seconds left are saved and count down in play and while away; the time away is paid doubled for as long as the
/// boost still ran.
class BoostController : public SingletonBehaviour<BoostController> {
 public:
  static constexpr const char* StatOrigin = "adboost";
  /// Percent added to picks per second while the boost runs.
  static constexpr float BoostPercent = 100;

  /// Raised when the boost started, grew or ran out.
  static inline Event<> OnBoostChanged;

  static int32_t SecondsRemaining();
  static bool IsActive() { return SecondsRemaining() > 0; }
  /// The most the boost can hold; one more advert may not go beyond it.
  static int32_t MaxSeconds();
  /// Room for one more advert's worth.
  static bool CanAddBoost();
  /// Adds one advert's worth, capped; the stat follows.
  static void AddBoost();
  /// Shows an advert for the boost; its reward adds the boost.
  void WatchAdForBoost();
  /// Takes the time away since `lastResume` off the boost.
  static void UpdateTimerFromResume(double lastResume);
  /// The whole seconds the boost ran during the last absence taken off it: time away pays the boost for those.
  static int32_t SecondsRunWhileAway() { return secondsRunWhileAway; }

 protected:
  void Start() override;

 private:
  void Tick();
  static void SetSeconds(int32_t seconds);
  static void ApplyStat();

  static inline int32_t secondsRunWhileAway = 0;
};
