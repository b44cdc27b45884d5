#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "abilities/AbilityEntity.h"
#include "engine/core/Event.h"
#include "engine/core/Tracked.h"
#include "engine/data/Enum.h"

struct AbilityEntitySaveData;
struct AbilitySaveData;

/// Where an ability is in its cycle. Never stored: it follows from the saved level and cooldown and the running time.
ENUM(AbilityState, int32_t, Locked = 0, Ready = 1, OnCoolDown = 2, InUse = 3)

/// The run-time side of one ability definition: its save record, its state, levels and prices, and the countdowns of
/// its running time and cooldown on the shared one-second timer "PlayerController". The controller makes exactly one
/// per definition at start-up; each kind of ability derives from it and overrides `ActivateAbility`.
///
/// The running time is not saved: a game closed while an ability runs finds it cooling down on the next start.
class Ability : public Tracked {
 public:
  static constexpr const char* TIMER_NAME = "PlayerController";

  virtual ~Ability() = default;

  // Events, each raised after the change.

  /// Raised by every assignment of the state, even to the state it already has.
  Event<AbilityState, AbilityState> OnAbilityStateChange;
  Event<> OnAbilityUnlock;
  Event<> OnAbilityUpgrade;
  Event<> OnAbilityIconUpdate;
  Event<int32_t> OnAbilityCooldownReduced;
  /// A kind refused to fire, with the term that says why.
  Event<std::string> OnAbilityActivateFail;
  Event<int32_t, int32_t> OnStackableLevelChange;
  Event<float, float> OnPercentFillLevelChange;

  /// The key that fires it while it sits in a slot, named as the input layer names keys; empty for none.
  std::string keyCodeToActive;
  /// Extra levels for one activation, from the buff ability.
  int32_t BuffedLevel = 0;
  /// Extra levels from artifacts.
  int32_t BoostedLevel = 0;
  /// The cooldown left as a clock text, and whether it is a minute or more.
  std::string CoolDownText;
  bool CoolDownTextBig = false;
  /// Seconds of running time left; above 0 only while in use.
  float Duration = 0;
  /// The whole seconds of the running time, as text.
  std::string DurationText;
  std::string CurrentLevelAbilityStat, NextLevelAbilityStat;
  /// Cards needed for the next raw level.
  int32_t NextLevelQuantityCost = 0;

  // Set-up.

  /// Binds the definition and its save record, making the record on first use.
  void Init(const AbilityEntity& entity);
  /// Resumes a saved cooldown.
  virtual void Setup();
  /// The controller put it into a slot at start-up.
  virtual void StartEquipped() {}

  const AbilityEntity& Entity() const { return *_abilityEntity; }
  /// The save record, found again when a load or a reset replaced the save.
  AbilityEntitySaveData& Save() const;

  // State.

  AbilityState CurrentAbilityState() const;
  /// Assigning OnCoolDown ends the running time; Ready also clears the cooldown.
  void SetCurrentAbilityState(AbilityState state);
  bool IsUnlocked() const;
  /// Nothing in the game calls it yet.
  bool IsInCoolDown() const;
  virtual bool IsStackableAbility() const { return false; }
  virtual bool IsProgressBarAbility() const { return false; }

  // Saved values.

  int32_t CoolDown() const;
  /// Writes the cooldown without touching the state.
  void StoreCoolDown(int32_t seconds);
  int32_t RawLevel() const;
  void SetRawLevel(int32_t level);
  int32_t CalculatedLevel() const { return BuffedLevel + BoostedLevel + RawLevel(); }
  int32_t Usages() const;
  void SetUsages(int32_t usages);
  bool isNew() const;
  void SetIsNew(bool value);
  /// Cards owned. Cards arriving for a locked ability unlock it.
  int32_t Quantity() const;
  void SetQuantity(int32_t quantity);
  int32_t StackableUsageLevel() const;
  /// Nothing in the game calls it yet.
  void SetStackableUsageLevel(int32_t level);
  float FillPercentLevel() const;
  void SetFillPercentLevel(float level);
  /// Nothing in the game calls it yet.
  bool HasGasCompressed() const;
  void SetHasGasCompressed(bool value);

  /// The picture the bar shows for it: the definition's, until a kind sets another for the rest of the run.
  std::string AbilityIcon() const { return iconOverride.empty() ? _abilityEntity->abilityIcon.Name() : iconOverride; }
  /// Raises `OnAbilityIconUpdate`.
  void SetAbilityIcon(const std::string& icon);

  /// The running time of one activation: the level table's when it has one, else the definition's.
  float TotalDuration() const { return hasDurationOverride ? DurationOverride : _abilityEntity->BaseDuration; }
  void SetTotalDuration(float seconds);

  // Levels and prices.

  int32_t GetMaxLevel() const;
  bool IsMaxLevel() const;
  AbilityConfig GetAbilityStatsForCurrentLevel() const;
  AbilityConfig GetAbilityStatsForNextLevel() const;
  /// The value at the calculated level; 0 when the level has none.
  float GetAbilityStatTypeValue(AbilityStatType type) const;
  AbilityConfig LastAbilityConfig() const;
  int32_t AmountOfShardsToPurchaseTotalForLevel() const { return LastAbilityConfig().AmountToUpgrade; }
  int32_t AmountOfShardsPurchased() const;
  int32_t AmountOfShardsToPurchaseLeft() const;
  /// Enough cards for the next level, which exists.
  bool HaveCardsToUpgradeUI() const;
  /// The same, and enough picks.
  bool HaveQuantityToUpgradeUI() const;
  /// Picks for reaching `level`; a rarity step costs as much as two levels.
  double GetPicksCostForLevel(int32_t level) const;
  static double RoundToTwoSigFigs(double value);
  /// Picks for the next `count` cards of the shard shop, each dearer than the last.
  double GetCostOfNextShardToPurchase(int32_t count) const;
  /// Nothing in the game calls it yet.
  virtual bool IsDroppableInDiscoveryWheel() const;
  virtual bool IsDroppableInChests() const;
  /// Nothing in the game calls it yet.
  virtual void UpdateAbilityDescriptionLevels(const std::map<int32_t, std::string>& texts);
  void UpdateStatusText(int32_t seconds);
  void UpdateDurationText(float seconds);

  // Changes of level.

  /// Level 1, Ready and the "new" badge for a locked ability; raises `OnAbilityUnlock` in every case.
  virtual void UnlockAbility();
  /// Ignored above the maximum.
  virtual void SetLevel(int32_t level);
  /// Ends a running time and leaves the ability Ready at the next level.
  virtual void UpgradeAbility();
  /// Pays the next level's cards and picks, or changes nothing.
  void UpgradeAbilityWithQuantityDecrement();
  void UpdateDurationFromLevelTable();

  // Firing and timing.

  /// True when it fired. The base refuses while locked or not Ready; `force` and `fromAutoCast` are for the kinds.
  virtual bool ActivateAbility(bool force, bool fromAutoCast);
  void SetInUseState();
  /// One tick of the running time.
  void UpdateDurationEvent();
  void RestoreCoolDown();
  /// Ends a running time at once and starts the cooldown.
  virtual void EndAbilityDuration();
  virtual void ActivateCoolDown();
  /// One tick of the cooldown.
  virtual void UpdateCoolDownEvent();
  /// Spends `seconds` of running time; returns the seconds left over for the cooldown.
  int32_t PassDurationSeconds(int32_t seconds);
  /// Below 1 the ability is Ready (or Locked); otherwise it cools down for `seconds`.
  void SetCoolDown(int32_t seconds);
  /// Only while cooling down.
  void ReduceCoolDownBySeconds(int32_t seconds);
  /// Nothing in the game calls it yet.
  void ReduceCoolDownByPercent(float fraction);
  /// Cooldown 0 and Ready.
  void ResetCoolDown();
  void CheckForAchievement();
  virtual void RaiseFailureEvent(const std::string& term) { OnAbilityActivateFail(term); }

 protected:
  const AbilityEntity* _abilityEntity = nullptr;

 private:
  void CheckAbilityState(AbilityState oldState, AbilityState newState);

  mutable AbilityEntitySaveData* abilityEntitySave = nullptr;
  /// The save record `abilityEntitySave` lies in.
  mutable const AbilitySaveData* boundTo = nullptr;
  std::string iconOverride;
  bool hasDurationOverride = false;
  float DurationOverride = 0;
};
