// Picks per second, for GameData: the formula over everything owned, and the finds whose chance follows it.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "activities/machines/MythicalBlockController.h"
#include "engine/data/Numbers.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "events/SeasonManager.h"
#include "events/goals/SeasonalGoalData.h"
#include "foundation/FEntityManager.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "game/StatController.h"
#include "game/items/PPSItemManager.h"
#include "game/store/GearStoreItem.h"
#include "mining/wall/Damage.h"
#include "mining/wall/IdleDamageController.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/ascension/AscensionController.h"
#include "save/SaveData.h"
#include "ui/GUIUtil.h"

namespace {

/// Where the badges' stat bonuses stand among a stat's sources.
const std::string BADGE_ORIGIN = "badge";

/// A single-precision sum as the decimal it reads as, so that 0.1f enters a formula as 0.1.
double AsDecimal(float value) { return ParseNumber(NumberText(value)).value_or(static_cast<double>(value)); }

/// Step one of the PPS sum: the gear rate of owned armour and weapons, and the share of every owned percent item, the
/// ascension items' apart. An item's level above the prestige level + 1 counts as that, unless it is seasonal.
void AddOwnedItems(double& armor, double& weapons, float& itemPercent, float& ascensionPercent) {
  const int32_t levelCap = SaveData::Instance().prestigeLevel + 1;
  for (const auto& [id, record] : SaveData::Instance().ppsItems) {
    const PPSItem* item = FEntityManager::Get<PPSItem>(id);
    // Skips saved ids that no longer resolve to an item, and items recorded but not owned.
    if (!item || record.level < 1) continue;
    // The gear rate takes the full level; the cap below applies to percent shares only. An item
    // can be gear and a percent boost at once and then counts in both.
    const float gearRate = item->itemDamage * static_cast<float>(record.level);
    if (item->isArmor) {
      armor += gearRate;
    } else if (item->isWeapon) {
      weapons += gearRate;
    }
    if (!item->isPercentBoost) continue;
    // At prestige level 3 a level 10 item counts as level 4, so a boost of 0.02 gives 0.08; a
    // seasonal one gives the full 0.2.
    const int32_t level = item->IsSeasonal ? record.level : std::min(record.level, levelCap);
    const float share = std::max(0.0f, item->percentPPSBoost * static_cast<float>(level));
    (item->IsAscensionItem ? ascensionPercent : itemPercent) += share;
  }
}

/// Every badge level earned keeps its bonus: its PPS share, summed and handed back, and its stat, which the badges
/// share under one origin. A badge whose season has no goals any more gives nothing.
float AddBadgeBonuses() {
  float percent = 0;
  std::map<Stat, float> stats;
  for (const auto& [key, record] : SaveData::Instance().eventBadgeSaveDatas) {
    if (record.level < 1) continue;
    const SeasonEntity* season =
        record._seasonEntityID.empty() ? nullptr : FEntityManager::Get<SeasonEntity>(record._seasonEntityID);
    const SeasonalGoalData* goals = SeasonalGoalManagerData::GetData(season, record.isShortVersionOfEvent);
    // Levels count from 1 and the lookup from 0, so a level 1 badge asks for entry 0.
    const SeasonalGoalData::SeasonalBadgeData* badge = goals ? goals->GetLevelData(record.level - 1) : nullptr;
    if (!badge) continue;
    percent += badge->PPSPercentBoost;
    // Summed per stat before anything is written, because all badges share a single origin entry:
    // bonuses of 5 and 3 on one stat go in as 8.
    if (badge->ShouldHaveStatBoost) stats[badge->statToBoost] += static_cast<float>(badge->statBoostAmount);
  }
  for (const auto& [stat, amount] : stats) {
    const auto& origins = StatController::GetStatModifiers(stat);
    const auto held = origins.find(BADGE_ORIGIN);
    // Writes only when the sum differs from what the stat holds, so unchanged badges do not
    // trigger a stat recalculation on every PPS update.
    if (held == origins.end() || held->second != amount) {
      StatController::UpdatePlayerStat(stat, BADGE_ORIGIN, amount, false);
    }
  }
  return percent;
}

}  // namespace

// Computes the rate in layers. Flat rates from gear, biome items, mythical blocks, companions,
// seasonal items and bosses add up to the base; the percent shares are summed and applied to it
// once; the ascension share, the overall multiplier and the temporary boost then follow in turn.
// The result is stored and announced, and the figures that depend on it are refreshed last.
void GameData::updatePPS() {
  // A badge that boosts a PPS stat recalculates that stat, which asks for PPS again; the running computation will
  // see the new stat value anyway, so the nested one is skipped.
  if (computingPPS) return;
  computingPPS = true;
  // Clears the flag on every way out, exceptions included; a flag left set would turn all later
  // updates into no-ops.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{computingPPS};

  const auto stat = [](Stat which) { return StatController::Get(which); };
  double armor = 0, weapons = 0;
  float itemPercent = 0, ascensionPercent = 0;
  AddOwnedItems(armor, weapons, itemPercent, ascensionPercent);
  // These stats are in percent points: 25 raises an armour rate of 200 to 250.
  if (stat(Stat::ArmorPPSPercent) > 0) armor += armor * (stat(Stat::ArmorPPSPercent) * 0.01f);
  if (stat(Stat::WeaponPPSPercent) > 0) weapons += weapons * (stat(Stat::WeaponPPSPercent) * 0.01f);
  // Without the item manager (outside the main scene) the item sums stay empty.
  const Ref<PPSItemManager> manager = PPSItemManager::IsAlive() ? PPSItemManager::Instance() : Ref<PPSItemManager>();
  static const std::vector<PPSItemModel*> noItems;
  // Picks one of the manager's lists by member pointer. It returns a reference, so no list is
  // copied, and the static empty list outlives the call.
  const auto items = [&manager](std::vector<PPSItemModel*> PPSItemManager::* list) -> const auto& {
    return manager ? (*manager).*list : noItems;
  };
  const int32_t levelCap = SaveData::Instance().prestigeLevel + 1;
  double biomeItems = 0;
  // Each item is truncated before the sum, so two items at 4.5 add 8, not 9.
  for (const PPSItemModel* model : items(&PPSItemManager::biomeItems)) {
    // A whole number a level, as the store shows it.
    biomeItems += std::trunc(model->ppsItem->itemDamage * static_cast<float>(model->ppsItemSaveData->level));
  }
  if (stat(Stat::BiomeItemPPSPercent) > 0) biomeItems *= (stat(Stat::BiomeItemPPSPercent) * 0.01f + 1);
  const double mythical = MythicalBlockController::GetTotalMythicalPPSItemValues();
  double companions = 0;
  for (const PPSItemModel* model : items(&PPSItemManager::companionPPSItems)) {
    // Companion levels are not capped by prestige, unlike the seasonal and boss items below.
    const int32_t level = model->ppsItemSaveData->level;
    if (level > 0)
      companions += static_cast<double>(Struts::getPPSCompanionStrength(model->ppsItem->companion)) * level;
  }
  if (stat(Stat::CompanionPPSPercent) > 0) companions *= (stat(Stat::CompanionPPSPercent) * 0.01f + 1);
  double seasonal = 0;
  const PPSItemManagerData* itemData = manager ? PPSItemManagerData::Instance() : nullptr;
  static const std::vector<ContentRef<PPSItem>> noSeasonalItems;
  for (const ContentRef<PPSItem>& ref : itemData ? itemData->seasonalItems : noSeasonalItems) {
    const PPSItem* item = ref.Get();
    const int32_t level = item ? item->GetLevel() : 0;
    // The flat rate of a seasonal item is capped by prestige, although its percent share in
    // AddOwnedItems is not.
    if (level > 0) seasonal += static_cast<double>(item->itemDamage * static_cast<float>(std::min(level, levelCap)));
  }
  const float badgePercent = AddBadgeBonuses();
  double boss = 0;
  for (const PPSItemModel* model : items(&PPSItemManager::bossPPSItems)) {
    boss += model->ppsItem->GetPPSItemValueForLevel(std::min(model->ppsItemSaveData->level, levelCap));
  }
  const double base = armor + weapons + biomeItems + mythical + companions + seasonal + boss;

  float treasure = 0;
  for (const PPSItemModel* model : items(&PPSItemManager::chestTreasures)) {
    // The level only tells whether the treasure is owned; a higher one adds no more strength.
    if (model->ppsItemSaveData->level > 0) treasure += Struts::getTreasureStrength(model->ppsItem->chestTreasure);
  }
  // Scales the treasure share itself, not the base: a share of 0.2 with a stat of 50 becomes 0.3.
  if (stat(Stat::TreasurePPSPercent) > 0) treasure += treasure * stat(Stat::TreasurePPSPercent) * 0.01f;
  const float overall = stat(Stat::OverallPPSPercent) > 0 ? stat(Stat::OverallPPSPercent) * 0.01f : 0.0f;
  // These shares are fractions and add up instead of compounding: 0.1, 0.05, 0.05 and 0.2 make
  // 0.4.
  const float percentSum = itemPercent + badgePercent + treasure + overall;
  if (stat(Stat::AscensionPPSPercent) > 0) ascensionPercent += stat(Stat::AscensionPPSPercent) * 0.01f;

  const double i = AsDecimal(percentSum);
  const double g = AsDecimal(ascensionPercent);
  // With a base of 1000, a share sum of 0.4 and an ascension share of 0.5, this gives 1400 * 1.5 =
  // 2100.
  double raw = (base + base * i) * (g + 1);
  const float multiplier = stat(Stat::OverallPPSMultiplier);
  // The stat is what comes on top of one, so 0.5 turns 2100 into 3150.
  if (multiplier > 0) raw *= std::max(1.0f, multiplier + 1);
  const float temporary = stat(Stat::TempPPSBoostPercent);
  double current = raw;
  // The boost is rounded to two decimals before it is added: 10.01 with 25 percent gives 2.5025,
  // kept as 2.50, so 12.51. raw stays without it.
  if (temporary > 0) current = raw + std::nearbyint(raw * (temporary * 0.01f) * 100) / 100;

  // Filled by position, so the order here has to match the fields of PPSBreakdown; two swapped
  // numbers would still compile.
  ppsBreakdown = PPSBreakdown{armor,
                              weapons,
                              biomeItems,
                              mythical,
                              companions,
                              seasonal,
                              boss,
                              base,
                              raw,
                              current,
                              itemPercent,
                              badgePercent,
                              treasure,
                              overall,
                              ascensionPercent,
                              multiplier,
                              temporary > 0 ? temporary / 100 : 0.0f};
  // Rises on every completed pass, even when no figure changed.
  ++PPSBreakdownRevision;
  // The event is raised only when the base, raw or current rate moved, and after all of them are
  // stored, so listeners read the new values.
  if (base != nakedPPS || raw != rawPPS() || current != picksPS) {
    nakedPPS = base;
    SetRawPPS(raw);
    rawPPSBoost = percentSum;
    picksPS = current;
    PPSChangeEvent();
  }
  // From here on the refreshes run on every pass, whether or not the rate changed.
  Damage::UpdateCurrentStats();
  picksPStext = PPSText(picksPS);
  if (const PPSItemManagerData* finds = PPSItemManagerData::Instance()) {
    recalculateDropChance(ItemType::Companion, finds->wolf.Get(), BONE_CHANCE_WOLFPPS, BASE_BONE_CHANCE_WOLFPPS);
    const SeasonEntity* season = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
    // Outside the winter season the snowflake chance is left at its last value.
    if (season && season == SeasonEntity::WinterSeasonEntity())
      recalculateDropChance(ItemType::SeasonalItem, finds->snowflake.Get(), SNOWFLAKE_CHANCE_SNOWFLAKEPPS,
                            BASE_SNOWFLAKE_CHANCE_SNOWFLAKEPPS);
  }
  if (IdleDamageController::IsAlive()) IdleDamageController::Instance()->RecalcIdleDamage();
  // Judged by the raw rate, so a temporary boost cannot earn a PPS achievement.
  if (AchievementManager::IsAlive()) AchievementManager::Instance()->CheckPPSAchievements(rawPPS());
  // An infinite or NaN balance would stay that way through later additions and subtractions, so it
  // restarts at zero.
  if (!std::isfinite(currentPicks())) SetCurrentPicks(0);
}

std::string GameData::PPSText(double pps) { return GUIUtil::PicksRate(pps) + " pps"; }

// The raw rate lives in the save, while picksPS, which includes the temporary boost, is a member
// here.
double GameData::rawPPS() const { return SaveData::Instance().rawPPS; }

void GameData::SetRawPPS(double value) { SaveData::Instance().rawPPS = value; }

void GameData::UpdateStatsFromPickaxe(bool shouldUpdatePPS) {
  AscensionController::ApplyPickaxeSkills(shouldUpdatePPS);
}

void GameData::AwardUnlockableSeasonalItem(const PPSItem& ppsItem) {
  PPSItemManager::IncrementItem(ppsItem, 1, false);
  SeasonManager::CheckForAchievements();
}

// The update comes after the increment so that the new level is part of the rate.
void GameData::AwardUnlockablePPSItem(const PPSItem& item) {
  PPSItemManager::IncrementItem(item, 1, false);
  updatePPS();
}

// chance is a reference to the caller's variable, and base is the starting chance it is worked out
// from.
void GameData::recalculateDropChance(ItemType type, const PPSItem* item, double& chance, double base) {
  PPSItemManager::RecalculateDropChance(type, item, chance, base);
}
