#pragma once

#include <memory>
#include <string>

#include "abilities/Ability.h"
#include "abilities/AbilityEntity.h"

class GameObject;

// The potions: each sets player stats for its running time under its own origin, so that two potions that raise the
// same stat add up and ending one leaves the other in place. Each removes its stats when its running time ends,
// whether it ran out or was ended early.

/// Raises luck, tap damage, critical chance and overall PPS at once.
class AllStatPotionAbility : public Ability {
 public:
  bool ActivateAbility(bool force, bool fromAutoCast) override;
  void StartEffect();
  void CheckState(AbilityState oldState, AbilityState newState);
};

/// Raises luck, always under the configured luck potion's id.
class LuckPotionAbility : public Ability {
 public:
  bool ActivateAbility(bool force, bool fromAutoCast) override;
  void StartEffect();
  void CheckState(AbilityState oldState, AbilityState newState);

 private:
  static std::string Origin();
};

/// Raises critical chance and counts the critical hits made while it runs.
class PotionCritAbility : public Ability {
 public:
  bool ActivateAbility(bool force, bool fromAutoCast) override;
  void IncrementCritPotionStatCount();
  void UnSubscribeToDurationEvent(AbilityState oldState, AbilityState newState);
};

/// The potion of strength: raises tap damage and tints the floating pick labels red.
class DamageBoostAbility : public Ability {
 public:
  bool ActivateAbility(bool force, bool fromAutoCast) override;
  void EndAbilityDuration() override;
  void RemoveBoostedStat(AbilityState oldState, AbilityState newState);

 private:
  Ref<GameObject> potionSpawned;
};

/// Raises overall PPS and switches the picks counter to its multiplier look.
class PPSBoostAbility : public Ability {
 public:
  bool ActivateAbility(bool force, bool fromAutoCast) override;
  void RemoveBoostedStat(AbilityState oldState, AbilityState newState);
};

class AllStatPotionAbilityEntity : public AbilityKindEntity<AllStatPotionAbility> {};
class LuckPotionAbilityEntity : public AbilityKindEntity<LuckPotionAbility> {};
class PotionCritAbilityEntity : public AbilityKindEntity<PotionCritAbility> {};
class DamageBoostAbilityEntity : public AbilityKindEntity<DamageBoostAbility> {};
class PPSBoostAbilityEntity : public AbilityKindEntity<PPSBoostAbility> {};
