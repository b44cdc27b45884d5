#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/Stat.h"

class AbilityEntity;

/// A timed stat bonus that lives on its own object: while the object exists, `StatToModify` holds a modifier of
/// `StatIncrementValue` under the ability's id. It counts its whole seconds down in game time, then destroys its
/// object, and the modifier goes with it. Unlike the controller's effects it is not saved.
class StatusEffect : public Component {
 public:
  float Duration = 0;
  float CurrentDuration = 0;
  float StatIncrementValue = 0;
  Stat StatToModify = Stat::ActiveDamage;
  /// Whose id the modifier is kept under.
  const AbilityEntity* abilityEntity = nullptr;

  /// Starts the countdown again from `Duration` and sets the modifier to the value now held.
  void RefreshStatusEffect();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine CountDown();

  RoutineHandle countdown;
  bool applied = false;
};
