/*
 * Covers two helpers around the wall's blocks: the choice of award entries for a given roll, and
 * the effect object that accompanies a block. The award cases are pure table checks, while the
 * effect test launches the game and follows one effect through a biome's arrival, a change of
 * block and the biome's departure.
 */
#include <gtest/gtest.h>

#include <vector>

#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/Block.h"
#include "mining/wall/BlockHelpers.h"
#include "mining/wall/BlockLevelManager.h"
#include "tests/support/MainGame.h"

namespace {

struct AwardCase {
  std::vector<BlockIndexQuantityMap> list;
  int roll;
  std::vector<int> awarded;
};

BlockIndexQuantityMap Weighted(int weight) { return {.Weight = weight}; }
// The weight of 50 is there to be ignored; if it counted, the totals and the picks in the table
// would shift.
BlockIndexQuantityMap Always() { return {.ShouldAlwaysDrop = true, .Weight = 50}; }

class BlockAward : public testing::TestWithParam<AwardCase> {};

TEST_P(BlockAward, EveryAlwaysDropEntryAndOneWeightedEntryByItsShareAreAwarded) {
  const AwardCase& c = GetParam();
  // Guards the table itself: a roll must lie from 0 to the total weight less one. Weights 1 and 3
  // allow 0 to 3, and a list with only always-drop entries totals 0, leaving 0 as its one roll.
  EXPECT_LE(c.roll, std::max(0, BlockAwardHelper::TotalWeight(c.list) - 1));
  std::vector<int> awarded;
  // Pick returns pointers into the list, so subtracting its start gives each entry's index. Awards
  // come in list order, whichever kind they are.
  for (const BlockIndexQuantityMap* entry : BlockAwardHelper::Pick(c.list, c.roll))
    awarded.push_back(static_cast<int>(entry - c.list.data()));
  EXPECT_EQ(awarded, c.awarded);
}

// Weights 1 and 3 beside an always-drop entry, whose weight counts for nothing: the second entry takes three draws of
// the four.
INSTANTIATE_TEST_SUITE_P(Table, BlockAward,
                         testing::Values(AwardCase{{Weighted(1), Always(), Weighted(3)}, 0, {0, 1}},
                                         AwardCase{{Weighted(1), Always(), Weighted(3)}, 1, {1, 2}},
                                         AwardCase{{Weighted(1), Always(), Weighted(3)}, 3, {1, 2}},
                                         AwardCase{{Always(), Always()}, 0, {0, 1}}));

TEST(BlockEffect, ABlocksEffectStandsOnceShowsWhileTheBlockIsOnTheWallAndGoesWithTheBiome) {
  MainGame game;
  BiomeController& biomes = *BiomeController::Instance();
  const BlockData* glowstone = BlockManagerData::Instance()->Glowstone.Get();
  ASSERT_EQ(glowstone->BlockWallEffect, "Blocks/Effects/Glow");
  const auto effects = [] { return World::Get().FindAll<BlockEffectGameObject>(); };
  biomes.SetBiome(*BiomeManagerData::Instance()->netherBiome.Get(), false, true, false);
  Frames::Step();
  ASSERT_EQ(effects().size(), 1u) << "one for the block, however many of its table's entries were made ready";
  const Ref<GameObject> glow = BlockEffectGameObject::blockEffectsSpawned.at(glowstone);
  // The first block on the wall comes from a roll, so the expected state is worked out from it
  // instead of being fixed.
  const bool onTheWall = BiomeController::CurrentBiome()->currentBlock->blockData == glowstone;
  EXPECT_EQ(glow->GetComponent<BlockEffectGameObject>()->biomeChildEffect->ActiveSelf(), onTheWall);

  const auto show = [](const BlockPtr& block) {
    // The block is queued before the change because ChangeCurrentBlock takes what comes next from
    // the stack; with nothing queued it would show a roll instead.
    BlockLevelManager::AddBlocksToStack(block, 1);
    BlockLevelManager::ChangeCurrentBlock(block);
  };
  show(glowstone->GetBlockFromDefaults());
  Frames::Step();
  ASSERT_EQ(effects().size(), 1u) << "a newer one of the same block takes the older one's place";
  EXPECT_TRUE(effects().front()->biomeChildEffect->ActiveSelf());
  show(BlockManagerData::Instance()->Obsidian->GetBlockFromDefaults());
  EXPECT_FALSE(effects().front()->biomeChildEffect->ActiveSelf()) << "another block on the wall hides it";

  biomes.SetBiome(*BiomeManagerData::Instance()->plainsBiome.Get(), false, false, false);
  Frames::Step();
  EXPECT_TRUE(effects().empty()) << "gone with the biome";
}

}  // namespace
