#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/OrderedMap.h"
#include "game/Stat.h"

/// The player's stats. Every source of a bonus sets its value under its own origin (the granting skill's or effect's
/// id, or a fixed word such as "badge") and takes it away by origin, so two sources never overwrite each other. A
/// stat's value is the sum of its origins; readers take `Get` and apply it themselves.
///
/// Nothing here is saved: each source sets its value again from its own saved state. A reload clears every origin
/// (`ClearAll`), so that bonuses of the save that is being left behind do not carry over. Main thread only.
class StatController {
 public:
  /// The per-stat rules. A stat without any has no rules.
  struct StatConfig {
    /// False for a stat counted in whole units; buff amounts of every other stat are authored as fractions.
    bool isPercent = false;
    /// Each origin's value is clamped to 0..maxValue when set.
    bool hasMaxValue = false;
    float maxValue = 0;
    /// Documents the pair from the weak side; only the strong side acts.
    bool hasWeakStat = false;
    Stat statWeakAgainst = Stat::Luck;
    /// Setting this stat clears every origin of the other.
    bool hasStrongAgainstStat = false;
    Stat statStrongAgainst = Stat::Luck;
    std::string unitTerm;
    /// Displays show the value with a minus sign: the stat reduces something.
    bool showUpNegative = false;
  };

  using Origins = OrderedMap<std::string, float>;

  /// Raised with a stat whose value changed.
  static inline Event<Stat> StatChanged;
  /// Raised after every calculation of `StoreDiscount`, changed or not.
  static inline Event<> StoreDiscountUpdated;

  /// The calculated value; 0 for a stat nobody set.
  static float Get(Stat stat) { return calculated[Index(stat)]; }

  /// Sets the origin's value, applies the stat's rules and recalculates it; `updateDamagePPSText` lets the damage
  /// table and PPS follow.
  static void UpdatePlayerStat(Stat statToModify, const std::string& origin, float value, bool updateDamagePPSText);
  /// Recalculates even when the origin was not there.
  static void RemoveStatModifier(Stat statToModify, const std::string& origin);
  /// Takes the origin from every stat, then recalculates them all.
  static void RemoveAllStatModifiersForOrigin(const std::string& origin);
  /// Does not recalculate.
  static void RemoveAllOriginsForStat(Stat stat);
  static void CalculateStat(Stat statToCalculate, bool shouldUpdatePPSOrDamage);
  /// Recalculates every stat, then refreshes damage and PPS once.
  static void ForceUpdateAllStats();

  /// Black-listed stats read 0 while their origins stay. The entered biome sets the list.
  static void AddToBlackList(const std::vector<Stat>& statsPendingToDisable);
  static void ClearBlackLists();

  /// None for a stat without rules.
  static const StatConfig* GetStatConfigForStat(Stat stat);
  /// The values the stat holds, by origin.
  static const Origins& GetStatModifiers(Stat stat) { return modifiers[Index(stat)]; }

  /// Forgets every origin and the black list, and sets every stat to 0, without notifying anyone: the scene that
  /// listened is being torn down. A full reload calls it.
  static void ClearAll();

 private:
  static size_t Index(Stat stat) { return static_cast<size_t>(stat); }
  static void FollowUp(Stat stat, float sum, bool flag);

  static inline std::array<Origins, STAT_COUNT> modifiers;
  static inline std::array<float, STAT_COUNT> calculated{};
  static inline std::vector<Stat> statsToDisable;
};
