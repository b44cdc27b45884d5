/*
 * Checks what a prestige's block reset takes and what it spares. The test puts 40 dirt, 7 of the
 * first soul block and 7 of the first special block into the inventory and leaves half a dirt in a
 * furnace. After the reset both holdings of dirt must be gone, while each 7 still stands.
 */
#include <gtest/gtest.h>

#include "activities/ActivitySaveData.h"
#include "content/ContentLoader.h"
#include "game/GameData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"

namespace {

TEST(PrestigeBlockReset, APrestigeTakesTheWallBlocksAndKeepsSoulsAndSpecialBlocks) {
  TemporaryDataDirectory folder;
  ContentLoader::RegisterContent();
  const BlockManagerData& blocks = *BlockManagerData::Instance();
  const BlockData& dirt = *blocks.dirt.Get();
  ASSERT_FALSE(blocks.soulBlocks.empty());
  ASSERT_FALSE(blocks.specialBlocks.empty());
  const std::vector<const BlockData*> kept = {blocks.soulBlocks.front(), blocks.specialBlocks.front()};
  GameData::AddBlockToInventory(dirt, 40);
  for (const BlockData* block : kept) {
    GameData::AddBlockToInventory(*block, 7);
    ASSERT_EQ(GameData::GetInventoryCount(*block), 7) << block->id;
  }
  FurnaceSaveData furnace;
  furnace.partialIngredientDictionary.insert_or_assign(dirt.id, 0.5);
  SaveData::Instance().furnaceSaveDatas["furnace0"] = std::move(furnace);

  PrestigeController::BlockArrayReset();
  EXPECT_EQ(GameData::GetInventoryCount(dirt), 0);
  // The lookup adds an empty furnace if the entry is gone, so this holds whether the reset drops
  // the furnace or only its dirt.
  EXPECT_FALSE(SaveData::Instance().furnaceSaveDatas["furnace0"].partialIngredientDictionary.contains(dirt.id));
  for (const BlockData* block : kept) EXPECT_EQ(GameData::GetInventoryCount(*block), 7) << block->id;
}

}  // namespace
