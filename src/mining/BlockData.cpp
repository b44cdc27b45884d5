/*
 * Covers what a block does outside the wall: how it is awarded, whether the inventory shows it,
 * how long the furnace takes over it and how its garden plant grows. The authored fields come in
 * through the Describe methods, and the other methods combine them with live state such as the
 * season, the balance settings and the biomes' current tables. Award is the point where kinds of
 * block differ, since runic blocks replace it with a payment in dust.
 */
#include "mining/BlockData.h"

#include <algorithm>

#include "economy/currencies/PremiumCurrencies.h"
#include "economy/currencies/ui/UIRunicRewardAnimation.h"
#include "economy/subscription/EliteSubController.h"
#include "engine/core/Math.h"
#include "engine/data/Archive.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "foundation/ResourceManager.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/Block.h"
#include "ui/kit/Parts.h"
#include "ui/legacy/GUI_imagePulse.h"

void FurnaceRecipeComponent::Describe(Archive& archive) {
  archive("blockData", blockData);
  archive("number", number);
}

void BlockData::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("Icon", Icon);
  archive("digSound", digSound);
  archive("breakSound", breakSound);
  archive("BlockWallEffect", BlockWallEffect);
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
  archive("gardenPlantConfig", gardenPlantConfig);
}

void BlockConfig::Describe(Archive& archive) {
  archive("blockData", blockData);
  archive("blockWeight", blockWeight);
  archive("blockLuckWeight", blockLuckWeight);
  archive("blockHealth", blockHealth);
}

void BlockIndexQuantityMap::Describe(Archive& archive) {
  archive("blockData", blockData);
  archive("NumberRange", NumberRange);
  archive("ShouldAlwaysDrop", ShouldAlwaysDrop);
  archive("Weight", Weight);
  archive("SkipMobDropAdder", SkipMobDropAdder);
  archive("SkipSnowballDropAdder", SkipSnowballDropAdder);
}

// The inventory is credited first and does not depend on the display: with no imagePulse the
// player still gets the blocks, only without the animation.
void BlockData::Award(int64_t amount) {
  GameData::AddBlockToInventory(*this, amount);
  // The gained block bounces out of the middle of the screen with its count.
  if (ResourceManager::imagePulse)
    ResourceManager::imagePulse->ShowIndicatorSprite(kit::PictureOf(Icon.Name()), amount, NameLocalized());
}

// ShouldHideInInventory wins over everything, even a running season. A block with several seasons
// shows during any one of them.
bool BlockData::ShowInInventory() const {
  if (ShouldHideInInventory) return false;
  if (!IsSeasonal) return true;
  const SeasonEntity* season = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
  return season &&
         std::ranges::any_of(seasonEntities, [season](const auto& ref) { return FEntity::Same(ref.Get(), season); });
}

// Reads the tables in use, so the health found can change when a biome is upgraded. A block in no
// table gets health 0.
std::shared_ptr<Block> BlockData::GetBlockFromDefaults() const {
  double health = 0;
  if (BiomeController::IsAlive()) {
    for (const auto& [definition, biome] : BiomeController::Instance()->BiomeCollection()) {
      for (const BlockConfig& row : definition->GetBiomeBlockDropConfig().defaultBlocks) {
        // The loops run to the end, so the last matching row wins: with 10 in one biome and 25 in
        // a later one, the health is 25.
        if (Same(row.blockData.Get(), this)) health = row.blockHealth;
      }
    }
  }
  auto block = std::make_shared<Block>(this, health);
  block->UpdateStats();
  return block;
}

// An authored 20 with a scalar of 0.5 gives 10 seconds. The floor of 0.1 keeps the result above
// zero when the duration or the scalar is 0.
float BlockData::FurnaceConvertDuration() const {
  float seconds = static_cast<float>(_furnaceConvertDuration);
  const float scalar = GameBalance::gameBalance().FurnaceTimerScalar;
  if (scalar != 1) seconds *= scalar;
  return std::max(seconds, 0.1f);
}

// Does not call the base version, so no block enters the inventory; the amount becomes runic dust
// instead.
void RunicBlockData::Award(int64_t amount) {
  int32_t count = Saturate<int32_t>(amount);
  // Doubles in 64 bits before narrowing: 1,500,000,000 becomes 3,000,000,000, which is then held
  // at 2,147,483,647, where a 32-bit product would overflow.
  if (EliteSubController::IsSubscribed()) count = Saturate<int32_t>(2 * static_cast<int64_t>(count));
  if (RunicDust::IsAlive()) RunicDust::Instance()->Award(count, RunicRewardOrigins::DailyReward);
  UIRunicRewardAnimation::Present(count);
}

void GardenPlantLevelState::Describe(Archive& archive) {
  archive("plantSprite", plantSprite);
  archive("timeInState", timeInState);
}

// Levels count from 0, so three stages answer to 0, 1 and 2 and any other level gives null. The
// pointer leads into gardenGrowthLevels and is good only while that list stays unchanged.
const Picture* GardenPlantConfig::GetPlantOfLevel(int32_t level) const {
  if (level < 0 || level >= static_cast<int32_t>(gardenGrowthLevels.size())) return nullptr;
  return &gardenGrowthLevels[static_cast<size_t>(level)].plantSprite;
}

// Stages of 60, 120 and 0 seconds make 180; a plant without stages takes 0.
int32_t GardenPlantConfig::TotalTimeSeconds() const {
  int32_t total = 0;
  for (const GardenPlantLevelState& stage : gardenGrowthLevels) total += stage.timeInState;
  return total;
}

void GardenPlantConfig::Describe(Archive& archive) {
  archive("gardenGrowthLevels", gardenGrowthLevels);
  archive("CashValue", CashValue);
}
