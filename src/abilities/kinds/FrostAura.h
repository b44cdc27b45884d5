#pragma once

#include "abilities/Ability.h"
#include "abilities/AbilityEntity.h"
#include "engine/scene/Routine.h"

class GameObject;

/// A flash of white, then for the running time ice over the view, snow about the wall, a blow harder under the cryo
/// effect, blue pick labels, and a cut of every other ability's wait.
class FrostAuraAbility : public Ability {
 public:
  static constexpr const char* TEMPLATE = "Abilities/FrostAura/FrostAura";

  bool ActivateAbility(bool force, bool fromAutoCast) override;
  /// The level's damage, the cryo effect and the cut of the bar's cooldowns.
  void ApplyBoost();
  void RemoveBoostedStat(AbilityState oldState, AbilityState newState);

  /// Builds the snow about the wall.
  static void Build(GameObject& root);

 private:
  Routine Frost();
};

class FrostAuraAbilityEntity : public AbilityKindEntity<FrostAuraAbility> {};
