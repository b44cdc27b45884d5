/*
 * Gives a chest kind its text keys, its saved open count and its award, and maps its authored data
 * to archive keys. The entity's id ties these together: both the texts and the save record are
 * found through it. Awarding opens nothing directly; copies go into ChestController's pending
 * queue, which is then told to run. The described data nests, with the entity holding one
 * ChestDropData and that holding lists of block rows and gear rows.
 */
#include "chests_bosses/ChestEntity.h"

#include "chests_bosses/chests/ChestController.h"
#include "engine/data/Archive.h"
#include "events/SeasonEntity.h"
#include "game/PPSItem.h"
#include "mining/BlockData.h"
#include "save/SaveData.h"

// The prefix is a string_view, so it is copied into a std::string before the parts are joined; an
// id of "iron" gives "CHEST_OPEN/iron_desc".
std::string ChestEntity::DescKey() const { return std::string(LOC_PREFIX()) + id + "_desc"; }

std::string ChestEntity::ShortNameKey() const { return std::string(LOC_PREFIX()) + id + "_short"; }

// Although const, this can change the save, because a missing record is added when
// createIfNotFound is set. The result points at the save's own record and not at a copy, so
// raising amountOpened through it raises the saved count. Callers that pass false must be ready
// for null.
ChestSaveData* ChestEntity::GetChestSaveData(bool createIfNotFound) const {
  auto& records = SaveData::Instance().chestSaveDatas;
  if (auto found = records.find(id); found != records.end()) return &found->second;
  if (!createIfNotFound) return nullptr;
  // The id goes in twice, as the map's key and inside the record, and the two have to agree.
  return &records.emplace(id, ChestSaveData{id, 0}).first->second;
}

// Every copy is queued before the queue is started, so an amount of 3 makes three entries and one
// call to process them. An amount of zero or less queues nothing, but the queue is still asked to
// run.
void ChestEntity::Award(int64_t amount) {
  for (int64_t copy = 0; copy < amount; ++copy) ChestController::QueuePendingChest(*this);
  ChestController::ProcessPendingQueue({});
}

void ChestBlockDrops::Describe(Archive& archive) {
  archive("blockData", blockData);
  archive("weight", weight);
  archive("dropNumberMin", dropNumberMin);
  archive("dropNumberMax", dropNumberMax);
}

// A gear row's weight starts at 0, while a block row's starts at 1.
void ChestSeasonalGearDropData::Describe(Archive& archive) {
  archive("itemEnum", itemEnum);
  archive("weight", weight);
  archive("minDrop", minDrop);
  archive("maxDrop", maxDrop);
}

// The archive is given just the fields named here, so a field added to ChestDropData needs its own
// line as well.
void ChestDropData::Describe(Archive& archive) {
  archive("seasonEntity", seasonEntity);
  archive("seasonOverride", seasonOverride);
  archive("dropTierOverride", dropTierOverride);
  archive("pickaxeFeatureChest", pickaxeFeatureChest);
  archive("RESTRICT_DROPS", RESTRICT_DROPS);
  archive("MAX_DROPS", MAX_DROPS);
  archive("DROP_TIER_MIN", DROP_TIER_MIN);
  archive("DROP_TIER_MAX", DROP_TIER_MAX);
  // In seconds; the default of 7200 is two hours.
  archive("UNLOCK_DURATION", UNLOCK_DURATION);
  archive("BLOCK_DROP_MIN", BLOCK_DROP_MIN);
  archive("BLOCK_DROP_MAX", BLOCK_DROP_MAX);
  archive("BLOCK_FUTURE_COMMON_NUM", BLOCK_FUTURE_COMMON_NUM);
  archive("BLOCK_FUTURE_RARE_NUM", BLOCK_FUTURE_RARE_NUM);
  archive("BLOCK_FUTURE_RARE_ROLL_NUM", BLOCK_FUTURE_RARE_ROLL_NUM);
  archive("BLOCK_FUTURE_COMMON_ROLL_NUM", BLOCK_FUTURE_COMMON_ROLL_NUM);
  archive("BLOCK_RARE_NUM", BLOCK_RARE_NUM);
  archive("BLOCK_RARE_ROLL_NUM", BLOCK_RARE_ROLL_NUM);
  archive("FUTURE_COMMON_CHANCE", FUTURE_COMMON_CHANCE);
  archive("FUTURE_RARE_CHANCE", FUTURE_RARE_CHANCE);
  archive("REMAINING_RARE", REMAINING_RARE);
  archive("BLOCK_COMMON_MIN", BLOCK_COMMON_MIN);
  archive("BLOCK_COMMON_MAX", BLOCK_COMMON_MAX);
  archive("BLOCK_RARE_MIN", BLOCK_RARE_MIN);
  archive("BLOCK_RARE_MAX", BLOCK_RARE_MAX);
  archive("BLOCK_FUTURE_COMMON_MIN", BLOCK_FUTURE_COMMON_MIN);
  archive("BLOCK_FUTURE_COMMON_MAX", BLOCK_FUTURE_COMMON_MAX);
  archive("BLOCK_FUTURE_RARE_MIN", BLOCK_FUTURE_RARE_MIN);
  archive("BLOCK_FUTURE_RARE_MAX", BLOCK_FUTURE_RARE_MAX);
  archive("PPS_CHANCE", PPS_CHANCE);
  archive("MTH_BLOCK_CHANCE", MTH_BLOCK_CHANCE);
  archive("MTH_BLOCK_COUNT", MTH_BLOCK_COUNT);
  archive("UPGRADE_CHANCE", UPGRADE_CHANCE);
  archive("PICKAXE_CHANCE", PICKAXE_CHANCE);
  archive("SPECIFIC_BLOCKDATA_DISPLAY", SPECIFIC_BLOCKDATA_DISPLAY);
  archive("SPECIFIC_BLOCK_MIN", SPECIFIC_BLOCK_MIN);
  archive("SPECIFIC_BLOCK_MAX", SPECIFIC_BLOCK_MAX);
  archive("SPECIFIC_BLOCK_DATA", SPECIFIC_BLOCK_DATA);
  archive("SPECIFIC_BLOCKS_GIVE_ALL", SPECIFIC_BLOCKS_GIVE_ALL);
  archive("SEASONAL_GEAR_MIN", SEASONAL_GEAR_MIN);
  archive("SEASONAL_GEAR_MAX", SEASONAL_GEAR_MAX);
  archive("SEASONAL_GEAR_DATA", SEASONAL_GEAR_DATA);
  archive("SEASONAL_EGG_MIN", SEASONAL_EGG_MIN);
  archive("SEASONAL_EGG_MAX", SEASONAL_EGG_MAX);
  archive("SEASONAL_EGG_CHANCE", SEASONAL_EGG_CHANCE);
  archive("SEASONAL_TIMER_RESET_CHANGE", SEASONAL_TIMER_RESET_CHANGE);
  archive("ARTIFACT_CHANCE", ARTIFACT_CHANCE);
  archive("ARTIFACT_ROLLS", ARTIFACT_ROLLS);
  archive("ARTIFACT_MIN_NUM", ARTIFACT_MIN_NUM);
  archive("ARTIFACT_POWER_MIN", ARTIFACT_POWER_MIN);
  archive("ARTIFACT_POWER_MAX", ARTIFACT_POWER_MAX);
  archive("ABILITY_CHANCE", ABILITY_CHANCE);
  archive("ABILITY_NUM_MIN", ABILITY_NUM_MIN);
  archive("ABILITY_NUM_MAX", ABILITY_NUM_MAX);
  archive("ABILITY_MIN", ABILITY_MIN);
  archive("ABILITY_MAX", ABILITY_MAX);
  archive("T1_ABILITY_DROP_GUARANTEE", T1_ABILITY_DROP_GUARANTEE);
  archive("T2_ABILITY_DROP_GUARENTEE", T2_ABILITY_DROP_GUARENTEE);
  archive("T3_ABILITY_DROP_GUARENTEE", T3_ABILITY_DROP_GUARENTEE);
  archive("T4_ABILITY_DROP_GUARENTEE", T4_ABILITY_DROP_GUARENTEE);
  archive("T1_ABILITY_WEIGHT", T1_ABILITY_WEIGHT);
  archive("T2_ABILITY_WEIGHT", T2_ABILITY_WEIGHT);
  archive("T3_ABILITY_WEIGHT", T3_ABILITY_WEIGHT);
  archive("T4_ABILITY_WEIGHT", T4_ABILITY_WEIGHT);
  archive("SKILL_POINTS_MIN", SKILL_POINTS_MIN);
  archive("SKILL_POINTS_MAX", SKILL_POINTS_MAX);
  archive("ENDER_PEARLS_CHANCE", ENDER_PEARLS_CHANCE);
  archive("ENDER_PEARLS_MIN", ENDER_PEARLS_MIN);
  archive("ENDER_PEARLS_MAX", ENDER_PEARLS_MAX);
  archive("ABILITY_UI_CHANCE", ABILITY_UI_CHANCE);
  archive("ARTIFACT_UI_CHANCE", ARTIFACT_UI_CHANCE);
  archive("PICKAXE_UI_CHANCE", PICKAXE_UI_CHANCE);
  archive("SPECIFIC_UI_CHANCE", SPECIFIC_UI_CHANCE);
  archive("SEASONAL_UI_CHANCE", SEASONAL_UI_CHANCE);
  archive("SEASONAL_SPECIAL_UI_CHANCE", SEASONAL_SPECIAL_UI_CHANCE);
  archive("RUNIC_UI_CHANCE", RUNIC_UI_CHANCE);
  archive("MYTH_UI_CHANCE", MYTH_UI_CHANCE);
  archive("giftOfPicksChance", giftOfPicksChance);
}

// Lists the fields that this class declares; the id used for text keys and save records is
// inherited and is not among them.
void ChestEntity::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("chestSprite", chestSprite);
  archive("flavorColor", flavorColor);
  archive("canBeDiscovered", canBeDiscovered);
  archive("isIAPChest", isIAPChest);
  archive("runicCostAmount", runicCostAmount);
  archive("isBossChest", isBossChest);
  archive("isFreeChest", isFreeChest);
  archive("isSpecialChest", isSpecialChest);
  archive("canDropRunic", canDropRunic);
  archive("canBeShownInDiscoveryWheel", canBeShownInDiscoveryWheel);
  archive("isSeasonal", isSeasonal);
  // Separate from the seasonEntity inside chestDropData; setting one does not set the other.
  archive("seasonEntity", seasonEntity);
  archive("hasChestToReplaceDuringSeason", hasChestToReplaceDuringSeason);
  archive("chestEntityToReplace", chestEntityToReplace);
  archive("chestDropData", chestDropData);
  archive("hasLargeChestVersion", hasLargeChestVersion);
  archive("largeChestEntity", largeChestEntity);
  archive("hasTierUpgrade", hasTierUpgrade);
  archive("tierNext", tierNext);
  // chestSizeEnum starts as iron, so its value alone cannot tell a kind that answers to an old
  // number from one that does not; this flag does.
  archive("hasOldEnumForCompatibility", hasOldEnumForCompatibility);
  archive("chestSizeEnum", chestSizeEnum);
}
