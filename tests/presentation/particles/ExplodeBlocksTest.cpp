/*
 * Runs one five-block blast through virtual time and counts the break events the wall raises,
 * which shows its fuse, its pace and its removal.
 */
#include <gtest/gtest.h>

#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/Block.h"
#include "presentation/particles/ExplodeBlocks.h"
#include "tests/support/Frames.h"

namespace {

const BlockData StoneData;

struct Breaks {
  int count = 0;
  void Hear(const BlockData*) { ++count; }
};

TEST(ExplodeBlocks, AfterItsFuseItBreaksItsBlocksATenthOfASecondApartAndThenGoes) {
  Frames::UseVirtualClock();
  RegisterExplodeBlocks();
  const Ref<BlockLevelManager> wall = BlockLevelManager::Instance();
  auto biome = std::make_unique<Biome>();
  BiomeBlockDrop tables;
  tables.Setup({std::make_shared<Block>(&StoneData, 1000, 1)}, {std::make_shared<Block>(&StoneData, 1000, 1)});
  biome->RebuildTables(std::move(tables));
  BiomeController::Instance()->TravelTo(BiomeController::Instance()->AddBiome(nullptr, std::move(biome)));
  Frames::Step();
  Breaks breaks;
  GameObject& listener = GameObject::Create("Listener");
  wall->OnBlockBreak += {listener, [&breaks](const BlockData* block) { breaks.Hear(block); }};

  ExplodeBlocks* blast = ExplodeBlocks::Spawn(5, 0.5f);
  ASSERT_NE(blast, nullptr);
  // A reference turns false once its object is destroyed, so this one can still be asked after the
  // blast has gone.
  const Ref<GameObject> object = blast->Object();
  // With breaks at 0.5, 0.6, 0.7, 0.8 and 0.9 s, the stops at 0.45, 0.55, 0.75 and 1.25 s find 0,
  // 1, 3 and 5.
  Frames::RunFor(0.45);
  EXPECT_EQ(breaks.count, 0) << "the fuse burns first";
  Frames::RunFor(0.1);
  EXPECT_EQ(breaks.count, 1) << "a block of a thousand goes in one blast";
  Frames::RunFor(0.2);
  EXPECT_EQ(breaks.count, 3);
  Frames::RunFor(0.5);
  EXPECT_EQ(breaks.count, 5);
  EXPECT_FALSE(object) << "the blast goes once its run is over";
}

}  // namespace
