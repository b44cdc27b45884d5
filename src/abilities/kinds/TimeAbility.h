#pragma once

#include "abilities/Ability.h"
#include "abilities/AbilityEntity.h"
#include "engine/scene/Routine.h"

/// Slows the whole game down, or speeds it up, for the running time: time and every sound's pitch ease to the
/// target over a second, the picture greys a little, and both come back over a second once the time is up. One kind
/// serves both definitions; which one it belongs to decides the way. The running time is counted in game seconds,
/// which pass slower or faster with the game, so the definitions' durations are written in them.
class TimeAbility : public Ability {
 public:
  float TimeScaleToUseForSlowDown = 0.1f;
  float TimeScaleToUseForSpeedUp = 10;

  bool ActivateAbility(bool force, bool fromAutoCast) override;
  Routine SetSlowMo(bool shouldEnable, float delay);
  Routine SetSpeedUp(bool shouldEnable, float delay);
  /// The running time ended: time goes back to normal.
  void CheckState(AbilityState oldState, AbilityState newState);

 private:
  bool SlowsDown() const;
  bool SpeedsUp() const;
  Routine Shift(bool shouldEnable, float delay, float target);

  /// The scale the tween has reached.
  float scale = 1;
};

class TimeAbilityEntity : public AbilityKindEntity<TimeAbility> {};
