#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

/// Ability tricks that content calls from its templates and animation events: shorten a cooldown, fire a random
/// ability, or clear a slot's cooldown and fire it as if tapped. Each does nothing when there is nothing to act on.
class AbilityHelper : public Component {
 public:
  /// Seconds a slot's reload effect plays.
  static constexpr double RELOAD_EFFECT_SECONDS = 5;

  /// Takes `seconds` off a random equipped ability that cools down.
  /// Nothing in the game calls it yet.
  void ReduceRandomAbilityCooldown(int32_t seconds);
  /// Fires a random unlocked ability, equipped or not, straight through the ability itself: no activation event, no
  /// last-used entry, no record. Abilities that only make sense from a slot never come up.
  /// Nothing in the game calls it yet.
  void ActivateRandomAbilityOfAll();
  /// Clears the cooldown of a random equipped ability and fires it through its bar button.
  /// Nothing in the game calls it yet.
  void RemoveCooldownAndActivateRandomAbility();
};
