#include "pickaxes/PickaxeData.h"

#include "engine/data/Archive.h"
#include "events/SeasonEntity.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "progression/AchievementEntity.h"

void PickaxePowerData::Describe(Archive& archive) {
  archive("breaksToFill", breaksToFill);
  archive("duration", duration);
  archive("multiplier", multiplier);
}

void PickaxeData::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("isCustomPickaxe", isCustomPickaxe);
  archive("pickaxeLevelSprites", pickaxeLevelSprites);
  archive("hasSpecialTexture", hasSpecialTexture);
  archive("pickaxeGUILevelSprites", pickaxeGUILevelSprites);
  archive("hasAlternativeNameWhenLocked", hasAlternativeNameWhenLocked);
  archive("pickaxeTitleLockTerm", pickaxeTitleLockTerm);
  archive("hasCustomLockedInfoTerm", hasCustomLockedInfoTerm);
  archive("customLockedInfoTerm", customLockedInfoTerm);
  archive("canDropInChests", canDropInChests);
  archive("isVanity", isVanity);
  archive("isPurchasable", isPurchasable);
  archive("isComingSoon", isComingSoon);
  archive("baseDamage", baseDamage);
  archive("biomeAffinity", biomeAffinity);
  archive("pickMultiplier", pickMultiplier);
  archive("pickaxeRarity", pickaxeRarity);
  archive("critChanceScalar", critChanceScalar);
  archive("critChance", critChance);
  archive("isSeasonal", isSeasonal);
  archive("seasonEntity", seasonEntity);
  archive("hasDifferentBlockCostDuringSeason", hasDifferentBlockCostDuringSeason);
  archive("seasonCurrencyBlockData", seasonCurrencyBlockData);
  archive("seasonBlockCost", seasonBlockCost);
  archive("isBossPickaxe", isBossPickaxe);
  archive("designerName", designerName);
  archive("isHidden", isHidden);
  archive("strRank", strRank);
  archive("hasDifferentUpgradeCurrency", hasDifferentUpgradeCurrency);
  archive("upgradeBlockData", upgradeBlockData);
  archive("blockUpgradeCostBase", blockUpgradeCostBase);
  archive("currencyBlockData", currencyBlockData);
  archive("blockCostBase", blockCostBase);
  archive("dropTier", dropTier);
  archive("sortOrderIndex", sortOrderIndex);
  archive("pickaxePowerData", pickaxePowerData);
  archive("hasDifferentPowerDuringSeason", hasDifferentPowerDuringSeason);
  archive("pickaxePowerDataForSeason", pickaxePowerDataForSeason);
  archive("hasAchievementForUnlockingPickaxe", hasAchievementForUnlockingPickaxe);
  archive("pickaxeUnlockAchievement", pickaxeUnlockAchievement);
  archive("hasAchievementToReveal", hasAchievementToReveal);
  archive("revealAchievement", revealAchievement);
}
