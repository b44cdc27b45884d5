/*
 * Works out levels, tiers, prices and store availability for items that earn picks per second, and
 * picks the next or best item of an equipment chain. An item's definition holds no level: PPSItem
 * looks it up in the save by id, while PPSItemModel carries a pointer to that record. Chain
 * queries go through the models, and availability then combines the record with prestige, biome
 * and season state. The save must therefore be loaded, and a model's two pointers set, before
 * these are asked.
 */
#include "game/PPSItem.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/data/Archive.h"
#include "events/EventController.h"
#include "events/EventSaveData.h"
#include "events/SeasonEntity.h"
#include "game/PPSItemSaveData.h"
#include "game/items/ItemCost.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "progression/AchievementEntity.h"
#include "progression/SkillEntity.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"

// Linear in the level: an itemDamage of 2.5 at level 4 gives 10. The cast comes before the
// product, so the multiplication runs in double.
double PPSItem::GetPPSItemValueForLevel(int32_t level) const { return static_cast<double>(itemDamage) * level; }

namespace {

// A biome without a save record counts as closed unless its data marks it as always unlocked.
bool IsBiomeOpen(const BiomeData& biome) {
  if (biome.shouldAlwaysBeUnlocked) return true;
  const auto& records = SaveData::Instance().biomeSaveDatas;
  const auto found = records.find(biome.id);
  return found != records.end() && found->second.unlocked;
}

/// The running season, when one runs.
const SeasonEntity* ActiveSeason() {
  // IsAlive is asked first, so the controller is not touched while there is none; callers treat
  // null as no season running.
  return EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
}

// Compares ids without regard to letter case; ids of different length are unequal.
bool SameId(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

// The first-time price ends with the first level: with 10 as first-time price and 50 as blockCost,
// level 0 costs 10 and level 1 onward 50.
int32_t PPSItem::GetBlockCost() const {
  return hasFirstTimeItemCostOverride && GetLevel() == 0 ? firstTimeBlockCost : blockCost;
}

// The pointer leads into the save itself, so writing through it changes the saved level. Callers
// that pass false must be ready for null.
PPSItemSaveData* PPSItem::GetPPSItemSaveData(bool createIfNotFound) const {
  auto& records = SaveData::Instance().ppsItems;
  auto found = records.find(id);
  if (found == records.end()) {
    if (!createIfNotFound) return nullptr;
    // The id is both the map key and a field of the record, so a new record gets it here.
    found = records.try_emplace(id).first;
    found->second.itemId = id;
  }
  PPSItemSaveData& record = found->second;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires. With a limit of 5, a saved 9 becomes 5 and stays so in the save, even when the
  // caller only wanted to read.
  if (hasLimitedLevels) record.level = std::clamp(record.level, 0, std::max(0, levelLimit));
  return &record;
}

int32_t PPSItem::GetLevel() const {
  const PPSItemSaveData* record = GetPPSItemSaveData(false);
  return record ? record->level : 0;
}

// Both conditions count: a biome that is not flagged as a prestige biome gives 0 even if it holds
// a required prestige.
int32_t PPSItem::GetOffSetOfBiomeUnlock() const {
  const BiomeData* biome = biomeData.Get();
  return biome && biome->IsPrestigeBiome ? biome->PrestigeRequiredToUnlock : 0;
}

// An item at level 2 from a biome that needs prestige 3 has tier 5, the same as a level 5 item
// from an ordinary biome.
int32_t PPSItem::GetTier() const { return GetOffSetOfBiomeUnlock() + GetLevel(); }

std::optional<ItemCost> PPSItem::GetItemCost() const {
  if (!hasItemCost) return std::nullopt;
  int32_t price = blockCost;
  // The short-event price replaces the normal one only for a seasonal item with a price of at
  // least 1 while a season runs. ActiveSeason stands last and also proves that the controller
  // exists, which the next line relies on.
  if (IsSeasonal && hasShortEventBlockCost && blockCostShortEvent >= 1 && ActiveSeason()) {
    const EventPayload* running = EventController::Instance()->ActiveSeasonPayload();
    if (running && running->isShortVersionOfEvent) price = blockCostShortEvent;
  }
  return ItemCost(blockDataCost.Get(), price, shouldUseStoreDiscount, true);
}

// Compares the bare level, without the biome's offset. At prestige 0 even an unowned item passes.
bool PPSItem::HasMaxedOutForPrestige() const { return GetLevel() >= PrestigeController::Level(); }

// The prestige condition reads the saved level, so a purchase counts toward it only once its new
// level is in the record. Without a living AchievementManager nothing is unlocked.
void PPSItem::CheckForAchievementUnlock() const {
  const AchievementEntity* achievement = achievementEntity.Get();
  if (!hasAchievementForPurchasingItem || !achievement) return;
  if (achievementRequiresMaxOutOfPPSItemLevelForPrestige && !HasMaxedOutForPrestige()) return;
  if (AchievementManager::IsAlive()) AchievementManager::Instance()->UnlockAchievement(*achievement);
}

// Every check can only refuse; what passes them all may be sold. An item still without a record
// after the lookup is treated as level 0 and no record is made for it.
bool PPSItem::IsAvailableToPurchase(const PPSItemSaveData* record) const {
  if (!record) record = GetPPSItemSaveData(false);
  const int32_t prestige = PrestigeController::Level();
  if (isArmorOrWeapon()) {
    const BiomeData* biome = biomeData.Get();
    // The next level of gear needs prestige equal to the current tier or higher. With offset 3,
    // level 0 sells from prestige 3 and level 1 from prestige 4; with offset 0 and prestige 2, the
    // last level sold takes the item from 2 to 3.
    if (record && prestige < GetOffSetOfBiomeUnlock() + record->level) return false;
    if (biome && !biome->CanGetBlocksFromIt()) return false;
    // A prestige biome that is still closed blocks its gear up to and including the required
    // prestige. If that is 3, the gear stays blocked at 3 until the biome opens, but at 4 this
    // check lets it through.
    if (biome && biome->IsPrestigeBiome && !IsBiomeOpen(*biome) && prestige <= biome->PrestigeRequiredToUnlock) {
      return false;
    }
  }
  if (!IsSeasonal) return true;
  // A seasonal item sells one level for each badge of its season, and only while that season runs.
  const SeasonEntity* season = seasonEntity.Get();
  // The null test comes first because an item without a season would otherwise match the absence
  // of a running one. Past this line a season runs, so the controller may be used.
  if (!season || season != ActiveSeason()) return false;
  const EventPayload* running = EventController::Instance()->ActiveSeasonPayload();
  int32_t badges = 0;
  for (const auto& [key, badge] : SaveData::Instance().eventBadgeSaveDatas) {
    if (!SameId(badge._seasonEntityID, season->id)) continue;
    // A badge counts once it has a level, and the running event's own badge counts even at level
    // 0. Two past badges at level 1 plus the current one at 0 make three, so an item at level 2
    // still sells and one at level 3 does not.
    if (badge.level > 0 || (running && badge.uniqueId == running->eventMonthYear)) ++badges;
  }
  return (record ? record->level : 0) < badges;
}

// Same sum as PPSItem::GetTier, but read from the paired record instead of a lookup by id.
int32_t PPSItemModel::GetTier() const { return ppsItem->GetOffSetOfBiomeUnlock() + ppsItemSaveData->level; }

float PPSItemModel::GetPPSPercentValueOfOwned() const {
  if (!ppsItem->isPercentBoost) return 0;
  // Gear without a biome offset can be bought up to prestige + 1, and the same bound caps the
  // share here: at prestige 2, level 5 counts as 3, so 0.05 per level gives 0.15. Seasonal levels
  // follow badges rather than prestige and are not capped.
  const int32_t level = ppsItem->IsSeasonal ? ppsItemSaveData->level
                                            : std::clamp(ppsItemSaveData->level, 0, PrestigeController::Level() + 1);
  return std::max(0.0f, ppsItem->percentPPSBoost * static_cast<float>(level));
}

// Two passes: the first finds the lowest tier on sale, the second returns the first item at that
// tier. With available tiers 4, 2, 2 the second item wins.
PPSItemModel* PPSEquipmentModel::GetNextPPSItemAvailable() const {
  std::optional<int32_t> lowest;
  for (PPSItemModel* model : ppsEquipments) {
    if (model->IsAvailableToPurchase()) lowest = std::min(lowest.value_or(model->GetTier()), model->GetTier());
  }
  if (lowest) {
    for (PPSItemModel* model : ppsEquipments) {
      if (model->IsAvailableToPurchase() && model->GetTier() <= *lowest) return model;
    }
  }
  // Reached only when nothing is on sale; an untouched chain then still has its first item to
  // show.
  if (!ppsEquipments.empty() && ppsEquipments.front()->ppsItemSaveData->level == 0) return ppsEquipments.front();
  return nullptr;
}

PPSItemModel* PPSEquipmentModel::GetHighestUnlockablePPSItemInChain() const {
  PPSItemModel* best = nullptr;
  for (PPSItemModel* model : ppsEquipments) {
    // The >= lets a later item replace an equal one: of owned tiers 3, 5, 5 the third item is
    // kept.
    if (model->ppsItemSaveData->level > 0 && (!best || model->GetTier() >= best->GetTier())) best = model;
  }
  if (best || ppsEquipments.empty()) return best;
  return ppsEquipments.front();
}

// Sums bare levels, without biome offsets; an empty chain gives 0.
int32_t PPSEquipmentModel::GetTotalAmountOfLevelsUnlocked() const {
  int32_t total = 0;
  for (const PPSItemModel* model : ppsEquipments) total += model->ppsItemSaveData->level;
  return total;
}

// Uses itemDamage directly, not GetPPSItemValueForLevel, so an override of that method has no
// effect here. Level 3 at damage 2 and level 1 at damage 5 total 11.
float PPSEquipmentModel::GetTotalAmountOfPPSForUnlocked() const {
  float total = 0;
  for (const PPSItemModel* model : ppsEquipments) {
    if (model->ppsItemSaveData->level >= 1)
      total += model->ppsItem->itemDamage * static_cast<float>(model->ppsItemSaveData->level);
  }
  // The test is on the sum, so owned items that all have zero damage also lead to this fallback.
  if (total == 0 && !ppsEquipments.empty()) return ppsEquipments.front()->ppsItem->itemDamage;
  return total;
}

// One flag is enough to keep the level: armour that is also IsSeasonal does not reset. A new kind
// of item resets unless its flag is added to this list.
bool PPSItem::CanResetForAscension() const {
  return !(IsAscensionItem || IsSeasonal || isSeasonalItem || isSeasonalTreasure || isBossItem || isBossRank ||
           isMythicalItem || isChestTreasure || isRareChestTreasure || isCompanion || isLegacyRelic || isRareKey);
}

// DescribeEntity is handed the item first, then its own fields follow. The strings are the keys
// the archive is given, so renaming a member does not rename its key, and a new field stays
// unknown to the archive until it has a line here. The owned level is absent because it belongs to
// the save.
void PPSItem::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("hasBiomeAssociation", hasBiomeAssociation);
  archive("biomeData", biomeData);
  archive("isTutorialItem", isTutorialItem);
  archive("hasLimitedLevels", hasLimitedLevels);
  archive("levelLimit", levelLimit);
  archive("hasItemCost", hasItemCost);
  archive("blockDataCost", blockDataCost);
  archive("blockCost", blockCost);
  archive("shouldUseStoreDiscount", shouldUseStoreDiscount);
  archive("hasFirstTimeItemCostOverride", hasFirstTimeItemCostOverride);
  archive("firstTimeBlockDataCost", firstTimeBlockDataCost);
  archive("firstTimeBlockCost", firstTimeBlockCost);
  archive("doesAwardRunic", doesAwardRunic);
  archive("shouldHideInInventory", shouldHideInInventory);
  archive("shouldDropInChests", shouldDropInChests);
  archive("hasShortEventBlockCost", hasShortEventBlockCost);
  archive("blockCostShortEvent", blockCostShortEvent);
  archive("isArmor", isArmor);
  archive("isWeapon", isWeapon);
  archive("isBiomeItem", isBiomeItem);
  archive("isNormalBlockBasedItem", isNormalBlockBasedItem);
  archive("showAlwaysForBiomeItem", showAlwaysForBiomeItem);
  archive("isBossItem", isBossItem);
  archive("isMythicalItem", isMythicalItem);
  archive("mythicalRequiresPrestigePerLevel", mythicalRequiresPrestigePerLevel);
  archive("isStorePowerUp", isStorePowerUp);
  archive("storePowerUp", storePowerUp);
  archive("isBossRank", isBossRank);
  archive("bossRankType", bossRankType);
  archive("isCompanion", isCompanion);
  archive("companion", companion);
  archive("isChestTreasure", isChestTreasure);
  archive("chestTreasure", chestTreasure);
  archive("isRareChestTreasure", isRareChestTreasure);
  archive("isRareKey", isRareKey);
  archive("isLegacyRelic", isLegacyRelic);
  archive("skillEntityToBoost", skillEntityToBoost);
  archive("gearTierTerm", gearTierTerm);
  archive("parentPPSEquipment", parentPPSEquipment);
  archive("itemSprite", itemSprite);
  archive("glowSprite", glowSprite);
  archive("itemDamage", itemDamage);
  archive("isPercentBoost", isPercentBoost);
  archive("percentPPSBoost", percentPPSBoost);
  archive("IsAscensionItem", IsAscensionItem);
  archive("isDivergingAscensionItem", isDivergingAscensionItem);
  archive("rududozeStateToInfluence", rududozeStateToInfluence);
  archive("IsSeasonal", IsSeasonal);
  archive("seasonEntity", seasonEntity);
  archive("isSeasonalTreasure", isSeasonalTreasure);
  archive("isSeasonalItem", isSeasonalItem);
  archive("hasAchievementForPurchasingItem", hasAchievementForPurchasingItem);
  archive("achievementEntity", achievementEntity);
  archive("achievementRequiresMaxOutOfPPSItemLevelForPrestige", achievementRequiresMaxOutOfPPSItemLevelForPrestige);
  archive("hasPopupText", hasPopupText);
  archive("popupDescriptionTerm", popupDescriptionTerm);
  archive("hasAscensionLevelRequirement", hasAscensionLevelRequirement);
  archive("ascensionLevelRequirement", ascensionLevelRequirement);
  archive("audioToPlayWhenPurchased", audioToPlayWhenPurchased);
  archive("ppsItemCategory", ppsItemCategory);
}

// The order inside ppsEquipments matters to the run-time chain, which follows it: ties in the
// next-item search go to the earlier entry, and its fallbacks take the first.
void PPSEquipmentData::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("ppsEquipments", ppsEquipments);
  archive("isGatedBySkillEntity", isGatedBySkillEntity);
  archive("skillEntityToUnlockFirst", skillEntityToUnlockFirst);
}
