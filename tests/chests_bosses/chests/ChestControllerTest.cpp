#include <gtest/gtest.h>

#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestData.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "chests_bosses/chests/ui/ChestAnimationNew.h"
#include "content/ContentLoader.h"
#include "foundation/TimerController.h"
#include "game/GameData.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

namespace {

class ChestControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
    TimerController::CreateSingleton();
    ChestController::CreateSingleton();
  }
  static const ChestManagerData& Config() { return *ChestManagerData::Instance(); }
  static ChestController& Chests() { return *ChestController::Instance(); }
  TemporaryDataDirectory folder;
};

TEST_F(ChestControllerTest, TheFirstTwoFindsAreIronAndTheOrderRepeatsFromTheSavedSeed) {
  const auto& order = Chests().DiscoveryOrder();
  ASSERT_EQ(order.size(), 143u);
  EXPECT_EQ(order[0], Config().ironChestEntity.Get());
  EXPECT_EQ(order[1], Config().ironChestEntity.Get());
  const auto first = order;
  Chests().ShuffleChestDropOrder(SaveData::Instance().chestShuffleSeed);
  EXPECT_EQ(Chests().DiscoveryOrder(), first);
}

TEST_F(ChestControllerTest, AChestOpenedWhileAnotherSceneRunsIsQueuedNotLost) {
  ChestEntity* iron = Config().ironChestEntity.Get();
  ASSERT_TRUE(Chests().StartChestOpen(iron, false, false, {}));
  const int32_t opened = SaveData::Instance().chestsOpened;
  EXPECT_EQ(Chests().StartChestOpen(Config().goldChestEntity.Get(), false, false, {}), nullptr);
  EXPECT_EQ(SaveData::Instance().chestsOpened, opened);
  ASSERT_EQ(SaveData::Instance().pendingChestIds.size(), 1u);
  EXPECT_EQ(SaveData::Instance().pendingChestIds[0], Config().goldChestEntity.Get()->id);
  // Ending the running scene opens the queued chest at once.
  Chests().CurrentChestAnimation()->EndChestAnimation();
  EXPECT_EQ(SaveData::Instance().chestsOpened, opened + 1);
  EXPECT_TRUE(SaveData::Instance().pendingChestIds.empty());
}

TEST_F(ChestControllerTest, ABoughtChestWaitsForTheRunningOpening) {
  ASSERT_TRUE(Chests().StartChestOpen(Config().ironChestEntity.Get(), false, false, {}));
  GameData::AwardIAPChest(*Config().goldPremiumChestEntity.Get());
  Frames::Step(0.1);
  EXPECT_EQ(GameData::PendingChestCount(), 1);
}

TEST_F(ChestControllerTest, AReadySlotOpensOnceAndTheFreeSlotStartsAgain) {
  ChestData& free = *Chests().freeChests().at(0);
  EXPECT_EQ(free.State(), ChestState::Timer);
  free.ForceToOpen();
  ASSERT_EQ(free.State(), ChestState::Ready);
  free.OpenChest();
  EXPECT_EQ(SaveData::Instance().chestsOpened, 1);
  EXPECT_EQ(free.State(), ChestState::Timer);
  EXPECT_EQ(free.TimeLeft(), free.GetTotalUnlockDuration());
}

}  // namespace
