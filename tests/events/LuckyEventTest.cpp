/*
 * Checks the lucky pot from its fill arithmetic to its portal and its tasks, the last two on the
 * season's own screen in a running game. The fixture feeds in a schedule, opens the progress
 * screen and from there the pot, and the tests then call the screen's handlers directly. Outcomes
 * are read back from the save, the biome controller and the records as well as from the screen, so
 * both have to agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/EventController.h"
#include "events/lucky/UILuckyEventScreen.h"
#include "events/missions/GoalData.h"
#include "events/missions/MissionController.h"
#include "events/missions/MissionGoal.h"
#include "events/ui/UISeasonalScreens.h"
#include "game/RecordsController.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/BlockSaveData.h"
#include "mining/biomes/BiomeController.h"
#include "online/versioncheck/PFVersionCheck.h"
#include "platform/QuorvelCoreData.h"
#include "save/SaveData.h"
#include "tests/support/Frames.h"
#include "tests/support/MainGame.h"

namespace {

// Seconds, like DAY. The run built from them spans 1'799'913'600 to 1'800'864'000, and the game's
// clock has to stand inside it for the season to be on.
constexpr int64_t NOW = 1'800'000'000;
constexpr int64_t DAY = 86400;

TEST(LuckyPot, EachFifthOfTheFillShowsItsStateAndAFullPotTheLast) {
  // Fill of a pot of 100, then the state expected. 19 and 20 sit on either side of the first step,
  // 99 and 100 on either side of the last, and 130 holds an overfull pot at 5.
  const std::vector<std::pair<int32_t, int32_t>> cases = {{0, 0},  {19, 0},  {20, 1}, {40, 2},
                                                          {99, 4}, {100, 5}, {130, 5}};
  for (const auto& [filled, state] : cases) EXPECT_EQ(UILuckyEventScreen::PotStateFor(filled, 100), state) << filled;
}

/// The game in a lucky season of its own, on the season's screen.
class LuckyEventTest : public testing::Test {
 protected:
  void SetUp() override {
    SaveData::Instance().biomeSaveDatas["desert"].unlockedAmount = 1;
    // The run asks for the very version now running, so it needs no newer app than this one.
    const std::string run = R"({"eventName":"lucky","eventMonthYear":626,"eventStart":)" + std::to_string(NOW - DAY) +
                            R"(,"eventEnd":)" + std::to_string(NOW + 10 * DAY) +
                            R"(,"minAppVersion":{"minAppVersion":")" + QuorvelCoreData::Get().AppVersion + R"("}})";
    EventController::ApplyReceivedSchedule(R"({"eventPayloadList":[)" + run + "]}");
    EventController::Instance()->ProcessEventPayload(PFVersionCheck::isNewEvent);
    Frames::Run(2);
    auto* progress = UIScreenManager::Instance()->Show<UISeasonalProgressScreen>(UISeasonalProgressScreen::ScreenName);
    Frames::Run(3);
    progress->OpenActivity();
    Frames::Run(3);
    // Null when another screen is the active one, so each fixture test asserts it before use.
    screen = UIScreenManager::Instance()->GetActiveScreen<UILuckyEventScreen>();
  }

  static BlockSaveData& Coins() {
    return SaveData::Instance().blockSaveDatas[BlockManagerData::Instance()->GoldenCoin->id];
  }

  MainGame game;
  UILuckyEventScreen* screen = nullptr;
};

// Seven payments of 15 overfill the pot: it shows full, the portal waits, and entering it opens the biome for 90 s.
TEST_F(LuckyEventTest, SevenPaymentsFillThePotAndThePortalOpensTheLuckyBiome) {
  ASSERT_NE(screen, nullptr) << "the season's screen leads to the pot";
  EXPECT_EQ(SaveData::Instance().luckyPortalCurrentHealthRemaining, 100);
  int hits = 0;
  screen->OnGoalHit += Callback<>::Unowned([&hits] { ++hits; });
  // The health left goes 85, 70, 55, 40, 25, 10, -5. The excess stays in the save, while the
  // percentage shown stops at 100.
  for (int i = 0; i < 7; ++i) screen->WhenGoldCoinSpend(15);
  EXPECT_EQ(SaveData::Instance().luckyPortalCurrentHealthRemaining, -5);
  EXPECT_EQ(screen->progressBarPotPercent->Text(), "100%");
  EXPECT_TRUE(SaveData::Instance().IsLuckyPortalPending);
  EXPECT_GE(hits, 1);
  EXPECT_TRUE(screen->openObjects.front()->ActiveSelf());

  const BiomeData& lucky = *BiomeManagerData::Instance()->luckyBiome.Get();
  screen->WhenPortalButtonTap();
  EXPECT_FALSE(SaveData::Instance().IsLuckyPortalPending);
  // Read before a frame runs, while none of the 90 seconds has passed.
  EXPECT_EQ(BiomeController::GetTimeRemainingBiome(lucky), 90);
  Frames::RunFor(3);
  EXPECT_EQ(BiomeController::activeBiomeData(), &lucky);
}

// With six seconds left and nothing waiting, the portal only shuts; the pot starts empty again.
TEST_F(LuckyEventTest, AClosingPortalStartsAnEmptyPot) {
  ASSERT_NE(screen, nullptr);
  // A spent pot with nothing pending and its biome about to end: the same tap as in the test above
  // now resets the health to 100.
  SaveData::Instance().luckyPortalCurrentHealthRemaining = 0;
  SaveData::Instance().IsLuckyPortalPending = false;
  BiomeController::Instance()->SetupTimeLimitedBiome(*BiomeManagerData::Instance()->luckyBiome.Get(), 6);
  screen->WhenPortalButtonTap();
  EXPECT_EQ(SaveData::Instance().luckyPortalCurrentHealthRemaining, 100);
  EXPECT_FALSE(screen->openObjects.front()->ActiveSelf());
  EXPECT_TRUE(screen->closedObjects.front()->ActiveSelf());
}

// Three finished tasks pay golden coins, count three lucky missions and make way for three new tasks.
TEST_F(LuckyEventTest, FinishedTasksPayGoldenCoins) {
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->QuestMissions.size(), 3u);
  EXPECT_FALSE(screen->AreAllTasksComplete());
  // Taken before the payout, as the reroll swaps in tasks whose worth may differ.
  const int32_t value = screen->getQuestsValue();
  for (const auto& goal : MissionController::Instance()->GetMissionsForSource(MissionGoalSource::EventGoal)) {
    const GoalData& data = *goal->goalData();
    // Such a goal counts a block besides its record. The block is raised first, so that whatever
    // AddToRecord sets off already finds the new count.
    if (data.useCustomProgress) {
      BlockSaveData& block = SaveData::Instance().blockSaveDatas[data.itemLocalization.block.Id()];
      block.id = data.itemLocalization.block.Id();
      block.broken = static_cast<int64_t>(block.broken) + static_cast<int64_t>(goal->amountRequired());
    }
    if (RecordsController::IsDoubleRecord(data.recordType())) {
      RecordsController::AddToRecord(data.recordType(), goal->amountRequired());
    } else {
      RecordsController::AddToRecord(data.recordType(), static_cast<int32_t>(goal->amountRequired()));
    }
  }
  Frames::Run(3);
  ASSERT_TRUE(screen->AreAllTasksComplete());
  const int64_t before = static_cast<int64_t>(Coins().amount);
  screen->rewardAndRerollQuests(value);
  EXPECT_EQ(static_cast<int64_t>(Coins().amount), before + value);
  // One for each task, not one for the payout.
  EXPECT_EQ(RecordsController::GetIntRecord(Record::LuckyEventMissionsCompleted), 3);
  EXPECT_FALSE(screen->AreAllTasksComplete()) << "three new tasks";
}

}  // namespace
