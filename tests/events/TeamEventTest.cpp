/*
 * Plays the team contest through the running game against a local backend and checks the save, the
 * reward inbox, the backend's statistics and the screens. The fixture brings the game to the main
 * scene, logged in, before a test body starts. A test then sets up state through the live pick
 * list, the save or a direct handle on the backend's database, acts through the team manager or a
 * screen, and runs frames until an awaited result shows. Clock moves and the offline switch stand
 * in for waiting and lost connections, so the order of those calls decides what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "chests_bosses/chests/ChestDrops.h"
#include "engine/canvas/Label.h"
#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/host/Application.h"
#include "engine/scene/GameObject.h"
#include "events/EventController.h"
#include "events/dailyrewards/DailyRewardEntity.h"
#include "events/dailyrewards/DailyRewardManager.h"
#include "events/dailyrewards/ui/UIDailyRewards.h"
#include "events/teams/TeamDefinition.h"
#include "events/teams/TeamManager.h"
#include "events/teams/ui/TeamWidgets.h"
#include "events/teams/ui/UITeamScreens.h"
#include "foundation/InventoryController.h"
#include "game/GameData.h"
#include "game/items/ItemCostHelper.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "online/leaderboards/LeaderboardHelper.h"
#include "online/servertime/PFServerTime.h"
#include "online/versioncheck/PFVersionCheck.h"
#include "platform/QuorvelCoreData.h"
#include "save/SaveData.h"
#include "services/backend/BackendStore.h"
#include "tests/online/GameOnBackend.h"
#include "ui/UIScreenManager.h"
#include "ui/kit/Bar.h"
#include "ui/kit/ServiceWait.h"
#include "ui/widgets/UITextCountdownHelper.h"

namespace {

/// The game on the local backend that runs the shipped team contest, logged in, in the main scene.
class TeamEventTest : public GameOnBackend {
 protected:
  // The contest's config goes into the folder before the base set-up and the launch, so it is
  // there whichever of them reads it. The folder must not hold that file yet, as copy_file throws
  // on an existing target.
  void SetUp() override {
    std::filesystem::create_directories(folder.Path() / "config");
    std::filesystem::copy_file(Paths::Asset("data/config/TeamContest.json"),
                               folder.Path() / "config" / "TeamContest.json");
    GameOnBackend::SetUp();
    Launch();
    ASSERT_TRUE(RunUntilMainScene());
    // Login and the team manager are both awaited because Teams() dereferences the instance
    // without a check. A fatal failure here skips the test body, while TearDown still runs.
    ASSERT_TRUE(RunUntil([] { return Backend::Get().IsLoggedIn() && TeamManager::Instance; }));
  }
  void TearDown() override {
    // The offline switch is static, so a test that stops at a failed assertion while offline would
    // otherwise hand that state to the next one.
    Application::SetOffline(false);
    GameOnBackend::TearDown();
  }

  static TeamManager& Teams() { return *TeamManager::Instance; }
  // This is the manager's own list by reference: assigning to it or clearing it changes the picks
  // the next award check works on.
  static std::vector<TeamTrackSaveData>& Picks() { return TeamManager::teamTrackSaveDataList(); }
  // Each call opens another store on the backend's database file, so writes through it reach the
  // backend without the game taking part.
  BackendStore Console() { return BackendStore(folder.Path() / "backend.sqlite"); }

  /// Publishes ended days, each as (version, winner).
  void PublishWinners(const std::vector<std::pair<int, int>>& days) {
    // Days are joined with commas in the order given, an empty list giving an empty array. For (6,
    // 3) and (7, 1) the array holds version 6 won by team 3, then version 7 won by team 1.
    std::string summaries;
    for (const auto& [version, winner] : days) {
      summaries += (summaries.empty() ? "" : ",") + std::string(R"({"leaderboardVersion":)") + std::to_string(version) +
                   R"(,"winningTeamId":)" + std::to_string(winner) + R"(,"listOfTeams":[],"timeOfWinning":0})";
    }
    Console().SetTitleData("teamHistoryWinnings", R"({"resultSummary":[)" + summaries + "]}");
  }

  /// Runs one award check to its answer.
  static void CheckAwards() {
    // The wait ends when the manager's flag is down, whether the check succeeded or not, so
    // callers have to look at the inbox and picks for the outcome. A timeout fails the test but
    // returns from this helper alone; the caller's next lines still run.
    Teams().CheckTeamWinngsToAward();
    ASSERT_TRUE(RunUntil([] { return !Teams().isCheckingTeamAwards; }));
  }

  /// A heart season of the given run, from yesterday for ten days.
  static void ScheduleHeartSeason(int run) {
    // The run number tells one season from another, while the window is the same either way: it
    // opened 86400 seconds ago and closes in ten days. The minimum app version is set to the
    // running one, so the event does not ask for a newer app.
    const auto now = static_cast<int64_t>(Clock::Utc());
    EventController::ApplyReceivedSchedule(
        R"({"eventPayloadList":[{"eventName":"heartseeker","eventMonthYear":)" + std::to_string(run) +
        R"(,"eventStart":)" + std::to_string(now - 86400) + R"(,"eventEnd":)" + std::to_string(now + 86400 * 10) +
        R"(,"minAppVersion":{"minAppVersion":")" + QuorvelCoreData::Get().AppVersion + R"("}}]})");
    EventController::Instance()->ProcessEventPayload(PFVersionCheck::isNewEvent);
    Frames::Run(2);
  }

  // Ids come in the inbox's order with repeats kept, so the size of the result counts prizes and
  // not kinds of prizes.
  static std::vector<std::string> Inbox() {
    std::vector<std::string> ids;
    for (const ItemBase& item : SaveData::Instance().unclaimedInventoryItemBase) ids.push_back(item.itemDefinitionId);
    return ids;
  }

  // A statistic that was never written reads as 0, the same as one holding 0. Waits on it
  // therefore need a value other than 0 to prove that a write arrived.
  int Statistic(const std::string& player, const std::string& name) {
    for (const StatisticValue& value : Console().GetStatistics(player)) {
      if (value.name == name) return value.value;
    }
    return 0;
  }
};

TEST_F(TeamEventTest, APickReplacesTheFirstDifferentPickOfItsVersionAndClearingNeverDoes) {
  // Picks in the order made, and the records they leave as (team, version).
  struct Case {
    std::vector<std::pair<int, int>> picks;
    std::vector<std::pair<int, int>> records;
  };
  // In the third case team 1 is kept when team 0 is added, leaving (1, 7), (0, 7); team 3 then
  // takes the place of the first pick of version 7 with another team, giving (3, 7), (0, 7). In
  // the fourth, team 0 is itself that first pick and is replaced. Picks of another version stay
  // untouched, as the last two cases show.
  const std::vector<Case> cases = {
      {{{1, 7}, {2, 7}}, {{2, 7}}},
      {{{1, 7}, {1, 7}}, {{1, 7}}},
      {{{1, 7}, {0, 7}, {3, 7}}, {{3, 7}, {0, 7}}},
      {{{0, 7}, {3, 7}}, {{3, 7}}},
      {{{1, 7}, {0, 8}, {3, 8}}, {{1, 7}, {3, 8}}},
      {{{1, 7}, {2, 8}}, {{1, 7}, {2, 8}}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    Picks().clear();
    for (const auto& [team, version] : cases[i].picks) {
      Teams().AddTeamTracked({.teamID = team, .leaderboardVersion = version});
    }
    std::vector<std::pair<int, int>> records;
    for (const TeamTrackSaveData& pick : Picks()) records.emplace_back(pick.teamID, pick.leaderboardVersion);
    EXPECT_EQ(records, cases[i].records) << "case " << i;
  }
}

TEST_F(TeamEventTest, ClearingFirstLeavesANonPayingPickOfTeamZeroBesideTheNewOne) {
  Picks().clear();
  Teams().AddTeamTracked({.teamID = 1, .leaderboardVersion = 7});
  Teams().AddTeamTracked({.teamID = 0, .leaderboardVersion = 8});
  Teams().AddTeamTracked({.teamID = 3, .leaderboardVersion = 8});
  // A team 0 with no pick of its version beside it stays as a record of its own.
  Teams().AddTeamTracked({.teamID = 0, .leaderboardVersion = 9});
  // Team 3 has taken the place of the team 0 of version 8, so the list is (1, 7), (3, 8), (0, 9),
  // and the lone team 0 sits at index 2.
  ASSERT_EQ(Picks().size(), 3u);
  EXPECT_EQ(Picks()[2].teamID, 0);
  // A check may already be under way from the repeating one. It is let finish first, so that the
  // check below starts after the winners are published.
  RunUntil([] { return !Teams().isCheckingTeamAwards; });
  // Winner 0 equals the team of the version 9 pick, so a plain comparison of ids would count it as
  // won. The test holds the manager to treating 0 as no team.
  PublishWinners({{9, 0}});
  CheckAwards();
  EXPECT_EQ(Picks().size(), 3u) << "a day without a winner pays nothing and removes nothing";
  EXPECT_TRUE(Inbox().empty());
}

TEST_F(TeamEventTest, OnlyThePickOfAWonDayPaysItsTeamsPrizeAndLeaves) {
  // One pick for each outcome: version 7 is won by its team, version 8 has no published result,
  // and version 6 went to team 3 and not to team 2.
  Picks() = {{.teamID = 1, .leaderboardVersion = 7},
             {.teamID = 1, .leaderboardVersion = 8},
             {.teamID = 2, .leaderboardVersion = 6}};
  PublishWinners({{6, 3}, {7, 1}});
  CheckAwards();
  EXPECT_EQ(Inbox(), std::vector<std::string>{"heartlargeprize_amour"});
  ASSERT_EQ(Picks().size(), 2u) << "a day not published yet and a day lost both stay";
  EXPECT_EQ(Picks()[0].leaderboardVersion, 8);
  EXPECT_EQ(Picks()[1].leaderboardVersion, 6);
  // Day 7 is still published as won by team 1. What prevents a second prize is that its pick has
  // left the list.
  CheckAwards();
  EXPECT_EQ(Inbox().size(), 1u) << "a paid day pays once";
}

TEST_F(TeamEventTest, APrizeWaitsInItsPickWhileTheInboxIsFull) {
  // Filling up to the limit leaves no room for a prize. The filler has another id, which is why
  // the prize is counted by id below instead of comparing the whole inbox.
  for (int i = 0; i < InventoryController::unclaimedInventoryLimitCount; ++i) {
    InventoryController::Instance()->AddUnclaimedItem("GoldChestPrize", 1, "");
  }
  Picks() = {{.teamID = 3, .leaderboardVersion = 7}};
  PublishWinners({{7, 3}});
  CheckAwards();
  EXPECT_EQ(std::ranges::count(Inbox(), "heartlargeprize_zeal"), 0);
  ASSERT_EQ(Picks().size(), 1u) << "the winning pick is kept until its prize is stored";

  // Removing one entry straight from the save frees exactly the one place the prize needs; the
  // pick and the published winner are unchanged, so the second check finds the same win again.
  SaveData::Instance().unclaimedInventoryItemBase.pop_back();
  CheckAwards();
  EXPECT_EQ(std::ranges::count(Inbox(), "heartlargeprize_zeal"), 1);
  EXPECT_TRUE(Picks().empty());
}

TEST_F(TeamEventTest, AFailedCheckLeavesTheNextOneFreeToRun) {
  Picks() = {{.teamID = 2, .leaderboardVersion = 7}};
  PublishWinners({{7, 2}});
  Application::SetOffline(true);
  // Besides paying nothing, the offline check must lower its flag again, which the helper asserts.
  // A flag left up would hold back later checks.
  CheckAwards();
  EXPECT_TRUE(Inbox().empty());
  // No check is started by hand from here on, so the prize can arrive only through the manager's
  // own repeating one.
  Application::SetOffline(false);
  // The repeating check of every ten seconds finds it.
  ASSERT_TRUE(RunUntil([] { return !Inbox().empty(); }, 60 * 15));
  EXPECT_EQ(Inbox(), std::vector<std::string>{"heartlargeprize_disdain"});
}

TEST_F(TeamEventTest, AChoiceIsTrustedForFiveMinutesThenTheBackendSays) {
  Teams().SetTeam(2);
  ASSERT_TRUE(RunUntil([&] { return Statistic(GameData::playfabID, "teamSelectionStat") == 2; }));
  // The pick is recorded separately from the statistic, so each is awaited on its own.
  ASSERT_TRUE(RunUntil([] { return !Picks().empty(); }));
  EXPECT_EQ(Picks().back().teamID, 2);
  // The backend holds another team from here on; the save does not know.
  Console().UpdateStatistics(GameData::playfabID, {{"teamSelectionStat", 3}}, false);
  const auto selected = [] {
    // The value -1 means no answer yet and 0 means an answer of no team, so both kinds of answer
    // end the wait. On a timeout -1 is returned and fails the comparison with the expected team.
    int answered = -1;
    Teams().GetSelectedTeam(Callback<const TeamDefinition*>::Unowned(
        [&answered](const TeamDefinition* team) { answered = team ? team->id : 0; }));
    RunUntil([&] { return answered >= 0; });
    return answered;
  };
  // Four minutes after the choice is inside the five, so the save answers 2 although the backend
  // holds 3. The same read sends 2 to the backend again.
  Clock::Advance(4 * 60);
  EXPECT_EQ(selected(), 2) << "from the save";
  ASSERT_TRUE(RunUntil([&] { return Statistic(GameData::playfabID, "teamSelectionStat") == 2; }))
      << "and reported again";
  // The repeated report has overwritten the 3, so it has to be written once more for the two
  // sources to differ.
  Console().UpdateStatistics(GameData::playfabID, {{"teamSelectionStat", 3}}, false);
  // This makes six minutes since the choice but two since the last read. An answer from the
  // backend shows that reading from the save does not start the five minutes anew.
  Clock::Advance(2 * 60);
  EXPECT_EQ(selected(), 3) << "from the backend";
  EXPECT_EQ(TeamManager::TeamSelectedSaveData().lastTeamSelected, 2) << "the save is left as it was";
}

TEST_F(TeamEventTest, ContributionsShowAtOnceAndReachTheBackendTogether) {
  Teams().SetTeam(1);
  RunUntil([&] { return Statistic(GameData::playfabID, "teamSelectionStat") == 1; });
  auto* screen = UIScreenManager::Instance()->Show<UIHeartEventScreen>(UIHeartEventScreen::ScreenName);
  ASSERT_TRUE(screen);
  // The contributions are added on top of standings already received, so both the team and the
  // first result have to be there before the first one is made.
  ASSERT_TRUE(RunUntil([&] { return screen->teamSelected && screen->leaderboardHelper->lastResultProgressBarData; }));
  const std::string amour = EventTeamConfigScriptableObject::GetTeamForID(1)->GetPlayerIDForEnvironment();
  // Three gifts of 25 make 75, checked first in the shown standings with no frame run in between,
  // then in the team account's total and in the player's own contributions.
  for (int i = 0; i < 3; ++i) screen->UpdateStatFromContribution(25);
  const auto& shown = UIHeartEventScreen::lastResultProgressBarData;
  ASSERT_TRUE(shown);
  EXPECT_EQ(std::ranges::find(shown->entries, amour, &LeaderboardEntry::playerId)->value, 75) << "before it is sent";
  // The first check sends all three as one.
  ASSERT_TRUE(RunUntil([&] { return Statistic(amour, "teamTotals") == 75; }));
  EXPECT_EQ(Statistic(GameData::playfabID, "teamContributions"), 75);
  // This fourth gift falls after the send, so it stays pending: the total holds at 75 after twenty
  // seconds and reaches 75 + 25 = 100 once the screen is removed.
  screen->UpdateStatFromContribution(25);
  Clock::Advance(20);
  Frames::Run(2);
  EXPECT_EQ(Statistic(amour, "teamTotals"), 75) << "within a minute of the last send, it waits";
  screen->Remove();
  ASSERT_TRUE(RunUntil([&] { return Statistic(amour, "teamTotals") == 100; })) << "and goes when the screen does";
}

TEST_F(TeamEventTest, AFirstVisitWithoutATeamGoesThroughThePickAndBack) {
  // The heart screen is asked for, but with no team chosen the team popup becomes the active
  // screen. Choosing there leads back to the heart screen, which must then know the team and have
  // its loading cover down.
  UIScreenManager::Instance()->Show(UIHeartEventScreen::ScreenName);
  ASSERT_TRUE(RunUntil(
      [] { return UIScreenManager::Instance()->GetActiveScreen()->ScreenName() == UITeamSelectPopup::ScreenName; }));
  auto* popup = dynamic_cast<UITeamSelectPopup*>(UIScreenManager::Instance()->GetActiveScreen());
  ASSERT_TRUE(popup);
  popup->SetupTeamSelectScreenFirst();
  popup->SetTeam(3);
  ASSERT_TRUE(RunUntil(
      [] { return UIScreenManager::Instance()->GetActiveScreen()->ScreenName() == UIHeartEventScreen::ScreenName; }));
  auto* screen = dynamic_cast<UIHeartEventScreen*>(UIScreenManager::Instance()->GetActiveScreen());
  ASSERT_TRUE(RunUntil([&] { return screen->teamSelected != nullptr; }));
  EXPECT_EQ(screen->teamSelected->id, 3);
  EXPECT_FALSE(screen->LoadingArea->ActiveSelf());
}

TEST_F(TeamEventTest, AContestThatCannotBeReachedSaysSoRatherThanWaitingOnAndOpensOnceItCanBe) {
  // Reads the message on the loading cover, whose label sits on the same object as the wait
  // component. It works on the cover's state at that moment, so frames have to run before it.
  const auto note = [](UIHeartEventScreen& screen) {
    return screen.LoadingArea->GetComponentInChildren<kit::ServiceWait>()->Object().GetComponent<Label>()->Text();
  };
  Teams().SetTeam(2);
  // The choice must have reached the backend before the connection goes, since the last part of
  // the test asks the backend for the team again.
  ASSERT_TRUE(RunUntil([&] { return Statistic(GameData::playfabID, "teamSelectionStat") == 2; }));
  Application::SetOffline(true);
  auto* screen = UIScreenManager::Instance()->Show<UIHeartEventScreen>(UIHeartEventScreen::ScreenName);
  ASSERT_TRUE(screen);
  Frames::Run(2);
  ASSERT_TRUE(screen->teamSelected) << "the team is the save's";
  EXPECT_TRUE(screen->LoadingArea->ActiveSelf()) << "offline the standings stay behind the cover";
  EXPECT_EQ(note(*screen), Terms::Get("SEASONAL_HEART_EVENT/OFFLINE")) << "at once";
  screen->Remove();
  Frames::Run(30);

  // Online, with a backend that never answers a first visit's question of which team the player is in.
  Application::SetOffline(false);
  // A choice time of zero makes the saved team far older than five minutes, so the screen has to
  // ask the backend instead of showing the team at once as it did above.
  TeamManager::TeamSelectedSaveData().lastTeamSelectedUTCTicks = 0;
  // A silent backend differs from being offline: the request goes out and nothing comes back, so
  // only the passing of time can end the wait. Hence loading is shown first, and the offline text
  // once the patience has run out.
  backend->SetFaults({.silent = true});
  screen = UIScreenManager::Instance()->Show<UIHeartEventScreen>(UIHeartEventScreen::ScreenName);
  ASSERT_TRUE(screen);
  Frames::Run(2);
  EXPECT_EQ(note(*screen), Terms::Get("SEASONAL_HEART_EVENT/LOADING")) << "a wait that may still end";
  Frames::RunFor(kit::ServiceWait::PATIENCE_SECONDS + 1);
  EXPECT_TRUE(screen->LoadingArea->ActiveSelf());
  EXPECT_EQ(note(*screen), Terms::Get("SEASONAL_HEART_EVENT/OFFLINE")) << "no answer came";
  screen->Remove();
  Frames::Run(30);

  // With the faults cleared a newly shown screen must lose its cover, so neither earlier failure
  // may leave anything behind that blocks a later visit.
  backend->SetFaults({});
  screen = UIScreenManager::Instance()->Show<UIHeartEventScreen>(UIHeartEventScreen::ScreenName);
  ASSERT_TRUE(RunUntil([&] { return !screen->LoadingArea->ActiveSelf(); }));
}

TEST_F(TeamEventTest, TeamBarsRankByTotalKeepingTheListOrderOfEqualOnesAndStarTheOwnTeam) {
  // A choice stamped with the current time is answered from the save, which makes team 3 the
  // player's own without asking the backend.
  TeamManager::TeamSelectedSaveData() = {.lastTeamSelected = 3,
                                         .lastTeamSelectedUTCTicks = TeamManager::UtcTicks(Clock::Utc())};
  auto* screen = UIScreenManager::Instance()->Show<UIHeartEventScreen>(UIHeartEventScreen::ScreenName);
  ASSERT_TRUE(screen);
  LeaderboardHelper& helper = *screen->leaderboardHelper;
  // The screen's own reads first, so that they draw nothing over what follows.
  ASSERT_TRUE(RunUntil([&] {
    return helper.lastResultProgressBarData && helper.lastResultPersonalData && !helper.IsRequestInProgress;
  }));
  UILeaderboardHolder& bars = helper.LeaderboardHolders[0];
  const auto account = [](int team) {
    return EventTeamConfigScriptableObject::GetTeamForID(team)->GetPlayerIDForEnvironment();
  };
  auto board = std::make_shared<Leaderboard>();
  // Team 3 leads with 50 of 100 in all, so its bar fills to 0.5; measured against the leader it
  // would be 1. The bars are held in team order, 1, 2, 3, and their sibling indices become 1, 2,
  // 0: team 3 first, then the tied teams as listed.
  board->entries = {{.playerId = account(3), .value = 50},
                    {.playerId = account(1), .value = 25},
                    {.playerId = account(2), .value = 25}};
  helper.UpdateProgressBarLeaderboardEntriesWithResult(board, bars);
  Frames::Run(30);
  std::vector<int> order;
  for (const Ref<TeamProgressBar>& bar : bars.TeamProgressBars) order.push_back(bar->Object().SiblingIndex());
  EXPECT_EQ(order, (std::vector{1, 2, 0})) << "teams 1 and 2 tie and keep their order";
  EXPECT_FLOAT_EQ(bars.TeamProgressBars[2]->ProgressBarImage->Value(), 0.5f);
  EXPECT_TRUE(bars.TeamProgressBars[2]->TeamStar->ActiveSelf());
  EXPECT_FALSE(bars.TeamProgressBars[0]->TeamStar->ActiveSelf());

  UILeaderboardHolder& own = helper.LeaderboardHolders[1];
  // The text is set beforehand so that leaving it alone can be told from writing a rank. Position
  // 0 with value 0 would otherwise read as a first place for someone who gave nothing.
  own.RankText->SetText("4");
  auto nobody = std::make_shared<Leaderboard>();
  nobody->entries = {{.playerId = "someone", .position = 0, .value = 0}};
  helper.UpdatePersonalRankWithResult(nobody, own);
  EXPECT_EQ(own.RankText->Text(), "4") << "a first entry at place 0 with nothing given is no rank";
}

TEST_F(TeamEventTest, EachDaysRewardBringsAMysteryRareBlockDuringTheContest) {
  ScheduleHeartSeason(727);
  const auto now = static_cast<int64_t>(Clock::Utc());
  // A row of chest days only, so that any block comes from the contest.
  DailyRewardConfigItem chest{.amount = 1, .dailyRewardEntity = {"dailyrewardchest"}, .chestEntity = {"ironchest"}};
  DailyRewardManagerData::Instance()->defaultDailyRewardConfig.dailyRewardConfigItems = {chest, chest};
  SaveData::Instance().biomeSaveDatas["desert"].unlockedAmount = 1;
  PFServerTime::SetupServerTime(static_cast<double>(now));
  // The test does not know which rare block will be given, so it adds up the held amounts of all
  // those up to the next biome to unlock and compares the sums before and after collecting.
  const auto rareHeld = [] {
    int64_t held = 0;
    for (const BlockData* block :
         ChestDrops::RareBlocks_UpToBiome(BiomeController::Instance()->GetNextBiomeToUnlock())) {
      held += GameData::GetInventoryCount(*block);
    }
    return held;
  };
  const int64_t before = rareHeld();
  UIDailyRewards::ShowDailyReward(true);
  ASSERT_TRUE(RunUntil([] { return UIScreenManager::Instance()->GetActiveScreen<UIDailyRewards>() != nullptr; }));
  auto* popup = UIScreenManager::Instance()->GetActiveScreen<UIDailyRewards>();
  ASSERT_TRUE(popup->Data().hasReward);
  popup->CollectClicked();
  EXPECT_GE(rareHeld() - before, 10);
}

TEST_F(TeamEventTest, TheHandPickedTeamIsFreeOnceASeason) {
  ScheduleHeartSeason(727);
  // Shows the popup and returns it with its price, read after two frames. The popup stays open, so
  // the caller that needs it gone has to remove it.
  const auto price = [] {
    auto* popup = UIScreenManager::Instance()->Show<UITeamSelectPopup>(UITeamSelectPopup::ScreenName);
    Frames::Run(2);
    const int32_t cost = popup->ItemCostHelper->blockCost;
    return std::pair{popup, cost};
  };
  auto [first, free] = price();
  EXPECT_EQ(free, 0);
  // Taking the free pick uses up the season's offer, so the next popup under run 727 costs 25. Run
  // 728 has the same kind of window and differs by its number, which is enough to make the pick
  // free again.
  first->OnRunicPurchaseSelect();
  Frames::Run(40);
  EXPECT_TRUE(first->TeamManualSelect->ActiveSelf());
  first->Remove();
  Frames::Run(2);
  EXPECT_EQ(price().second, 25) << "the second in the same season";
  ScheduleHeartSeason(728);
  EXPECT_EQ(price().second, 0) << "a new season's first";
  // Nothing has been taken in run 728 yet, so an empty list means that the claim made in run 727
  // was dropped.
  EXPECT_TRUE(SaveData::Instance().teamSelectionPopupRunicPromotionClaimed.empty()) << "the old season's is gone";
}

TEST_F(TeamEventTest, TeamsWaitOutTheFirstHourOfTheDayWhileItIsCounted) {
  const auto now = static_cast<int64_t>(Clock::Utc());
  // Moves to half past midnight UTC of the next day. At 10:00, for example, 36000 seconds of the
  // day are gone, so the step is 86400 - 36000 + 1800 = 52200 seconds, or fourteen and a half
  // hours.
  Clock::Advance(static_cast<double>(86400 - now % 86400 + 1800));
  auto* popup = UIScreenManager::Instance()->Show<UITeamSelectPopup>(UITeamSelectPopup::ScreenName);
  Frames::Run(2);
  EXPECT_TRUE(popup->EventCooldownMode->ActiveSelf());
  EXPECT_FALSE(popup->TeamSelectionMode->ActiveSelf());
  // 1800 + 1790 = 3590 seconds past midnight, ten short of the hour. The next step of 10 reaches
  // 3600, and the frames run after each step let the open popup notice the change.
  Clock::Advance(1790);
  Frames::Run(120);
  EXPECT_TRUE(popup->EventCooldownMode->ActiveSelf()) << "seconds before one o'clock";
  Clock::Advance(10);
  Frames::Run(120);
  EXPECT_FALSE(popup->EventCooldownMode->ActiveSelf());
  EXPECT_TRUE(popup->TeamSelectionMode->ActiveSelf());
}

TEST_F(TeamEventTest, ARandomPickGoesToTheLastTeamAtMostOnceADay) {
  {
    // Team 1 gets 50 and team 3 gets 30, which leaves team 2 last with no total at all. The block
    // closes this handle on the database before the popup is used.
    BackendStore console = Console();
    const auto account = [](int team) {
      return EventTeamConfigScriptableObject::GetTeamForID(team)->teamPlayerIDProduction;
    };
    console.UpdateStatistics(account(1), {{"teamTotals", 50}}, true);
    console.UpdateStatistics(account(3), {{"teamTotals", 30}}, true);
  }
  // A pick, then the popup closing by itself once the roulette has stopped.
  const auto pickAtRandom = [] {
    auto* popup = UIScreenManager::Instance()->Show<UITeamSelectPopup>(UITeamSelectPopup::ScreenName);
    // The reference turns empty once the popup is gone, which the raw pointer cannot show. It is
    // tested before each look at the roulette, and its turning empty marks the end of the pick.
    const Ref<UITeamSelectPopup> open = *popup;
    popup->OnRandomTeamSelection();
    const TeamDefinition* chosen = nullptr;
    RunUntil([&] { return open && (chosen = open->teamRandomHelper->endSelectedTeam) != nullptr; });
    RunUntil([&] { return !open; });
    return chosen;
  };
  const TeamDefinition* first = pickAtRandom();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->id, 2) << "the team without hearts stands last";
  EXPECT_EQ(TeamManager::TeamSelectedSaveData().lastTeamSelected, 2);
  // Within the day the draw is even: over many picks every team comes up.
  std::set<int32_t> drawn;
  // The clock is not moved to another day, so the turn that favours the last team is already
  // spent. With an even draw among three teams, the chance that one is still missing after thirty
  // picks is about 3 × (2/3)^30, or one in 64,000; the loop stops early once all three have come
  // up.
  for (int i = 0; i < 30 && drawn.size() < 3; ++i) {
    const TeamDefinition* next = pickAtRandom();
    ASSERT_TRUE(next);
    drawn.insert(next->id);
  }
  EXPECT_EQ(drawn.size(), 3u);
}

}  // namespace
