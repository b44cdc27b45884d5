#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "abilities/AbilitySaveData.h"
#include "engine/core/Event.h"
#include "foundation/SingletonBehaviour.h"

class Ability;
class AbilityEntity;
class AbilitySlotEntity;

/// Owns one run-time ability per definition and the slots of the ability bar, fires abilities on a tap, a key or by
/// auto-use, and drives the one-second timer "PlayerController" on which every running time and cooldown counts down.
///
/// The slots are the entries of the save's `abilitiesEquippedDictionary`; their order is the bar's order, the order
/// in which keys are handed out and the order of the auto-use pass. `Setup` runs at each start of the game.
class AbilityController : public SingletonBehaviour<AbilityController> {
 public:
  static constexpr const char* timerName = "PlayerController";
  /// Only a label: the slot definitions alone decide how many slots there are.
  static constexpr int32_t MAX_ABILITY_SLOTS = 5;

  /// A buff level for the next activation; the ability that fires takes it.
  int32_t NextAbilityBuffedLevel = 0;
  /// While set, every request to fire is ignored.
  bool abilityUseDisabled = false;

  /// A slot took an ability: the one it replaced (or none) and the new one.
  Event<Ability*, Ability*> OnAbilityChange;
  Event<Ability*> OnAbilityActivated;
  /// The slots' toggle permissions were recomputed for the screens.
  Event<> OnAbilitySlotChange;

  AbilityController();
  ~AbilityController() override;

  /// One per definition, in the configuration's order.
  std::vector<Ability*> allAbilities;

  AbilitySaveData& abilitySaveData() const;
  /// Nothing in the game calls it yet.
  const std::vector<const AbilityEntity*>& LastAbilitiesUsed() const;

  // Set-up.

  /// Starts the timer and builds every ability, then links the slots to them.
  void Setup();
  /// The slots after tidying: locked slots lose their ability, and unlocked slots come first, each group in its order.
  OrderedMap<std::string, AbilitySlotSaveData>& GetAbilitySlotEquips();

  // Firing.

  /// Fires through the ability's own rules; on success raises `OnAbilityActivated`, lists it as last used and counts
  /// it. Nothing happens for none or while use is disabled.
  void ActivateAbility(Ability* ability, bool force, bool fromAutoCast);
  void DisableAbilityUsage() { abilityUseDisabled = true; }
  void EnableAbilityUsage() { abilityUseDisabled = false; }
  /// The auto-use pass, once per tick.
  void TimerTick();

  // Slots.

  /// Recomputes which slots may offer auto-use and priority, and hands out the keys.
  void CalculateSlotUnlocks(bool updateScreens);
  void RefreshState() { CalculateSlotUnlocks(true); }
  void AddAbilitySlot(const AbilitySlotEntity& slot, bool updateScreens);
  /// Locks the slot and empties it.
  /// Nothing in the game calls it yet.
  void RemoveAbilitySlot(const AbilitySlotEntity& slot, bool updateScreens);
  bool IsSpecialSlotUnlocked(const AbilitySlotEntity& slot) const;
  void SetAbilityEquippedStatus(const std::string& slotId, Ability* ability);
  void UpdateKeyCodes();
  /// Puts `toEquip` into the first fitting unlocked slot (only `slotId` when given): an empty one, or the one holding
  /// `toUnequip`.
  void EquipAbility(Ability* toEquip, Ability* toUnequip, const std::optional<std::string>& slotId);

  // Queries and bulk operations.

  Ability* GetAbilityForEntity(const AbilityEntity* entity) const;
  void UnlockAbility(const AbilityEntity& entity);
  /// Nothing in the game calls it yet.
  bool IsAbilityUnlocked(const AbilityEntity* entity) const;
  /// Nothing in the game calls it yet.
  bool IsAbilityActive(const AbilityEntity* entity) const;
  /// Ends every running ability, equipped or not. Prestige, ascension and a reload need it.
  void EndAllAbilities();
  /// Nothing in the game calls it yet.
  void EndAbilityDurations();
  void RefreshAllCooldowns();
  void ReduceAllCooldownsBySeconds(int32_t seconds);
  bool AnyAbilityOnCooldown() const;
  /// A slot drawn among the unlocked slots whose ability cools down; none when there is no such slot.
  std::optional<std::string> GetRandomAbilityOnCooldown() const;
  /// Nothing in the game calls it yet.
  const AbilityEntity* GetAnyAbilityOnCooldown() const;
  /// Nothing in the game calls it yet.
  bool HasAbilityUpgrade() const;
  bool AttemptAbilityUpgrade(Ability& ability);
  /// The catch-up after time away since `lastTime` (unix seconds): running times take their share first, the rest
  /// shortens the cooldowns.
  void UpdateCooldownsFromResume(double lastTime);
  static void CheckAbilityUsageAchievements();
  void CheckForPotionAchievement() const;
  /// Replaces the save's ability record with an empty one.
  void ResetAll();

 protected:
  void Awake() override;
  void Update() override;

 private:
  /// Every slot definition has an entry and the default slots are open; entries of removed slots go.
  void PrepareSlots();
  void LinkSlots();

  std::vector<std::unique_ptr<Ability>> owned;
  std::unordered_map<const AbilityEntity*, Ability*> abilityDictionary;
  std::vector<AbilitySlotSaveData*> abilityEntitiesToAutoActivateThisFrame;
};
