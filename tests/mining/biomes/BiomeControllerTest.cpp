#include "mining/biomes/BiomeController.h"

#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/wall/BlockLevelManager.h"
#include "mining/wall/BlockWall.h"
#include "presentation/particles/ParticleSystems.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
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
  ContentLoader::RegisterContent();
  RegisterParticleTemplates();
  SaveData::Instance().gfxQualitySetting = 0;
  const Ref<BlockLevelManager> wall = BlockLevelManager::Instance();
  Frames::Step();
  EXPECT_EQ(wall->FreeSpriteExplosions(), static_cast<size_t>(BlockLevelManager::BLOCK_SPRITE_POOL_COUNT));
}

TEST(BiomeController, LoweringTheQualityLaterAlsoFillsTheBurstPool) {
  Frames::UseVirtualClock();
  ContentLoader::RegisterContent();
  RegisterParticleTemplates();
  SaveData::Instance().gfxQualitySetting = 2;
  GameData::Instance();
  const Ref<BlockLevelManager> wall = BlockLevelManager::Instance();
  Frames::Step();
  EXPECT_EQ(wall->FreeSpriteExplosions(), 0u);
  SaveData::Instance().gfxQualitySetting = 0;
  GameData::Instance()->QualityChange();
  EXPECT_EQ(wall->FreeSpriteExplosions(), static_cast<size_t>(BlockLevelManager::BLOCK_SPRITE_POOL_COUNT));
}

}  // namespace

namespace {

class BiomeProgressTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
    BlockLevelManager::Instance();
    BiomeController::Instance()->Setup();
  }
  static const BiomeManagerData& Config() { return *BiomeManagerData::Instance(); }
  static const BiomeData* Current() { return BiomeController::CurrentBiome()->biomeLocation; }
};

TEST_F(BiomeProgressTest, ATimeLimitedBiomeSendsThePlayerHomeOnlyWhenItRunsOutUnderThem) {
  BiomeController& biomes = *BiomeController::Instance();
  const BiomeData& desert = *Config().desertBiome.Get();
  const BiomeData& tundra = *Config().tundraBiome.Get();
  biomes.SetupTimeLimitedBiome(desert, 3);
  biomes.SetupTimeLimitedBiome(tundra, 2);
  biomes.SetBiome(desert, false, true, false);
  biomes.CheckBiomeTimers();
  biomes.CheckBiomeTimers();
  EXPECT_EQ(BiomeController::GetTimeRemainingBiome(tundra), 0) << "ran out elsewhere: only the timer goes";
  EXPECT_FALSE(SaveData::Instance().biomeDurations.contains(tundra.id));
  EXPECT_EQ(Current(), &desert);
  biomes.CheckBiomeTimers();
  EXPECT_EQ(Current(), Config().plainsBiome.Get());
  EXPECT_FALSE(SaveData::Instance().biomeDurations.contains(desert.id));

  biomes.SetupTimeLimitedBiome(desert, 30);
  biomes.UpdateTimers(100);
  EXPECT_EQ(BiomeController::GetTimeRemainingBiome(desert), -70) << "time away ends it at the next tick";
  biomes.CheckBiomeTimers();
  EXPECT_FALSE(SaveData::Instance().biomeDurations.contains(desert.id));
}

TEST_F(BiomeProgressTest, TheTopBiomeAndThePrestigeRequirementFollowUnlocksAndThePrestigeLevel) {
  BiomeController& biomes = *BiomeController::Instance();
  const BiomeData& desert = *Config().desertBiome.Get();
  const BiomeData& nether = *Config().netherBiome.Get();
  ASSERT_TRUE(nether.IsPrestigeBiome);
  EXPECT_EQ(BiomeController::TopBiomeUnlocked(), Config().plainsBiome.Get());
  biomes.UnlockBiome(desert);
  EXPECT_EQ(BiomeController::TopBiomeUnlocked(), &desert);
  // A prestige biome the level has not reached counts neither as the top biome nor as a requirement.
  biomes.UnlockBiome(nether);
  EXPECT_EQ(BiomeController::TopBiomeUnlocked(), &desert);
  const BiomeData* before = BiomeController::GetPrestigeRequirement(0);
  ASSERT_NE(before, nullptr);
  EXPECT_FALSE(before->IsPrestigeBiome);
  EXPECT_LT(before->biomeOrder, nether.biomeOrder);
  PrestigeController::SetLevel(nether.PrestigeRequiredToUnlock);
  EXPECT_EQ(BiomeController::TopBiomeUnlocked(), &nether);
  EXPECT_EQ(BiomeController::GetPrestigeRequirement(nether.PrestigeRequiredToUnlock)->biomeOrder, nether.biomeOrder);
}

TEST_F(BiomeProgressTest, AnAscensionLocksEveryBiomeAgainAndBringsThePlayerHome) {
  BiomeController& biomes = *BiomeController::Instance();
  const BiomeData& desert = *Config().desertBiome.Get();
  biomes.UnlockBiome(desert);
  biomes.SetBiome(desert, false, false, false);
  AscensionController::ResetBiomesForAscension();
  EXPECT_FALSE(BiomeController::IsBiomeUnlocked(desert));
  EXPECT_EQ(BiomeController::Record(desert).unlockedAmount, 1) << "how often it was unlocked is never reset";
  EXPECT_EQ(Current(), Config().plainsBiome.Get());
  EXPECT_TRUE(BiomeController::IsBiomeUnlocked(*Config().plainsBiome.Get()));
}

}  // namespace
