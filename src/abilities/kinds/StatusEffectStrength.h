#pragma once

#include "abilities/Ability.h"
#include "abilities/AbilityEntity.h"
#include "game/Stat.h"

class GameObject;
class StatusEffect;

/// A damage bonus that grows with each use and outlasts the ability: every firing adds the level's
/// `StatusEffectAdder` to the bonus, up to its `MaxStatusEffectAdder`, and starts its countdown again at twice the
/// cooldown. Once the countdown runs out the bonus is gone and the next firing starts again from one step.
class StatusEffectStrengthAbility : public Ability {
 public:
  /// The look and the countdown of the bonus, the template its definitions name.
  static constexpr const char* TEMPLATE = "Abilities/StatusEffectStrength/StrengthAura";

  /// The bonus an earlier firing left running, or none.
  Ref<StatusEffect> StatusEffectForAbility;
  Stat StatToModify = Stat::ActiveDamage;

  bool ActivateAbility(bool force, bool fromAutoCast) override;
  /// The level's value of `type`, 0 when the level has none.
  float GetStatusEffectForStat(AbilityStatType type) const;

  /// Builds the bonus: its countdown and a glow of embers about the wall.
  static void Build(GameObject& root);
};

class StatusEffectStrengthAbilityEntity : public AbilityKindEntity<StatusEffectStrengthAbility> {};
