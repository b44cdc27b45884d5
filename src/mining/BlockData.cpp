#include "mining/BlockData.h"

#include "engine/data/Archive.h"
#include "events/SeasonEntity.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"

void FurnaceRecipeComponent::Describe(Archive& archive) {
  archive("blockData", blockData);
  archive("number", number);
}

void BlockData::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("Icon", Icon);
  archive("digSound", digSound);
  archive("breakSound", breakSound);
  archive("biomeDataAffinity", biomeDataAffinity);
  archive("isUpgradedBiomeBlock", isUpgradedBiomeBlock);
  archive("dustedOnPrestige", dustedOnPrestige);
  archive("DropsInChest", DropsInChest);
  archive("isRareBlock", isRareBlock);
  archive("IsSeasonal", IsSeasonal);
  archive("seasonEntities", seasonEntities);
  archive("OrderRank", OrderRank);
  archive("isSpecialBlock", isSpecialBlock);
  archive("isMythicalBlock", isMythicalBlock);
  archive("isBossSoul", isBossSoul);
  archive("ShouldHideInInventory", ShouldHideInInventory);
  archive("HasRecipe", HasRecipe);
  archive("BiomeDataToShowRecipeOn", BiomeDataToShowRecipeOn);
  archive("FurnaceRecipe", FurnaceRecipe);
  archive("_furnaceConvertDuration", _furnaceConvertDuration);
  archive("IsGardenSeeds", IsGardenSeeds);
  archive("gardenPlant", gardenPlant);
  archive("amountOfSeedsRequiredToPlant", amountOfSeedsRequiredToPlant);
  archive("IsGardenPlant", IsGardenPlant);
}

void BlockConfig::Describe(Archive& archive) {
  archive("blockData", blockData);
  archive("blockWeight", blockWeight);
  archive("blockLuckWeight", blockLuckWeight);
  archive("blockHealth", blockHealth);
}

void NumberRange::Describe(Archive& archive) {
  archive("min", min);
  archive("max", max);
}

void BlockIndexQuantityMap::Describe(Archive& archive) {
  archive("blockData", blockData);
  archive("NumberRange", NumberRange);
  archive("ShouldAlwaysDrop", ShouldAlwaysDrop);
  archive("Weight", Weight);
  archive("SkipMobDropAdder", SkipMobDropAdder);
  archive("SkipSnowballDropAdder", SkipSnowballDropAdder);
}

void BlockData::Award(int64_t amount) { GameData::AddBlockToInventory(*this, amount); }
