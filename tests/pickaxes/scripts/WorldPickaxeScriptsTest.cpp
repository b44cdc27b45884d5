#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Tracked.h"
#include "engine/gfx/ParticleEmitter.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "pickaxes/PickaxeSaveData.h"
#include "pickaxes/scripts/WorldPickaxeScripts.h"
#include "save/SaveData.h"
#include "tests/pickaxes/scripts/ThemedPickaxeBed.h"

namespace {

class WorldPickaxeScriptsTest : public testing::Test {
 protected:
  static BiomeController& Biomes() { return *BiomeController::Instance(); }
  static const BiomeData* Here() { return BiomeController::CurrentBiome()->biomeLocation; }
  static const BiomeData* Plains() { return BiomeManagerData::Instance()->plainsBiome.Get(); }
  static BlockLevelManager& Wall() { return *BlockLevelManager::Instance(); }
  /// Travels at once, as a forced trip does.
  static void GoTo(const BiomeData& biome) {
    Biomes().SetBiome(biome, false, true, false);
    Frames::RunFor(0.5);
  }

  ThemedPickaxeBed bed;
};

// The trip goes to the next biome still to unlock and comes home at the end; leaving that biome another way ends the
// power. With every biome unlocked the trip goes to the plains.
TEST_F(WorldPickaxeScriptsTest, TheTransportTravelsToTheNextBiomeToUnlockAndBack) {
  ThemedPickaxeBed::Hold("transportpickaxe");
  const BiomeData* home = Here();
  const BiomeData* next = Biomes().GetNextBiomeToUnlock();
  ASSERT_TRUE(next && next != home);
  ThemedPickaxeBed::Fire();
  Frames::RunFor(4);
  EXPECT_EQ(Here(), next);
  ThemedPickaxeBed::End();
  Frames::RunFor(4);
  EXPECT_EQ(Here(), home);

  PickaxePowerController::ResetCoolDown();
  ThemedPickaxeBed::Fire();
  Frames::RunFor(4);
  GoTo(*home);
  EXPECT_FALSE(PickaxePowerController::IsActive()) << "leaving the target ends the power";

  for (const auto& [definition, biome] : Biomes().BiomeCollection()) {
    if (!BiomeController::IsBiomeSpecialNonCannon(*definition)) Biomes().UnlockBiome(*definition);
  }
  auto& transport = *World::Get().FindFirst<TransportPickaxeScript>();
  transport.TransportToNextBiome();
  Frames::RunFor(4);
  EXPECT_EQ(Here(), Plains());
}

// A trip begun in a biome outside the main chain brings the player back to the plains.
TEST_F(WorldPickaxeScriptsTest, ATripFromASpecialBiomeComesBackToThePlains) {
  auto& transport = ThemedPickaxeBed::Held<TransportPickaxeScript>("transportpickaxe");
  const auto special = std::ranges::find_if(Biomes().BiomeCollection(), [](const auto& entry) {
    return BiomeController::IsBiomeSpecialNonCannon(*entry.first) && entry.first->CanGetBlocksFromIt();
  });
  ASSERT_NE(special, Biomes().BiomeCollection().end());
  GoTo(*special->first);
  transport.TransportToNextBiome();
  Frames::RunFor(4);
  transport.ResetBiomeLocation();
  Frames::RunFor(4);
  EXPECT_EQ(Here(), Plains());
}

// The trident's power quarters gravity until it ends; its particles show at every ninth level.
TEST_F(WorldPickaxeScriptsTest, TheTridentLowersGravityForItsPowerAndShowsItsParticlesEveryNinthLevel) {
  auto& trident = ThemedPickaxeBed::Held<TridentPickaxeEffect>("tridentpickaxe");
  GameData& game = *GameData::Instance();
  ThemedPickaxeBed::Fire();
  EXPECT_FLOAT_EQ(game.CurrentPickaxeGravity, GameData::GRAVITY_CONSTANT * 0.25f);
  ThemedPickaxeBed::End();
  EXPECT_FLOAT_EQ(game.CurrentPickaxeGravity, GameData::GRAVITY_CONSTANT);

  ASSERT_FALSE(trident.tridentPickaxeParticleSystems.empty());
  for (const auto& [level, rate] : {std::pair{9, 50.0f}, {10, 0.0f}, {18, 50.0f}}) {
    SaveData::Instance().pickaxeSaveDatas["tridentpickaxe"].level = level;
    trident.SetParticles();
    EXPECT_EQ(trident.tridentPickaxeParticleSystems[0]->System().settings.rateOverTime, rate) << level;
  }
}

// A second into the power the portal fills the wall with 5,000 blocks from every biome, never runic dust or a
// seasonal block, and each break queues one more; the end clears them. An end within that first second (a boss
// summoned) keeps the portal shut.
TEST_F(WorldPickaxeScriptsTest, VodasPortalFillsTheWallAfterASecondUnlessThePowerEndsFirst) {
  auto& voda = ThemedPickaxeBed::Held<VodaPickaxeScript>("vodapickaxe");
  ThemedPickaxeBed::Fire();
  Frames::RunFor(0.5);
  ThemedPickaxeBed::End();
  Frames::RunFor(2);
  EXPECT_TRUE(Wall().BlockStack.empty()) << "the cancelled portal pushed nothing";

  PickaxePowerController::ResetCoolDown();
  ThemedPickaxeBed::Fire();
  Frames::RunFor(1.1);
  ASSERT_EQ(Wall().BlockStack.size(), 5000U);
  const BlockData* runic = BlockManagerData::Instance()->Runic.Get();
  for (const BlockPtr& block : voda.ListOfAllBlocks) {
    EXPECT_NE(block->blockData, runic);
    EXPECT_FALSE(block->blockData->IsSeasonal) << block->blockData->id;
  }
  Wall().BlockChange();
  EXPECT_EQ(Wall().BlockStack.size(), 5001U);
  ThemedPickaxeBed::End();
  EXPECT_TRUE(Wall().BlockStack.empty());
}

// Two blocks of a kind merge into one of the next kind and fifty of it are queued on the wall; a saved level past
// every drop table starts again from the first block as a pair, so the next power merges at once.
TEST_F(WorldPickaxeScriptsTest, FusewrightsPairMergesIntoTheNextKindAndWrapsAroundPastTheLast) {
  SaveData& save = SaveData::Instance();
  save.mergePickaxeLevel = 0;
  save.mergePickaxeBlockCount = 0;
  auto& fusewright = ThemedPickaxeBed::Held<FusewrightPickaxeScript>("fusewrightpickaxe");
  EXPECT_EQ(save.mergePickaxeBlockCount, 1) << "a show makes the count one or two";
  fusewright.WhenPickaxePowerLevelUp();
  EXPECT_EQ(save.mergePickaxeBlockCount, 2);
  EXPECT_EQ(save.mergePickaxeLevel, 0);
  const BlockPtr first = FusewrightPickaxeScript::BlockOfLevel();
  fusewright.WhenPickaxePowerLevelUp();
  EXPECT_EQ(save.mergePickaxeLevel, 1);
  EXPECT_EQ(save.mergePickaxeBlockCount, 1);
  const BlockPtr second = FusewrightPickaxeScript::BlockOfLevel();
  EXPECT_NE(second, first);
  EXPECT_GE(std::ranges::count(Wall().BlockStack, second), 49);

  save.mergePickaxeLevel = 100000;
  save.mergePickaxeBlockCount = 1;
  EXPECT_EQ(FusewrightPickaxeScript::BlockOfLevel(), first);
  EXPECT_EQ(save.mergePickaxeLevel, 0);
  EXPECT_EQ(save.mergePickaxeBlockCount, 2);
  int changing = 0;
  Tracked listening;
  fusewright.MergePickaxeBlockChanging += {listening, [&changing] { ++changing; }};
  fusewright.WhenPickaxePowerActivated();
  EXPECT_EQ(changing, 1);
}

}  // namespace
