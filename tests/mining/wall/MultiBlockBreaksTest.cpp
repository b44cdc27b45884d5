/*
 * Breaks blocks on the wall under a virtual clock and checks what is left behind: kill feed counts
 * by tag, multi-break reports, inventory totals, and the trackers that hold a block out of its
 * biome. One fixture builds a biome of stone and gold, so its rolls do not depend on the game's
 * content; the other registers that content and narrows the plains' tables. Both set the tables up
 * before the test body breaks anything, and the tests then read the wall, the biome or GameData.
 */
#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/BlockLevelManager.h"
#include "tests/support/Frames.h"

namespace {

// These live as long as the program, because the biome handed to the controller keeps pointers to
// them after a single test has ended.
const BlockData StoneData, GoldData;
const BlockData* const Stone = &StoneData;
const BlockData* const Gold = &GoldData;

/// A wall over a biome that rolls stone and gold alike; the biome has no definition, so it is found under none.
class MultiBreakTest : public testing::Test {
 protected:
  // The tables are built before the travel, so the wall already has something to roll from when it
  // arrives. The controller takes ownership of the biome, and the fixture keeps a plain pointer to
  // it.
  void SetUp() override {
    Frames::UseVirtualClock();
    wall = BlockLevelManager::Instance();
    auto made = std::make_unique<Biome>();
    BiomeBlockDrop tables;
    tables.Setup({std::make_shared<Block>(Stone, 1, 1), std::make_shared<Block>(Gold, 1, 1)},
                 {std::make_shared<Block>(Stone, 1, 1)});
    made->RebuildTables(std::move(tables));
    biome = &BiomeController::Instance()->AddBiome(nullptr, std::move(made));
    BiomeController::Instance()->TravelTo(*biome);
    Frames::Step();
  }

  // Adds up the counts of all blocks under the tag. The result of KillFeedCounts is dereferenced
  // unchecked, so a stopped tag must still give a map, an empty one that sums to 0.
  int64_t Count(const std::string& tag) const {
    int64_t total = 0;
    for (const auto& [block, count] : *wall->KillFeedCounts(tag)) total += count;
    return total;
  }
  void Break() { wall->BlockLevelHit(-1, false, "", true, false); }
  void BreakTagged(const std::string& tag) { wall->BlockLevelHit(-1, false, tag, true, false); }

  Ref<BlockLevelManager> wall;
  Biome* biome = nullptr;
};

// Lightning counts one break and is then emptied. The two quake breaks after that must still give
// 2, and the third, made after quake has stopped as well, must leave 0.
TEST_F(MultiBreakTest, StoppingOneTagsKillFeedLeavesTheOtherTagsCounting) {
  wall->StartBlockKillFeedTracking("lightning");
  wall->StartBlockKillFeedTracking("quake");
  BreakTagged("lightning");
  wall->StopBlockKillFeedTracking("lightning");
  BreakTagged("quake");
  BreakTagged("quake");
  EXPECT_EQ(Count("quake"), 2);
  EXPECT_EQ(Count("lightning"), 0) << "a stopped tag's counts are emptied";
  wall->StopBlockKillFeedTracking("quake");
  BreakTagged("quake");
  EXPECT_EQ(Count("quake"), 0);
}

// The limit is ten blocks. An optimised break makes thirty real breaks first and measures the
// rest: 39 leaves 9 and stays silent, 40 leaves 10 and reports once.
TEST_F(MultiBreakTest, AMultiBreakReportsItselfFromTenBlocksOnAndAnOptimisedOneOnlyItsSurplus) {
  struct Case {
    int32_t quantity;
    bool optimise;
    bool reported;
  };
  for (const Case c : {Case{9, false, false}, Case{10, false, true}, Case{0, false, false}, Case{39, true, false},
                       Case{40, true, true}}) {
    int reports = 0;
    struct Counter : Tracked {
      int* reports;
      void Report(const BlockCounts&) { ++*reports; }
    } counter;
    counter.reports = &reports;
    wall->OnMultiBlockBreak += {counter, &Counter::Report};
    BlockLevelManager::BreakBlocks(c.quantity, 0, false, "", c.optimise);
    // The number of frames grows with the quantity, so a break spread over frames is done before
    // the reports are counted; a quantity of 0 still gets two.
    Frames::Run(c.quantity + 2);
    EXPECT_EQ(reports, c.reported ? 1 : 0) << c.quantity << (c.optimise ? " optimised" : "");
  }
}

TEST_F(MultiBreakTest, AnOptimisedBreakPutsTheBlocksItSettlesInTheInventoryBesideItsThirtyRealBreaks) {
  // With gold out of the rolls, all 131 blocks must be stone, so a single inventory count covers
  // both the settled and the broken ones.
  biome->DisableBlockData(Gold);
  const int64_t before = GameData::GetInventoryCount(StoneData);
  BlockLevelManager::BreakBlocks(131, 0, false, "", true);
  Frames::Run(3);
  EXPECT_EQ(GameData::GetInventoryCount(StoneData) - before, 131) << "101 settled by the one share, 30 broken";
}

}  // namespace

namespace {

/// The real plains, whose wall holds only its first two rows and a stranger, as a season or the night can leave it.
class BiomeTrackerTest : public testing::Test {
 protected:
  // Content is registered first because the controller's setup and the plains' rows are read from
  // it. Three rows are required since the tests use the third as a block that the biome lists but
  // the rebuilt wall lacks.
  void SetUp() override {
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
    wall = BlockLevelManager::Instance();
    BiomeController::Instance()->Setup();
    plains = BiomeManagerData::Instance()->plainsBiome.Get();
    const auto& rows = plains->GetBiomeBlockDropConfig().defaultBlocks;
    ASSERT_GE(rows.size(), 3u);
    first = rows[0].blockData.Get();
    second = rows[1].blockData.Get();
    third = rows[2].blockData.Get();
    BiomeBlockDrop tables;
    tables.Setup({std::make_shared<Block>(first, 1, 1), std::make_shared<Block>(second, 1, 1),
                  std::make_shared<Block>(Gold, 1, 1)},
                 {std::make_shared<Block>(first, 1, 1)});
    BiomeController::CurrentBiome()->RebuildTables(std::move(tables));
  }

  Ref<BlockLevelManager> wall;
  const BiomeData* plains = nullptr;
  const BlockData* first = nullptr;
  const BlockData* second = nullptr;
  const BlockData* third = nullptr;
};

// The second block is held out for 3 breaks and the first for 1. The first smash frees row 0 and
// leaves the second block 2 to go; two more smashes free row 1.
TEST_F(BiomeTrackerTest, ATrackerKeepsItsBlockOutForExactlyItsBreaksAndOnlyBreaksWithExplosionCount) {
  wall->RemoveBlockFromBiomeForBlockTracker(plains, second, 3);
  wall->RemoveBlockFromBiomeForBlockTracker(plains, first, 1);
  ASSERT_EQ(wall->BlockTrackers.size(), 2u);
  Biome& here = *BiomeController::CurrentBiome();
  const auto row = [&](size_t i) { return here.biomeBlockDrop.defaultBlocksDropTable[i]; };
  EXPECT_TRUE(row(0)->isDisabled);
  EXPECT_TRUE(row(1)->isDisabled);
  const auto smash = [&] { wall->BlockLevelHit(-1, false, "", true, false); };
  smash();
  EXPECT_EQ(wall->BlockTrackers.size(), 1u) << "a finished tracker is removed in the same walk";
  EXPECT_FALSE(row(0)->isDisabled);
  // This change of level must not count as a break. If it did, the next smash would use up the
  // tracker and row 1 would be enabled one check too early.
  wall->ChangeLevel(here, *here.currentBlock, false, 1, false);
  smash();
  EXPECT_TRUE(row(1)->isDisabled);
  smash();
  EXPECT_FALSE(row(1)->isDisabled);
  EXPECT_TRUE(wall->BlockTrackers.empty());
}

TEST_F(BiomeTrackerTest, TheBiomesOwnTableDecidesWhetherABlockIsTrackedNotWhatTheWallHoldsNow) {
  // Listed by the biome though the wall lacks it now: tracked all the same.
  wall->RemoveBlockFromBiomeForBlockTracker(plains, third, 1);
  // On the wall now but not one of the biome's blocks: not tracked, and left on the wall.
  wall->RemoveBlockFromBiomeForBlockTracker(plains, Gold, 1);
  ASSERT_EQ(wall->BlockTrackers.size(), 1u);
  EXPECT_EQ(wall->BlockTrackers[0].blockData, third);
  // Row 2 of the rebuilt table is the gold one.
  EXPECT_FALSE(BiomeController::CurrentBiome()->biomeBlockDrop.defaultBlocksDropTable[2]->isDisabled);
}

}  // namespace
