#include "game/PPSItem.h"

#include "engine/data/Archive.h"
#include "events/SeasonEntity.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "progression/AchievementEntity.h"
#include "progression/SkillEntity.h"

double PPSItem::GetPPSItemValueForLevel(int32_t level) const {
  // TODO(items): percent boosts, companions and treasures each count in their own way
  return static_cast<double>(itemDamage) * level;
}

bool PPSItem::CanResetForAscension() const {
  return !(IsAscensionItem || IsSeasonal || isSeasonalItem || isSeasonalTreasure || isBossItem || isBossRank ||
           isMythicalItem || isChestTreasure || isRareChestTreasure || isCompanion || isLegacyRelic || isRareKey);
}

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
  archive("isChestTreasure", isChestTreasure);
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

void PPSEquipmentData::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("ppsEquipments", ppsEquipments);
  archive("isGatedBySkillEntity", isGatedBySkillEntity);
  archive("skillEntityToUnlockFirst", skillEntityToUnlockFirst);
}
