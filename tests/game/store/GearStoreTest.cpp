#include "game/store/GearStoreManager.h"

#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "game/GameData.h"
#include "game/PPSItemManagerData.h"
#include "game/PPSItemSaveData.h"
#include "game/items/PPSItemManager.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "tests/support/DataDirectory.h"

namespace {

class GearStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    ContentLoader::RegisterContent();
    GameData::Instance();
    PPSItemManager::Instance()->Setup();
    PPSItemManager::Instance()->Init();
    GearStoreManager::Instance()->InitGearData();
  }
  GearStoreManager& Store() { return *GearStoreManager::Instance(); }
  GearStoreItem* TutorialRow() {
    for (const auto& row : Store().GearStoreItemList) {
      if (row->ppsItemModel->ppsItem == PPSItemManagerData::Instance()->ppsItemForTutorial.Get()) return row.get();
    }
    return nullptr;
  }

  TemporaryDataDirectory folder;
};

TEST_F(GearStoreTest, TheTutorialItemLeadsAndBuyingItEarnsPicksPerSecond) {
  GearStoreItem* tutorial = TutorialRow();
  ASSERT_NE(tutorial, nullptr);
  ASSERT_LE(tutorial->iCost->cost(), 10);
  const std::vector<GearStoreItem*> shown = Store().ShownRows();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), tutorial);
  EXPECT_FALSE(tutorial->AttemptPurchase(false)) << "nothing to pay with";

  GameData::AddBlockToInventory(*tutorial->iCost->currencyBlockData, 10);
  EXPECT_TRUE(tutorial->AttemptPurchase(false));
  EXPECT_GE(GameData::Instance()->picksPS, 1);
  EXPECT_TRUE(tutorial->skipped) << "at prestige 0 one level is all a chain sells";
}

TEST_F(GearStoreTest, OrdersAffordableRowsBeforeUnaffordableOnesThenByListPlace) {
  const std::vector<GearStoreItem*> shown = Store().ShownRows();
  ASSERT_GE(shown.size(), 3u);
  const BlockData* currency = shown[2]->iCost->currencyBlockData;
  GameData::AddBlockToInventory(*currency, shown[2]->iCost->cost());
  const std::vector<GearStoreItem*> after = Store().ShownRows();
  for (size_t index = 1; index < after.size(); ++index) {
    EXPECT_TRUE(GearStoreOrder(*after[index - 1], *after[index])) << index;
    EXPECT_FALSE(GearStoreOrder(*after[index], *after[index - 1])) << index;
  }
}

TEST_F(GearStoreTest, ASkippedRowComesBackWithItsOwnItemAndPrice) {
  GearStoreItem* tutorial = TutorialRow();
  ASSERT_NE(tutorial, nullptr);
  const int32_t price = tutorial->iCost->cost();
  tutorial->ppsItemModel->ppsItemSaveData->level = 1;
  Store().RefreshState();
  ASSERT_TRUE(tutorial->skipped);
  tutorial->ppsItemModel->ppsItemSaveData->level = 0;
  const std::vector<GearStoreItem*> shown = Store().ShownRows();
  EXPECT_NE(std::find(shown.begin(), shown.end(), tutorial), shown.end());
  EXPECT_EQ(tutorial->iCost->cost(), price);
}

}  // namespace
