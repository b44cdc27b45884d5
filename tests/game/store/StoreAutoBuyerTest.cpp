/*
 * Drives the store's auto buyer, first by asking which row it would pick and then by letting its
 * timer run. Picking depends on the blocks held and on item levels, and the timed test counts
 * purchases as levels in the save data. The clock is virtual, so the tick times can be checked
 * exactly without waiting.
 */
#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "game/GameData.h"
#include "game/PPSItemSaveData.h"
#include "game/items/PPSItemManager.h"
#include "game/store/GearStoreManager.h"
#include "game/store/StoreAutoBuyerManager.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "tests/support/Gear.h"

namespace {

using Frames::RunFor;
using Frames::UseVirtualClock;

class StoreAutoBuyerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The virtual clock is in place before the buyer is fetched, so its ticks follow RunFor.
    UseVirtualClock();
    PrepareGear();
    GearStoreManager::Instance()->InitGearData();
    buyer = StoreAutoBuyerManager::Instance();
  }

  /// The first shown row paid in a biome's block.
  GearStoreItem& BiomePricedRow() {
    for (const auto& row : GearStoreManager::Instance()->GearStoreItemList) {
      if (!row->skipped && row->iCost && row->iCost->currencyBlockData &&
          row->iCost->currencyBlockData->biomeDataAffinity.Get() && !row->iCost->IsRunic()) {
        return *row;
      }
    }
    // A reference cannot be null, so a missing row is reported by an exception, which GoogleTest
    // counts as a failure of the test.
    throw std::runtime_error("no row paid in a biome block");
  }

  /// Every level the player owns.
  static int32_t LevelsOwned() {
    int32_t total = 0;
    // Summing over every saved item catches a purchase whichever row the buyer chose.
    for (const auto& [id, record] : SaveData::Instance().ppsItems) total += record.level;
    return total;
  }

  /// Plenty of every block that a shown row asks for.
  static void MakeRich() {
    for (const auto& row : GearStoreManager::Instance()->GearStoreItemList) {
      if (row->iCost && row->iCost->currencyBlockData) {
        GameData::AddBlockToInventory(*row->iCost->currencyBlockData, 1'000'000);
      }
    }
  }

  TemporaryDataDirectory folder;
  Ref<StoreAutoBuyerManager> buyer;
};

TEST_F(StoreAutoBuyerTest, BuysOnlyWhenThePlayerHoldsFourTimesThePrice) {
  GearStoreItem& row = BiomePricedRow();
  const int32_t price = row.iCost->cost();
  // One block short of the threshold: at a price of 10 the player holds 39, and the next block
  // makes it 40.
  GameData::AddBlockToInventory(*row.iCost->currencyBlockData, price * 4 - 1);
  EXPECT_EQ(buyer->PickRow(), nullptr);
  GameData::AddBlockToInventory(*row.iCost->currencyBlockData, 1);
  EXPECT_EQ(buyer->PickRow(), &row);
}

TEST_F(StoreAutoBuyerTest, TheRowOfTheLowestLevelWins) {
  GearStoreItem& row = BiomePricedRow();
  GameData::AddBlockToInventory(*row.iCost->currencyBlockData, 1'000'000);
  GearStoreItem* first = buyer->PickRow();
  ASSERT_NE(first, nullptr);
  // The level is raised directly and nothing is paid, so the blocks held stay the same and only
  // the level can change the pick.
  first->ppsItemModel->ppsItemSaveData->level += 1;
  GearStoreItem* second = buyer->PickRow();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
}

TEST_F(StoreAutoBuyerTest, TicksEveryHalfSecondBuyOneLevelEachUnlessTheStoreIsOptedOut) {
  MakeRich();
  const int32_t start = LevelsOwned();

  SaveData::Instance().autoBuyStoreItemsDisabled = true;
  buyer->SetState(true);
  RunFor(3);
  EXPECT_EQ(LevelsOwned(), start) << "opted out";

  SaveData::Instance().autoBuyStoreItemsDisabled = false;
  buyer->SetState(true);
  RunFor(0.9);
  EXPECT_EQ(LevelsOwned(), start) << "the first tick comes after 1 s";
  RunFor(0.3);
  EXPECT_EQ(LevelsOwned(), start + 1);
  // Ticks fall at 1.0, 1.5, 2.0 and 2.5 s after switching on. The checks stand at 0.9, 1.2 and 2.7
  // s, clear of the ticks, and expect 0, 1 and 4 levels.
  RunFor(1.5);
  EXPECT_EQ(LevelsOwned(), start + 4) << "one level a tick";
  const int32_t before = LevelsOwned();

  buyer->SetState(false);
  RunFor(2);
  EXPECT_EQ(LevelsOwned(), before) << "switched off";
}

}  // namespace
