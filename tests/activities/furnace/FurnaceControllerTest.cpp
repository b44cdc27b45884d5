#include <gtest/gtest.h>

#include <memory>

#include "activities/FurnaceEntity.h"
#include "activities/furnace/FurnaceController.h"
#include "activities/furnace/FurnaceManager.h"
#include "content/ContentLoader.h"
#include "foundation/FEntityManager.h"
#include "game/RecordsController.h"
#include "game/StatController.h"
#include "mining/BlockData.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

namespace {

int64_t Count(const char* id) {
  const auto& blocks = SaveData::Instance().blockSaveDatas;
  const auto found = blocks.find(id);
  return found == blocks.end() ? 0 : found->second.amount.GetDecrypted();
}

void Give(const char* id, int64_t amount) {
  auto& entry = SaveData::Instance().blockSaveDatas[id];
  entry.id = id;
  entry.amount = entry.amount + amount;
}

const BlockData* Block(const char* id) { return FEntityManager::Get<BlockData>(id); }

/// The first furnace of the real content, its controller made as the game start makes it.
class FurnaceControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
  }

  FurnaceController& Furnace() {
    if (!FurnaceManager::IsAlive()) {
      FurnaceManager::CreateSingleton();
      FurnaceManager::Instance()->Setup();
      Frames::Step();
    }
    return *FurnaceManager::Instance()->GetFurnaceControllerForID("furnace");
  }

  TemporaryDataDirectory folder;
};

TEST_F(FurnaceControllerTest, CraftsOneBlockAfterAnotherAndStopsWhenTheOrderIsDone) {
  Give("dirt", 10);
  FurnaceController& furnace = Furnace();
  ASSERT_TRUE(furnace.ConvertNum(Block("clay"), 2));
  EXPECT_EQ(Count("dirt"), 2);
  EXPECT_FALSE(furnace.ConvertNum(Block("clay"), 1));  // one order at a time
  Frames::RunFor(5.2);
  EXPECT_EQ(Count("clay"), 1);
  Frames::RunFor(5);
  EXPECT_EQ(Count("clay"), 2);
  EXPECT_FALSE(furnace.FurnaceActive());
}

TEST_F(FurnaceControllerTest, ItsSaveRecordAtHandIsTheSavesOwnAfterTheRecordsAreRemadeOrReplaced) {
  FurnaceController& furnace = Furnace();
  auto& records = SaveData::Instance().furnaceSaveDatas;
  EXPECT_EQ(&furnace.furnaceSaveData(), &records.at("furnace"));
  // A reset that drops the records, and a load that brings a whole new set: each time the record in the save.
  records.erase("furnace");
  EXPECT_EQ(&furnace.furnaceSaveData(), &records.at("furnace"));
  furnace.furnaceSaveData().selectedBlockDataID = "clay";
  OrderedMap<std::string, FurnaceSaveData> loaded;
  loaded["furnace"].furnaceID = "furnace";
  loaded["furnace"].selectedBlockDataID = "glass";
  records = std::move(loaded);
  EXPECT_EQ(&furnace.furnaceSaveData(), &records.at("furnace"));
  EXPECT_EQ(furnace.SelectedBlock(), Block("glass"));
}

TEST_F(FurnaceControllerTest, CancellingHandsBackEveryUnfinishedCraftAndKeepsTheFractionAsCredit) {
  // A discount of 25 makes a clay 4 x 100/125 = 3.2 dirt: 7 crafts charge 23 (22.4 up), 0.6 paid ahead.
  StatController::UpdatePlayerStat(Stat::FurnaceRecipeDiscount, "test", 25, false);
  Give("dirt", 100);
  FurnaceController& furnace = Furnace();
  ASSERT_TRUE(furnace.ConvertNum(Block("clay"), 7));
  EXPECT_EQ(Count("dirt"), 77);
  EXPECT_DOUBLE_EQ(furnace.GetIngredientCredit(*Block("dirt")), 0.6);
  const double lifetime = RecordsController::GetDoubleRecord(Record::LifetimeBlocks);
  Frames::RunFor(5.2);
  ASSERT_EQ(Count("clay"), 1);
  furnace.CancelOps();
  // Six crafts back are 19.2 dirt plus the 0.6 ahead: 19 blocks and 0.8 kept, so the one clay cost exactly 3.2.
  EXPECT_EQ(Count("dirt"), 96);
  // The crafted clay counts among the blocks ever gained; the refund does not.
  EXPECT_EQ(RecordsController::GetDoubleRecord(Record::LifetimeBlocks), lifetime + 1);
  EXPECT_DOUBLE_EQ(furnace.GetIngredientCredit(*Block("dirt")), 0.8);
  EXPECT_FALSE(furnace.FurnaceActive());
  StatController::RemoveAllOriginsForStat(Stat::FurnaceRecipeDiscount);
}

TEST_F(FurnaceControllerTest, ABoostShortensTheCraftAndTheTimeAwayIsCraftedAtTheRightRate) {
  Give("dirt", 4 * 10000);
  FurnaceController& furnace = Furnace();
  ASSERT_TRUE(furnace.ConvertNum(Block("clay"), 10000));
  furnace.ActivateBoost(7200, FurnaceBoostLevel::x2);
  EXPECT_FLOAT_EQ(furnace.furnaceOperationSaveData()->RemainingCraftTime, 2.5f);
  // Three hours away, the first of them still boosted: 3600 / 2.5 + 7200 / 5 crafts.
  furnace.furnaceSaveData().furnaceBoostTime = 3600;
  const double lastSave = Clock::UnbiasedUtc();
  Clock::Advance(3 * 3600);
  furnace.SetupBoostFromResume(lastSave);
  furnace.HandleIdleReturnTime(3 * 3600);
  EXPECT_EQ(Count("clay"), 1440 + 1440);
  EXPECT_FALSE(furnace.furnaceSaveData().hasBoost);
}

TEST_F(FurnaceControllerTest, AutoSlotsCraftTheTimeAwayInPriorityOrderFeedingTheSlotAboveFirst) {
  // The first slot makes bricks (6 stone and 2 clay, 30 s), the second clay (4 dirt, 5 s) for them.
  StatController::UpdatePlayerStat(Stat::FurnaceAutoSlots, "test", 2, false);
  FurnaceController& shut = Furnace();
  shut.furnaceSaveData().autoSmelt = true;
  EXPECT_EQ(shut.GetAvailableAutoSlotCount(), 0) << "a new player's furnace waits for the tutorials";
  SaveData::Instance().prestigeLevel = 1;
  Give("stone", 60);
  Give("dirt", 400);
  FurnaceController& furnace = Furnace();
  FurnaceSaveData& save = furnace.furnaceSaveData();
  save.autoSmelt = true;
  save.furnacePrioritySlotSaveDatas["autoslot1"] = {.slotID = "autoslot1", .blockID = "strongholdbrick"};
  save.furnacePrioritySlotSaveDatas["autoslot2"] = {.slotID = "autoslot2", .blockID = "clay"};
  furnace.HandleIdleReturnTime(600);
  // 30 clay for 15 bricks' worth of time, then the 10 bricks the stone allows, then clay with what is left.
  EXPECT_EQ(Count("strongholdbrick"), 10);
  EXPECT_EQ(Count("clay"), 40);
  EXPECT_EQ(Count("dirt"), 160);
  EXPECT_EQ(Count("stone"), 0);

  // Switched off, the slots craft nothing.
  save.autoSmelt = false;
  furnace.HandleIdleReturnTime(600);
  EXPECT_EQ(Count("dirt"), 160);
  StatController::RemoveAllOriginsForStat(Stat::FurnaceAutoSlots);
}

TEST_F(FurnaceControllerTest, ASavedOrderOfABlockThatLeftTheGameIsDroppedWithoutCrafting) {
  auto order = std::make_unique<FurnaceOperationSaveData>();
  order->furnaceBlockID = "meltedawayblock";
  order->CraftQueueTotalSize = order->RemainingBlocksToCraft = 3;
  order->TotalBlockCraftTime = order->BoostedCraftTime = order->RemainingCraftTime = 5;
  order->IsActive = true;
  FurnaceSaveData& saved = SaveData::Instance().furnaceSaveDatas["furnace"];
  saved.furnaceID = "furnace";
  saved.furnaceOperationSaveData = std::move(order);
  FurnaceController& furnace = Furnace();
  Frames::RunFor(6);
  EXPECT_FALSE(furnace.FurnaceActive());
  EXPECT_EQ(SaveData::Instance().furnaceSaveDatas.at("furnace").furnaceOperationSaveData, nullptr);
  EXPECT_NE(furnace.SelectedBlock(), nullptr);
}

}  // namespace
