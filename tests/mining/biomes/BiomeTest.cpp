/*
 * Checks the rules by which a biome chooses blocks and mobs, and the hours that count as night.
 * The block rolls run on small hand-made tables with fixed draws or many repeats, while the season
 * tests register the real content and switch ACTIVE_SEASON on the shared EventController. A season
 * takes effect when the tables are next built, so these tests set it first and then refresh the
 * biome or ask for the drop again.
 */
#include <gtest/gtest.h>

#include "chests_bosses/MobData.h"
#include "content/ContentLoader.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

namespace {

// Builds blocks without block data, so that only the weights, in the order given, can decide a
// roll.
std::vector<BlockPtr> Table(std::initializer_list<int32_t> weights) {
  std::vector<BlockPtr> table;
  for (int32_t weight : weights) table.push_back(std::make_shared<Block>(nullptr, 1, weight));
  return table;
}

TEST(Biome, TheWeightedRollGivesTheFirstEntryOneDrawMoreThanItsWeight) {
  struct Case {
    std::initializer_list<int32_t> weights;
    int32_t draw;
    int picked;  // -1: none
  };
  // The rows fit picking the first entry whose running total reaches the draw. Weights {3, 2} have
  // totals 3 and 5: draws 0 to 3 give entry 0, four draws for a weight of 3, and draw 4 gives
  // entry 1. In {2, 0, 2} the totals are 2, 2 and 4, so draw 3 passes over the entry of weight 0
  // and lands on index 2.
  for (const Case& c : {Case{{3, 1}, 0, 0}, Case{{3, 1}, 3, 0}, Case{{3, 2}, 3, 0}, Case{{3, 2}, 4, 1}, Case{{0}, 0, 0},
                        Case{{2, 0, 2}, 3, 2}}) {
    const std::vector<BlockPtr> table = Table(c.weights);
    const BlockPtr picked = Biome::PickByWeight(table, c.draw);
    // Finds the entry by pointer, so two blocks of equal weight are still told apart.
    const int index = picked ? static_cast<int>(std::find(table.begin(), table.end(), picked) - table.begin()) : -1;
    EXPECT_EQ(index, c.picked) << "draw " << c.draw;
  }
}

TEST(Biome, DisabledBlocksAreSkippedAndLeaveTheCurrentBlockWhenNoneIsLeft) {
  const BlockData stoneData;
  const BlockData* const stone = &stoneData;
  Biome biome;
  BiomeBlockDrop tables;
  tables.Setup({std::make_shared<Block>(stone, 1, 5), std::make_shared<Block>(nullptr, 1, 1)},
               {std::make_shared<Block>(stone, 1, 5)});
  biome.RebuildTables(std::move(tables));
  biome.DisableBlockData(stone);
  // The default table weighs 5 + 1; with the stone's 5 disabled, 1 is left.
  EXPECT_EQ(Biome::EnabledWeight(biome.biomeBlockDrop.defaultBlocksDropTable), 1);
  EXPECT_TRUE(biome.biomeBlockDrop.luckBlocksDropTable.front()->isDisabled) << "both tables";

  // These tables hold nothing but the disabled stone, and new Block objects at that, so the flag
  // can only come from what the biome remembers about the block data.
  BiomeBlockDrop rebuilt;
  rebuilt.Setup({std::make_shared<Block>(stone, 1, 5)}, {});
  biome.RebuildTables(std::move(rebuilt));
  EXPECT_TRUE(biome.biomeBlockDrop.defaultBlocksDropTable.front()->isDisabled) << "kept across a rebuild";
  // With no enabled block to roll, the next level is the block already there.
  EXPECT_EQ(biome.GetNextLevel(), biome.currentBlock);
}

TEST(Biome, LuckPicksTheLuckTableWithChanceLuckOverLuckPlusAHundred) {
  BiomeBlockDrop tables;
  tables.Setup(Table({1}), Table({1}));
  int lucky = 0;
  for (int draw = 0; draw < 2000; ++draw) lucky += &tables.GetBlocksToRoll(100) == &tables.luckBlocksDropTable;
  // Luck 100 gives 100 / (100 + 100), one half, so about 1000 of 2000 draws. The standard
  // deviation is about 22, which puts the margin of 120 beyond five of them and keeps chance
  // failures very rare.
  EXPECT_NEAR(lucky, 1000, 120);
  // Luck 0 gives 0 / 100, so not one draw may reach the luck table.
  for (int draw = 0; draw < 100; ++draw) EXPECT_EQ(&tables.GetBlocksToRoll(0), &tables.defaultBlocksDropTable);
}

TEST(Biome, WhileASeasonRunsItsMobsStandInForThoseTheyReplaceAndItsOwnJoinTheTableLast) {
  TemporaryDataDirectory data;
  Frames::UseVirtualClock();
  ContentLoader::RegisterContent();
  SaveData::Instance().prestigeLevel = 1;  // stand-ins come only once normal chests open
  const SeasonEntity& winter = *SeasonEntity::WinterSeasonEntity();
  MobData& creep = *MobData::MobData_Creep();
  MobData& standIn = *MobData::MobData_Unicorn();
  MobData& visitor = *MobData::MobData_Ocelot();
  for (MobData* seasonal : {&standIn, &visitor}) {
    seasonal->AvailableDuringEventOnly = true;
    seasonal->seasonEntities = {ContentRef<SeasonEntity>(winter.id)};
  }
  standIn.MobDatasReplaced = {ContentRef<MobData>(creep.id)};
  Biome biome;
  biome.Init(BiomeData::Plain());
  const std::vector<MobData*> usual = biome.GetMobDatas();
  // The expected list below swaps its front entry, which is right only if the creep comes first.
  ASSERT_EQ(usual.front(), &creep);

  EventController::CreateSingleton();
  EventController::Instance()->ACTIVE_SEASON = &winter;
  // The season changed after Init built the mob table, so the biome has to be refreshed before the
  // table shows it.
  biome.RefreshBiome();
  std::vector<MobData*> expected = usual;
  expected.front() = &standIn;
  expected.push_back(&visitor);
  EXPECT_EQ(biome.GetMobDatas(), expected);
  EXPECT_EQ(biome.mobConfigsToRoll.front().mobWeight, 10) << "the stand-in takes the weight of the row it replaced";
  EXPECT_EQ(biome.mobConfigsToRoll.back().mobWeight, 1);
}

// The plains carry the harvest's leaves while the harvest runs: one block, the same in both rolls, after the wall's
// own rows; in any other season or none, the wall is only its own.
TEST(Biome, ASeasonsTreatJoinsTheWallOfItsBiomeOnlyWhileTheSeasonRuns) {
  TemporaryDataDirectory data;
  Frames::UseVirtualClock();
  ContentLoader::RegisterContent();
  EventController::CreateSingleton();
  const BiomeData& plains = *BiomeData::Plain();
  const size_t rows = plains.biomeBlockDropConfig.defaultBlocks.size();
  // Sets the season before asking for the drop, as the treat is decided while the tables are being
  // built.
  const auto wall = [&](const SeasonEntity* season) {
    EventController::Instance()->ACTIVE_SEASON = season;
    return plains.GetBiomeBlockDrop(plains.biomeBlockDropConfig);
  };
  for (const SeasonEntity* season : std::vector<const SeasonEntity*>{nullptr, SeasonEntity::WinterSeasonEntity()}) {
    const BiomeBlockDrop drop = wall(season);
    EXPECT_EQ(drop.defaultBlocksDropTable.size(), rows);
    EXPECT_EQ(drop.luckBlocksDropTable.size(), rows);
  }
  const BiomeBlockDrop harvest = wall(SeasonEntity::HarvestSeasonEntity());
  ASSERT_EQ(harvest.defaultBlocksDropTable.size(), rows + 1);
  ASSERT_EQ(harvest.luckBlocksDropTable.size(), rows + 1);
  EXPECT_EQ(harvest.defaultBlocksDropTable.back()->blockData, BlockData::Leaf());
  EXPECT_EQ(harvest.defaultBlocksDropTable.back(), harvest.luckBlocksDropTable.back()) << "one block in both rolls";
  // The season was set on the shared controller, so it is cleared rather than left pointing at the
  // harvest.
  EventController::Instance()->ACTIVE_SEASON = nullptr;
}

TEST(BiomeController, NightRunsFromSixInTheEveningToSixInTheMorningAndCanBeInverted) {
  // The hours sit on both sides of each edge: 5 is night and 6 is day, 17 is day and 18 is night,
  // and 0 shows that the night runs on past midnight. Inverting swaps the answer for each hour.
  for (auto [hour, night] : {std::pair{5, true}, {6, false}, {17, false}, {18, true}, {0, true}}) {
    EXPECT_EQ(BiomeController::TimeOfDayForHour(hour, false), night ? TimeOfDay::Night : TimeOfDay::Day) << hour;
    EXPECT_EQ(BiomeController::TimeOfDayForHour(hour, true), night ? TimeOfDay::Day : TimeOfDay::Night) << hour;
  }
}

}  // namespace
