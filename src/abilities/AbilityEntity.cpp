#include "abilities/AbilityEntity.h"

#include "engine/data/Archive.h"
#include "mining/BiomeData.h"

void AbilityStatConfig::Describe(Archive& archive) {
  archive("abilityStatType", abilityStatType);
  archive("value", value);
}

void AbilityConfig::Describe(Archive& archive) {
  archive("abilityStatConfigs", abilityStatConfigs);
  archive("AmountToUpgrade", AmountToUpgrade);
}

void AbilityEntity::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("IsDisabled", IsDisabled);
  archive("abilityIcon", abilityIcon);
  archive("Rarity", Rarity);
  archive("BaseCoolDown", BaseCoolDown);
  archive("BaseDuration", BaseDuration);
  archive("sortOrder", sortOrder);
  archive("isATypeOfPotion", isATypeOfPotion);
  archive("isAscensionAbility", isAscensionAbility);
  archive("dropTier", dropTier);
  archive("IsComingSoon", IsComingSoon);
  archive("abilityConfigs", abilityConfigs);
  archive("costPicksForOneShard", costPicksForOneShard);
  archive("costOfAllShardsTotal", costOfAllShardsTotal);
  archive("DisableDroppingInChests", DisableDroppingInChests);
  archive("DisableDroppingInDiscoveryWheel", DisableDroppingInDiscoveryWheel);
  archive("HideInUIUntilOwned", HideInUIUntilOwned);
  archive("HideIfBeastAbilityUnlocked", HideIfBeastAbilityUnlocked);
  archive("biomeGatedBy", biomeGatedBy);
  archive("hasDescTermOverride", hasDescTermOverride);
  archive("descTermOverride", descTermOverride);
  archive("MaxLevel", MaxLevel);
  archive("ignoreMaxLevelModifiers", ignoreMaxLevelModifiers);
  archive("bCanScaleWithArtifacts", bCanScaleWithArtifacts);
  archive("MaxBoostedScalingTable", MaxBoostedScalingTable);
  archive("MaxBoostedScalingRateOfGrowth", MaxBoostedScalingRateOfGrowth);
}

void AbilitySlotEntity::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("index", index);
  archive("isDefaultUnlocked", isDefaultUnlocked);
}
