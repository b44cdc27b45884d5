#include "mining/biomes/BiomeController.h"

#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/wall/BlockLevelManager.h"
#include "mining/wall/BlockWall.h"
#include "save/SaveData.h"
#include "tests/support/Frames.h"

namespace {

TEST(BiomeController, StartUpShowsABlockOfTheHomeBiomeWithItsWallLook) {
  Frames::UseVirtualClock();
  ContentLoader::RegisterContent();
  const Ref<BlockLevelManager> wall = BlockLevelManager::Instance();
  BiomeController::Instance()->Setup();
  Biome* current = BiomeController::CurrentBiome();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->biomeLocation, BiomeManagerData::Instance()->plainsBiome.Get());
  const BlockPtr& block = current->currentBlock;
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->BlockCurrentHealth, block->BlockBaseHealth);
  ASSERT_NE(block->blockWallConfig, nullptr) << "every block that reaches the wall has a look";
  EXPECT_FALSE(block->blockWallConfig->singleBlockWallMaterials.empty());

  for (int tap = 0; tap < 200; ++tap) wall->BlockLevelHit(1, false, "", true, false);
  EXPECT_EQ(current->biomeLocation, BiomeManagerData::Instance()->plainsBiome.Get());
}

TEST(BiomeController, AGameStartedAtLowQualityHasItsBurstPool) {
  Frames::UseVirtualClock();
  SaveData::Instance().gfxQualitySetting = 0;
  const Ref<BlockLevelManager> wall = BlockLevelManager::Instance();
  Frames::Step();
  EXPECT_EQ(wall->FreeSpriteExplosions(), static_cast<size_t>(BlockLevelManager::BLOCK_SPRITE_POOL_COUNT));
}

}  // namespace
