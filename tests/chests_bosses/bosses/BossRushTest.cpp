/*
 * Plays whole boss rushes on the real controller and checks what carries over from fight to fight
 * and what a rush leaves in the save, the records and the chests. A test starts a rush, takes the
 * running fight from Fight(), and closes it through End() with a chosen clock, after which the
 * controller brings the next boss or finishes the rush. The rush state lives on the shared
 * controller and the save data, so the order of starts, losses and cooldown resets matters within
 * a test.
 */
#include "abilities/status/StatusEffectController.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/bosses/BossScript.h"
#include "chests_bosses/bosses/ui/UIBossTimer.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "chests_bosses/chests/ui/ChestAnimationNew.h"
#include "engine/core/Paths.h"
#include "engine/core/ScopeGuard.h"
#include "engine/data/Enum.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/GameBalance.h"
#include "game/RecordsController.h"
#include "platform/gameservice/SocialPlatform.h"
#include "progression/achievements/AchievementManager.h"
#include "save/SaveData.h"
#include "tests/chests_bosses/BossAndMobFixture.h"
#include "ui/UIScreenManager.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/legacy/mainGUI.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

class BossRushTest : public BossAndMobFixture {
 protected:
  void SetUp() override {
    BossAndMobFixture::SetUp();
    UIScreenManager::CreateSingleton();
    UITextInfoModal::RegisterTemplates();
    ChatBoxController::RegisterTemplates();
    Terms::LoadFolder(Paths::Asset("data/text"));
    StatusEffectController::CreateSingleton();
    ChestController::CreateSingleton();
    // The payload is static and outlives a test; with it cleared, order 0 gives the default list.
    BossControllerNew::bossRushPayload.reset();
    Frames::Step();
  }

  /// Lets the running fight show its bars, then ends it with `clock` seconds left.
  static BossScript& Fight() {
    Frames::RunFor(0.5);
    BossScript* fight = Bosses().GetCurrentBoss();
    // The helper returns a reference, so it cannot use ASSERT, which needs a void function.
    // Throwing ends the test before a null fight is dereferenced.
    if (!fight) throw std::runtime_error("no fight runs");
    return *fight;
  }
  static int32_t PrizesOpened() {
    return ChestManagerData::Instance()->bossrushWinningChestEntity->GetChestSaveData(true)->amountOpened;
  }
  static void End(BossScript& fight, bool won, float clock) {
    // The clock is set before the fight ends, because a win carries the seconds left on it into
    // the next fight. The clean-up is called directly instead of waiting for the ending to play,
    // and the frame after it lets the rush move on. Callers then take a new reference from
    // Fight().
    fight.CurrentBossTimer = clock;
    if (won) {
      fight.EndBossSuccess();
    } else {
      fight.EndBossFailure();
    }
    fight.CleanUpBoss();
    Frames::Step();
  }
};

/// Keeps the scores sent to the platform's leaderboards.
struct ScoreSpy : SocialPlatformBase {
  std::vector<std::tuple<std::string, int64_t, int64_t>> scores;
  void ReportLeaderboardScore(const std::string& id, int64_t score, int64_t context, bool) override {
    scores.emplace_back(id, score, context);
  }
};

TEST_F(BossRushTest, AWinCarriesTheClockWithFifteenSecondsMoreCappedAtSixtyAndTheLastWinCompletesTheRush) {
  auto owned = std::make_unique<ScoreSpy>();
  // The plain pointer is taken before ownership moves to AchievementManager; it stays usable while
  // the spy is installed.
  ScoreSpy* spy = owned.get();
  std::unique_ptr<SocialPlatformBase> before = AchievementManager::SwapPlatform(std::move(owned));
  // Puts the former platform back even when an ASSERT leaves the test early. It is declared after
  // `before`, so it runs while that pointer still exists.
  const ScopeGuard restore([&] { AchievementManager::SwapPlatform(std::move(before)); });
  const int32_t winsBefore = RecordsController::GetIntRecord(Record::BossWins);
  Bosses().StartBossRush(0, false);
  ASSERT_TRUE(Bosses().isBossRush);
  // A copy, so the loop further down keeps its bound whatever the controller does to its own list
  // during the rush.
  const std::vector<BossType> order = Bosses().BossRushList;
  ASSERT_GE(order.size(), 3U) << "the default order, less the bosses the game does not know";
  // The cooldown is charged when the rush starts, not when it ends.
  EXPECT_EQ(SaveData::Instance().bossRushTimer, GameBalance::gameBalance().bossRushCooldown);

  BossScript& first = Fight();
  // Half a second of it has run.
  EXPECT_NEAR(first.CurrentBossTimer, 59.5f, 0.1f) << "the first fight has the whole minute, whatever its own limit";
  EXPECT_EQ(first.TotalBossTimer, 60);
  UIBossTimer* bars = Bosses().bossRushTimer.Get();
  ASSERT_TRUE(bars);
  EXPECT_EQ(first.TimerWidget(), bars) << "every fight shows on the rush's bars";
  End(first, true, 50);
  BossScript& second = Fight();
  // 50 + 15 is 65, cut to 60. The value is what the fight began with and does not run down: half a
  // second into the fight it is still 60.
  EXPECT_NEAR(Bosses().BossRushTimeRemaining, 60, 1e-4f) << "50 s and the bonus, capped";
  EXPECT_EQ(bars->CurrentBoss(), &second) << "the bars follow the new fight, not the one that ended";
  End(second, true, 10);
  // 10 + 15 stays under the cap, so the whole bonus counts.
  EXPECT_NEAR(Bosses().BossRushTimeRemaining, 25, 1e-4f);
  // Two fights are already won, so the loop starts at index 2. The check for at least three bosses
  // makes sure that the winning end falls in here.
  for (size_t fight = 2; fight < order.size(); ++fight) End(Fight(), true, 30);

  Frames::Step();
  EXPECT_FALSE(Bosses().isBossRush);
  EXPECT_FALSE(Bosses().bossRushTimer);
  EXPECT_TRUE(ChestController::Instance()->CurrentChestAnimation());
  EXPECT_EQ(PrizesOpened(), 1) << "the last win opens the prize chest";
  EXPECT_EQ(RecordsController::GetIntRecord(Record::BossRushCompleted), 1);
  EXPECT_GT(RecordsController::GetIntRecord(Record::BossRushElapsedTime), 0);
  // This is the first completed rush on record, so its time is also the best one.
  EXPECT_EQ(RecordsController::GetIntRecord(Record::BossRushElapsedTimeBest),
            RecordsController::GetIntRecord(Record::BossRushElapsedTime));
  EXPECT_EQ(RecordsController::GetIntRecord(Record::BossWins), winsBefore + 1) << "one win for the rush, none a fight";
  ASSERT_EQ(spy->scores.size(), 1u) << "the time goes to the platform's board";
  EXPECT_EQ(spy->scores[0],
            std::tuple(std::string("leaderboard_bossrushtime"),
                       int64_t{RecordsController::GetIntRecord(Record::BossRushElapsedTime)}, int64_t{0}));
  EXPECT_EQ(SaveData::Instance().bossRushTimer, GameBalance::gameBalance().bossRushCooldown);
  EXPECT_EQ(SaveData::Instance().bossTimerRemaining, 0) << "a rush leaves the summon wait alone";
}

TEST_F(BossRushTest, LossesSetTenTwentyAndThenThirtyMinutesAndTheCooldownBlocksAStart) {
  // Each loss in a row moves one step up, 10, 20, then 30 minutes, and the fourth shows that the
  // wait stays at 1800 seconds.
  for (const int32_t expected : {600, 1200, 1800, 1800}) {
    // A start is refused while the cooldown runs, so it is cleared before each pass. The step
    // reached by earlier losses is not cleared by this.
    SaveData::Instance().bossRushTimer = 0;
    Bosses().StartBossRush(0, false);
    End(Fight(), false, 0);
    EXPECT_FALSE(Bosses().isBossRush);
    EXPECT_EQ(SaveData::Instance().bossRushTimer, expected);
  }
  Bosses().StartBossRush(0, false);
  EXPECT_FALSE(Bosses().isBossRush) << "no start while the cooldown runs";
  EXPECT_FALSE(Bosses().BossActive());
}

TEST_F(BossRushTest, AContinueKeepsTheLostBossFirstAndTheStartTime) {
  Bosses().StartBossRush(0, false);
  const BossType lost = Bosses().BossRushList.front();
  const double started = Bosses().BossRushStartDateTime;
  End(Fight(), false, 0);
  // Time passes between the loss and the continue, so a start time taken anew would differ from
  // the kept one.
  Frames::RunFor(2);
  // Passing true continues the lost rush, and it starts although the loss has just set a cooldown.
  Bosses().StartBossRush(Bosses().lastBossRushOrderId, true);
  EXPECT_TRUE(Bosses().isBossRush);
  EXPECT_EQ(Bosses().BossRushList.front(), lost);
  EXPECT_EQ(Bosses().BossRushStartDateTime, started);
  EXPECT_TRUE(Bosses().bossRushTimer) << "the rush's bars are made anew";
  // The lost fight ended with its clock at 0, but the continue gives the full minute again, less
  // the half second that Fight() runs.
  EXPECT_NEAR(Fight().CurrentBossTimer, 59.5f, 0.1f);
}

TEST_F(BossRushTest, APrizeChestThatComesWhileAnotherChestOpensWaitsForIt) {
  const ChestManagerData& chests = *ChestManagerData::Instance();
  Bosses().StartBossRush(0, false);
  const size_t fights = Bosses().BossRushList.size();
  // Wins all fights but the last. The count is taken before the first win.
  for (size_t fight = 0; fight + 1 < fights; ++fight) End(Fight(), true, 30);
  BossScript& last = Fight();
  // The iron chest is started before the last win, so its animation is already running when the
  // prize arrives.
  ASSERT_TRUE(ChestController::Instance()->StartChestOpen(chests.ironChestEntity.Get(), false, false, {}));
  End(last, true, 30);
  Frames::Step();
  // The prize is parked by id in the save data and counts as opened only after the running
  // animation ends.
  EXPECT_EQ(SaveData::Instance().pendingChestIds, std::vector<std::string>{chests.bossrushWinningChestEntity->id});
  EXPECT_EQ(PrizesOpened(), 0);
  ChestController::Instance()->CurrentChestAnimation()->EndChestAnimation();
  Frames::Step();
  EXPECT_EQ(PrizesOpened(), 1) << "the prize opens once the first chest is done";
  EXPECT_TRUE(SaveData::Instance().pendingChestIds.empty());
}

// With no fight to be had, the rush never begins and leaves nothing behind: no cooldown, no bars, no held screen.
TEST_F(BossRushTest, ARushWithNoFightToBeHadNeverBeginsAndHoldsNothing) {
  std::vector<std::pair<BossData*, std::string>> fights;
  for (const BossType type : EnumMembers<BossType>()) {
    // Boss types without data are skipped. For the others, exchange writes a prefab name that
    // leads to no fight and hands back the old one for the guard to restore, as the boss data is
    // shared with other tests.
    if (BossData* data = BossControllerNew::GetBossData(type))
      fights.emplace_back(data, std::exchange(data->BossPrefabNew, "Bosses/NoSuchFight"));
  }
  const ScopeGuard restore([&fights] {
    for (auto& [data, fight] : fights) data->BossPrefabNew = fight;
  });
  Bosses().StartBossRush(0, false);
  Frames::Step();
  EXPECT_FALSE(Bosses().isBossRush);
  EXPECT_FALSE(Bosses().BossActive());
  EXPECT_FALSE(Bosses().bossRushTimer);
  EXPECT_EQ(SaveData::Instance().bossRushTimer, 0);
  EXPECT_EQ(UIScreenManager::Instance()->ClickBlockSourceCount(), 0);
  EXPECT_FALSE(mainGUI::GetGUIState(mainGUI::GUIState::BossEvent));
}

TEST_F(BossRushTest, AnOrderOfUnknownBossesOrNoneFallsBackToTheDefaultOrder) {
  BossRushPayload orders;
  // Unknown names are dropped, and "sono" matches in lower case, so order 3 keeps one boss. Order
  // 4 is left with none and gives the default.
  orders.bossOrder = {{.orderId = 3, .bossList = {"Nobody", "sono"}}, {.orderId = 4, .bossList = {"Nobody"}}};
  BossControllerNew::bossRushPayload = orders;
  EXPECT_EQ(Bosses().GetBossTypesForBossRush(3), std::vector<BossType>{BossType::Sono});
  const std::vector<BossType> fallback = Bosses().GetBossTypesForBossRush(4);
  EXPECT_FALSE(fallback.empty());
  EXPECT_EQ(Bosses().GetBossTypesForBossRush(9), fallback) << "an order the backend does not have";
  BossControllerNew::bossRushPayload.reset();
  EXPECT_EQ(Bosses().GetBossTypesForBossRush(3), fallback);
}

}  // namespace
