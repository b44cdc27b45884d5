/*
 * Keeps the player's stats as contributions keyed by origin, with one calculated total per stat.
 * Setting or removing a contribution leads to CalculateStat, which sums what is stored, applies
 * the disabled list and the upper limit, announces a changed total and then lets damage, PPS,
 * store and chest code follow. Bulk updates go through the same calculation but refresh damage and
 * PPS once, at the end.
 */
#include "game/StatController.h"

#include <algorithm>

#include "chests_bosses/chests/ChestDiscoverController.h"
#include "game/GameData.h"
#include "mining/wall/Damage.h"
#include "progression/AchievementEntity.h"

namespace {

using StatConfig = StatController::StatConfig;

StatConfig Count() { return {}; }

StatConfig Percent() {
  StatConfig config;
  config.isPercent = true;
  return config;
}

// Works on its own copy of the config, so it can wrap another builder: Negative(Percent()) carries
// both flags.
StatConfig Negative(StatConfig config) {
  config.showUpNegative = true;
  return config;
}

// Built on the first call and constant afterwards, so the pointers handed out by
// GetStatConfigForStat stay valid. A stat without an entry yields null there, which callers must
// check.
const OrderedMap<Stat, StatConfig>& Configs() {
  static const OrderedMap<Stat, StatConfig> configs = [] {
    StatConfig overheat = Count();
    overheat.hasMaxValue = true;
    overheat.maxValue = 99;
    overheat.hasWeakStat = true;
    overheat.statWeakAgainst = Stat::Cryo;
    StatConfig cryo = Count();
    cryo.hasStrongAgainstStat = true;
    cryo.statStrongAgainst = Stat::Overheat;
    return OrderedMap<Stat, StatConfig>{
        {Stat::Luck, Count()},
        {Stat::Overheat, overheat},
        {Stat::Cryo, cryo},
        {Stat::BlockMultiplier, Count()},
        {Stat::PickPowerDuration, Count()},
        {Stat::ChestNumOfBlockDrops, Count()},
        {Stat::ChestBossDrop, Count()},
        {Stat::MobDropAdder, Count()},
        {Stat::ChestFindCount, Negative(Count())},
        {Stat::FurnaceRecipeDiscount, Negative(Percent())},
        {Stat::FurnaceTimers, Percent()},
        {Stat::TapAdder, Count()},
        {Stat::BlockAdder, Count()},
        {Stat::BlockAdderPercent, Percent()},
    };
  }();
  return configs;
}

/// Upper bounds applied to a stat's sum.
std::optional<float> Limit(Stat stat) {
  if (stat == Stat::ChestNumOfBlockDrops) return 8.0f;
  return std::nullopt;
}

bool IsPPSStat(Stat stat) {
  switch (stat) {
    case Stat::OverallPPSPercent:
    case Stat::ArmorPPSPercent:
    case Stat::WeaponPPSPercent:
    case Stat::CompanionPPSPercent:
    case Stat::TreasurePPSPercent:
    case Stat::BiomeItemPPSPercent:
    case Stat::TempPPSBoostPercent:
    case Stat::OverallPPSMultiplier:
    case Stat::AscensionPPSPercent:
      return true;
    default:
      return false;
  }
}

bool IsDamageStat(Stat stat) {
  return stat == Stat::ActiveDamage || stat == Stat::PassiveDamage || stat == Stat::CriticalChance ||
         stat == Stat::CriticalDamage;
}

void RefreshPPS() {
  if (GameData::IsAlive()) GameData::Instance()->updatePPS();
}

}  // namespace

const StatController::StatConfig* StatController::GetStatConfigForStat(Stat stat) {
  const auto found = Configs().find(stat);
  return found == Configs().end() ? nullptr : &found->second;
}

void StatController::UpdatePlayerStat(Stat statToModify, const std::string& origin, float value,
                                      bool updateDamagePPSText) {
  Origins& origins = modifiers[Index(statToModify)];
  // Creates the entry if the origin is new. A later value from the same origin replaces the
  // earlier one: 5 and then 7 leaves 7, not 12.
  float& stored = origins[origin];
  stored = value;
  const StatConfig* config = GetStatConfigForStat(statToModify);
  // Bounds the value of this one origin, not the stat's total: for Overheat, 150 is stored as 99
  // and -5 as 0.
  if (config && config->hasMaxValue) stored = std::clamp(stored, 0.0f, config->maxValue);
  if (config && config->hasStrongAgainstStat) RemoveAllOriginsForStat(config->statStrongAgainst);
  CalculateStat(statToModify, updateDamagePPSText);
}

void StatController::RemoveStatModifier(Stat statToModify, const std::string& origin) {
  modifiers[Index(statToModify)].erase(origin);
  CalculateStat(statToModify, true);
}

void StatController::RemoveAllStatModifiersForOrigin(const std::string& origin) {
  // The origin may have contributed to several stats, so all totals are recalculated afterwards.
  for (Origins& origins : modifiers) origins.erase(origin);
  ForceUpdateAllStats();
}

void StatController::RemoveAllOriginsForStat(Stat stat) {
  Origins& origins = modifiers[Index(stat)];
  // The keys are copied first because erasing an entry inside a loop over the same map would
  // invalidate the loop's iterator. An entry under the empty origin is kept.
  std::vector<std::string> keys;
  for (const auto& [key, value] : origins) keys.push_back(key);
  for (const std::string& key : keys) {
    if (!key.empty()) origins.erase(key);
  }
}

void StatController::CalculateStat(Stat statToCalculate, bool shouldUpdatePPSOrDamage) {
  const size_t index = Index(statToCalculate);
  const float previous = calculated[index];
  float sum = 0;
  // A disabled stat totals 0 while its contributions stay stored, so they count again once the
  // list is cleared.
  if (std::find(statsToDisable.begin(), statsToDisable.end(), statToCalculate) == statsToDisable.end()) {
    for (const auto& [origin, value] : modifiers[index]) sum += value;
  }
  float value = sum;
  // Only the published total is capped: block drops of 5 and 6 sum to 11 and become 8, while the
  // follow-up below still receives 11.
  if (const auto limit = Limit(statToCalculate)) value = std::min(value, *limit);
  calculated[index] = value;
  // NaN never equals itself, so a NaN sum counts as a change every time, as it should: nobody can rely on it.
  if (!(value == previous)) StatChanged(statToCalculate);
  FollowUp(statToCalculate, sum, shouldUpdatePPSOrDamage);
}

// Runs after every calculation, even when the total did not change. The flag holds back only the
// damage and PPS refreshes; the achievement, the store event and the wall goal ignore it.
void StatController::FollowUp(Stat stat, float sum, bool flag) {
  if (flag && IsDamageStat(stat)) Damage::UpdateCurrentStats();
  if (stat == Stat::CriticalChance && sum >= 300) {
    if (const AchievementEntity* plusUltra = AchievementEntity::Achievement_PlusUltra()) plusUltra->Unlock();
  }
  if (stat == Stat::StoreDiscount) StoreDiscountUpdated();
  if (flag && IsPPSStat(stat)) RefreshPPS();
  if (stat == Stat::ChestFindCount && ChestDiscoverController::IsAlive())
    ChestDiscoverController::Instance()->UpdateWallGoal();
}

void StatController::ForceUpdateAllStats() {
  // Passing false avoids a refresh for each damage and PPS stat in the loop; the two calls after
  // it do that work once, with all totals final.
  for (const Stat stat : EnumMembers<Stat>()) CalculateStat(stat, false);
  Damage::UpdateCurrentStats();
  RefreshPPS();
}

void StatController::AddToBlackList(const std::vector<Stat>& statsPendingToDisable) {
  statsToDisable.insert(statsToDisable.end(), statsPendingToDisable.begin(), statsPendingToDisable.end());
  // Loops over a copy, since CalculateStat raises events and a handler that changed the list would
  // break the iteration.
  for (const Stat stat : std::vector<Stat>(statsToDisable)) CalculateStat(stat, true);
}

void StatController::ClearBlackLists() {
  // The list is emptied before the recalculation, because CalculateStat consults it and would
  // otherwise give 0 again.
  const std::vector<Stat> copy = std::exchange(statsToDisable, {});
  for (const Stat stat : copy) CalculateStat(stat, true);
}

// Zeroes the totals directly, without CalculateStat, so no StatChanged is raised and no follow-up
// runs.
void StatController::ClearAll() {
  for (Origins& origins : modifiers) origins.clear();
  calculated.fill(0);
  statsToDisable.clear();
}
