/*
 * Checks how an ItemCost prices an item and takes payment. The price cases pass through the store
 * discount stat or the level curve in ItemCostTiers, while the purchase case moves real blocks
 * through the inventory. Content has to be registered before a test asks for the dirt block, and
 * the discount stat is cleared after each test.
 */
#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "game/GameData.h"
#include "game/StatController.h"
#include "game/items/ItemCost.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"

namespace {

class ItemCostTest : public testing::Test {
 protected:
  void SetUp() override { ContentLoader::RegisterContent(); }
  // The rating sits in StatController, not in the fixture, so without this the last one set would
  // still be there for the next test.
  void TearDown() override { StatController::RemoveAllOriginsForStat(Stat::StoreDiscount); }

  const BlockData& Dirt() { return *BlockManagerData::Instance()->dirt.Get(); }
  TemporaryDataDirectory folder;
};

TEST_F(ItemCostTest, TheDiscountIsARatingThatNeverMakesAPriceFree) {
  struct Case {
    float rating;
    int32_t base, expected;
  };
  // A rating of 100 halves the price: 101 gives 50.5, charged as 51. Half a point is too little to
  // move 100, a negative rating does not raise it, and a huge one stops at 1.
  for (const Case& c : {Case{100, 101, 51}, Case{0.5f, 100, 100}, Case{-20, 100, 100}, Case{1e9f, 7, 1}}) {
    StatController::UpdatePlayerStat(Stat::StoreDiscount, "badge", c.rating, false);
    EXPECT_EQ(ItemCost(&Dirt(), c.base, true, false).cost(), c.expected) << c.rating;
    EXPECT_EQ(ItemCost(&Dirt(), c.base, false, false).cost(), c.base) << "no discount unless asked";
  }
}

TEST_F(ItemCostTest, TheCurveRaisesEveryLevelByAtLeastOne) {
  EXPECT_EQ(ItemCostTiers::ScaledCostForItem(1000, 2, true), 1032);
  // The 3.2% that takes 1000 to 1032 would lift 10 only to 10.32, so the least step of one block
  // decides here.
  EXPECT_EQ(ItemCostTiers::ScaledCostForItem(10, 2, true), 11);
  EXPECT_EQ(ItemCostTiers::ScaledCostForItem(10, 3, true), 12);
  EXPECT_EQ(ItemCostTiers::ScaledCostForItem(500, 9, false), 500);
  EXPECT_EQ(ItemCostTiers::ScaledCostForItem(500, 1, true), 500);
  int32_t last = 0;
  for (int32_t level = 1; level <= 400; ++level) {
    const int32_t price = ItemCostTiers::ScaledCostForItem(1'000'000, level, true);
    // A strict comparison also catches a price that wraps round to a negative number at a high
    // level.
    ASSERT_GT(price, last) << level;
    last = price;
  }
}

TEST_F(ItemCostTest, APurchaseTakesTheBlocksOrNothingWhenShort) {
  GameData::AddBlockToInventory(Dirt(), 9);
  const ItemCost price(&Dirt(), 10, false, false);
  EXPECT_FALSE(price.AttemptPurchase("gear:test"));
  EXPECT_EQ(GameData::GetInventoryCount(Dirt()), 9);
  GameData::AddBlockToInventory(Dirt(), 1);
  EXPECT_TRUE(GameData::AttemptToSpendCurrency(price, "gear:test"));
  EXPECT_EQ(GameData::GetInventoryCount(Dirt()), 0);
  EXPECT_EQ(SaveData::Instance().blockSaveDatas.at(Dirt().id).total.GetDecrypted(), 10) << "spending keeps the total";
}

}  // namespace
