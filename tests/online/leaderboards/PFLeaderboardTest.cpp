/*
 * Runs the game on the local backend and checks the places, scores and ranks its screens show. A
 * second BackendStore on the same file plays the rest of the world: it adds rivals and changes
 * statistics behind the game's back, while the game reads through its own backend. Answers arrive
 * over later frames, so the tests wait for what the screen shows, and the virtual clock carries
 * them past the times for which a read is kept.
 */
#include <gtest/gtest.h>

#include "chests_bosses/bosses/BossControllerNew.h"
#include "engine/canvas/Label.h"
#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/RecordsController.h"
#include "game/items/GearItem.h"
#include "game/items/PPSItemManager.h"
#include "game/ui/UIGearInfoPopup.h"
#include "online/leaderboards/LeaderboardHelper.h"
#include "online/leaderboards/PFLeaderboard.h"
#include "online/leaderboards/ui/UILeaderboardScreen.h"
#include "save/SaveClock.h"
#include "save/SaveData.h"
#include "services/backend/BackendStore.h"
#include "tests/online/GameOnBackend.h"
#include "tests/support/Frames.h"
#include "ui/UIScreenManager.h"
#include "ui/UITabbedWindow.h"
#include "ui/kit/Bar.h"
#include "ui/kit/IconCell.h"

namespace {

class PFLeaderboardTest : public GameOnBackend {
 protected:
  void SetUp() override {
    GameOnBackend::SetUp();
    Launch();
    ASSERT_TRUE(RunUntilMainScene());
    // The tests file statistics under GameData::playfabID, so the login has to be through before
    // they begin.
    ASSERT_TRUE(RunUntil([] { return Backend::Get().IsLoggedIn(); }));
  }

  // Turns the callback into a return value by running frames until the answer is in, whether it
  // comes from the cache or the backend. Without an answer in time the result stays empty, which
  // the first assertion on it catches.
  PFLeaderboard::Result Cached(int entries, bool force = false) {
    PFLeaderboard::Result result;
    bool answered = false;
    PFLeaderboard::GetCachedLeaderboardAroundPlayer("bossWins", entries,
                                                    Callback<PFLeaderboard::Result>::Unowned([&](auto r) {
                                                      result = r;
                                                      answered = true;
                                                    }),
                                                    force);
    RunUntil([&] { return answered; });
    return result;
  }
};

TEST_F(PFLeaderboardTest, TheReadAroundThePlayerIsCachedForFiveMinutesUnlessMoreOrAFreshOneIsAsked) {
  // The statistic stays at 4 for the whole test, so two results that differ come from different
  // reads, not from a changed value.
  BackendStore(folder.Path() / "backend.sqlite").UpdateStatistics(GameData::playfabID, {{"bossWins", 4}}, false);
  const auto first = Cached(1);
  ASSERT_TRUE(first);
  ASSERT_EQ(first->entries.size(), 1u);
  EXPECT_EQ(first->entries[0].value, 4);

  Clock::Advance(300);
  EXPECT_EQ(Cached(1), first) << "300 s after the read it still holds";
  // This makes 301 s since the first read: the limit itself still counts as fresh, and the next
  // second does not.
  Clock::Advance(1);
  const auto second = Cached(1);
  EXPECT_NE(second, first);
  EXPECT_NE(Cached(3), second) << "more entries than were asked for go to the backend";
  // Whichever read answers here, the forced one after it must not hand back the same result.
  const auto third = Cached(1);
  EXPECT_NE(Cached(1, true), third);
}

TEST(LeaderboardShares, AreEachValuesPartOfTheSumAndNothingWhenTheSumIsZero) {
  // 3 of a sum of 4 is 0.75 and 1 of 4 is 0.25. Both are exact as floats, so plain equality works.
  // For a zero sum a bare division would give NaN, which equals nothing, not even itself.
  EXPECT_EQ(PFLeaderboard::Shares({3, 1}), (std::vector<float>{0.75f, 0.25f}));
  EXPECT_EQ(PFLeaderboard::Shares({0, 0, 0}), (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(PFLeaderboard::Shares({}), std::vector<float>{});
}

TEST_F(PFLeaderboardTest, TheScreenShowsTheTopOfABoardWithBarsThatStayEmptyForAllZeroValues) {
  BackendStore console(folder.Path() / "backend.sqlite");
  // A stored value of 0 still puts the player on the board, so the first row shows and only its
  // bar stays empty.
  console.UpdateStatistics(GameData::playfabID, {{"totalChests", 0}}, false);
  auto* screen = UIScreenManager::Instance()->Show<UILeaderboardScreen>(UILeaderboardScreen::ScreenName);
  ASSERT_TRUE(screen);
  const auto& board = *std::ranges::find(screen->boards, "totalChests", &UILeaderboardScreen::Board::statistic);
  ASSERT_TRUE(RunUntil([&] { return board.rows[0]->Object().ActiveSelf(); }));
  EXPECT_EQ(board.rows[0]->Value(), 0) << "no share of a zero total";
  // The player is the only entry, so the second row has nobody to show.
  EXPECT_FALSE(board.rows[1]->Object().ActiveSelf());
  // First with nothing yet, the player's own line agrees with the bar that reads "#1 You 0".
  Frames::RunFor(1);
  EXPECT_EQ(board.place->Text() + " " + board.score->Text(), "1 0");
}

// The screen sends the player's own records before it reads the boards, so that they stand where Statistics does
// although the routine push was not due.
TEST_F(PFLeaderboardTest, EachBoardOnTheScreenShowsThePlayersOwnRecordsAndPlaceAndKeepsThemFreshWhileItIsUp) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  SaveData::Instance().statsPushed = SaveClock::GameUnixTime();
  BackendStore console(folder.Path() / "backend.sqlite");
  const std::string rival = console.LoginWithCustomId("rival", true).playerId;
  // The rival leads in chests with 9 to 3 but trails in prestige with 2 to 5 and in blocks with
  // 500 to 20924. The player's place and score therefore differ from board to board, and a line
  // drawn from another board's read would show.
  console.UpdateStatistics(rival, {{"totalChests", 9}, {"currentPrestige", 2}, {"totalBlocksBroken", 500}}, false);
  RecordsController::SetRecord(Record::ChestsOpened, 3);
  RecordsController::SetRecord(Record::LifetimeBlocksBroken, 20924.0);
  SaveData::Instance().prestigeLevel = 5;
  auto* screen = UIScreenManager::Instance()->Show<UILeaderboardScreen>(UILeaderboardScreen::ScreenName);
  ASSERT_TRUE(screen);
  const auto board = [&](const char* statistic) -> const UILeaderboardScreen::Board& {
    return *std::ranges::find(screen->boards, statistic, &UILeaderboardScreen::Board::statistic);
  };
  // The place and the score, as one text.
  const auto own = [&](const char* statistic) {
    return board(statistic).place->Text() + " " + board(statistic).score->Text();
  };
  // The top of a board also draws the player's line, so "2 3" can show while the screen's reads of the player's own
  // place are still being sent, one a frame: the backend changes only once every read has been sent.
  ASSERT_TRUE(RunUntil([&] { return own("totalChests") == "2 3" && screen->ownPlaces->CurrentQueue.empty(); }))
      << own("totalChests");
  EXPECT_EQ(own("currentPrestige"), "1 5") << "each board from its own read";
  EXPECT_EQ(own("totalBlocksBroken"), "1 20924") << "a whole number, as the record is";
  // The player's line names what its number counts, in the board's own words.
  struct Line {
    const char* statistic;
    const char* reads;
  };
  for (const Line& line :
       {Line{"currentPrestige", "Your place 1 Level 5"}, Line{"totalBlocksBroken", "Your place 1 Blocks 20924"},
        Line{"totalChests", "Your place 2 Chests 3"}}) {
    // Joins every label beside the place in the order of the hierarchy, so a missing, extra or
    // misplaced word fails as well as a wrong number.
    std::string reads;
    for (const Label* label : board(line.statistic).place->Object().Parent()->GetComponentsInChildren<Label>()) {
      reads += (reads.empty() ? "" : " ") + label->Text();
    }
    EXPECT_EQ(reads, line.reads);
  }

  // 12 passes the rival's 9, so the next read changes both place and score, from "2 3" to "1 12".
  console.UpdateStatistics(GameData::playfabID, {{"totalChests", 12}}, false);
  Frames::RunFor(30);
  EXPECT_EQ(own("totalChests"), "2 3") << "read once a minute, not every frame";
  // Together with the 30 s before, this is 61 s, just past the minute after which the screen reads
  // again.
  Frames::RunFor(31);
  EXPECT_TRUE(RunUntil([&] { return own("totalChests") == "1 12"; })) << own("totalChests");
}

// A screen with a page and two of the player's own places: a refresh within 30 s draws each from its own last read,
// and a read on another screen in between does not stand for this one's.
TEST_F(PFLeaderboardTest, EachLeaderboardOfAScreenKeepsItsOwnLastReadAndEachScreenItsOwnClock) {
  // The game's own push of its records stays away.
  SaveData::Instance().statsPushed = SaveClock::GameUnixTime();
  BackendStore console(folder.Path() / "backend.sqlite");
  console.UpdateStatistics(GameData::playfabID, {{"totalChests", 3}, {"currentPrestige", 5}}, false);
  // Builds a holder whose value goes to a new label under the given root, so that the test can
  // read what the helper wrote.
  const auto place = [](GameObject& root, const std::string& statistic, LeaderboardRequestType type) {
    return UILeaderboardHolder{.LeaderboardID = statistic,
                               .LeaderboardRequestType = type,
                               .ValueText = GameObject::Create(statistic, &root).AddComponent<Label>()};
  };
  GameObject& first = GameObject::Create("FirstScreen");
  auto& helper = first.AddComponent<LeaderboardHelper>();
  // The first two holders share a statistic and differ only in the kind of request, so a last read
  // kept by statistic alone would mix them up.
  helper.LeaderboardHolders = {place(first, "totalChests", LeaderboardRequestType::GetLeaderboard),
                               place(first, "totalChests", LeaderboardRequestType::GetLeaderboardAroundPlayer),
                               place(first, "currentPrestige", LeaderboardRequestType::GetLeaderboardAroundPlayer)};
  const auto values = [&] {
    return helper.LeaderboardHolders[1].ValueText->Text() + " " + helper.LeaderboardHolders[2].ValueText->Text();
  };
  // Waits for the requests to end as well as for the texts: a read still under way could otherwise
  // pick up the 12 written next and spoil the check that follows.
  ASSERT_TRUE(RunUntil([&] { return values() == "3 5" && !helper.IsRequestInProgress; })) << values();

  console.UpdateStatistics(GameData::playfabID, {{"totalChests", 12}}, false);
  helper.UpdateStats();
  Frames::Run(2);
  EXPECT_EQ(values(), "3 5") << "too soon to read again, and each board from its own read";

  // Another screen reads 50 s in; this one's read at a minute still goes to the backend.
  Frames::RunFor(50);
  GameObject& second = GameObject::Create("SecondScreen");
  // This screen's read already finds the 12. If both screens shared one clock, it would put off
  // the first screen's next read, which falls due 11 s later.
  second.AddComponent<LeaderboardHelper>().LeaderboardHolders = {
      place(second, "totalChests", LeaderboardRequestType::GetLeaderboardAroundPlayer)};
  Frames::RunFor(11);
  // Counts its own frames because RunUntil goes on for 3000 or more, in which a read that came far
  // too late would still pass. Waiting for the worker after each step keeps a slow machine from
  // using up the 60.
  for (int frame = 0; frame < 60 && values() != "12 5"; ++frame) {
    Frames::Step();
    Backend::Get().WaitForWork();
  }
  EXPECT_EQ(values(), "12 5");
  // The test made both objects itself, so it removes them while the backend they read from is
  // still installed.
  Destroy(first);
  Destroy(second);
}

TEST_F(PFLeaderboardTest, ABossTrophysPopupShowsThePlayersRankAmongTheBosssSlayers) {
  Terms::LoadFolder(Paths::Asset("data/text"));
  BackendStore console(folder.Path() / "backend.sqlite");
  const std::string rival = console.LoginWithCustomId("rival", true).playerId;
  console.UpdateStatistics(rival, {{"totalMoleBossKills", 9}}, false);
  console.UpdateStatistics(GameData::playfabID, {{"totalMoleBossKills", 3}}, false);
  PPSItemModel* mole = nullptr;
  for (PPSItemModel* model : PPSItemManager::Instance()->bossRankItems) {
    if (model->ppsItem->bossRankType == "BoleMole") mole = model;
  }
  ASSERT_NE(mole, nullptr);
  auto* popup = UIScreenManager::Instance()->Show<UIGearInfoPopup>(UIGearInfoPopup::ScreenName);
  ASSERT_TRUE(popup);
  Label* rank = nullptr;
  for (Label* label : popup->Object().GetComponentsInChildren<Label>(true)) {
    if (label->Object().Name() == "LeaderboardRank") rank = label;
  }
  ASSERT_NE(rank, nullptr);
  popup->SetGearItem(GearItem(ItemType::Boss, mole));
  // No frame has run since the item was set, so this sees the popup as it opens, before any rank
  // could be drawn.
  EXPECT_FALSE(rank->Object().ActiveSelf()) << "no rank until the backend answers";
  ASSERT_TRUE(RunUntil([&] { return rank->Object().ActiveSelf(); }));
  // The rival's 9 kills against the player's 3 make the rank 2. Only that part is looked for, as
  // the label may hold other words around it.
  EXPECT_NE(rank->Text().find("#2"), std::string::npos) << rank->Text();
}

TEST_F(PFLeaderboardTest, ABossIconInTheItemsShowsThePlayersRankInItsCorner) {
  BackendStore console(folder.Path() / "backend.sqlite");
  const std::string rival = console.LoginWithCustomId("rival", true).playerId;
  console.UpdateStatistics(rival, {{"totalMoleBossKills", 9}}, false);
  console.UpdateStatistics(GameData::playfabID, {{"totalMoleBossKills", 3}}, false);
  std::string moleItem;
  for (PPSItemModel* model : PPSItemManager::Instance()->bossRankItems) {
    if (model->ppsItem->bossRankType == "BoleMole") moleItem = model->ppsItem->id;
  }
  ASSERT_FALSE(moleItem.empty());
  // The trophy shows once the mole was beaten.
  RecordsController::AddToRecord(BossControllerNew::GetBossData(BossType::BoleMole)->BossRecord, int32_t{3});
  UIScreen* menu = UIScreenManager::Instance()->Show("InventoryMenu");
  ASSERT_TRUE(menu);
  menu->Object().GetComponentInChildren<UITabbedWindow>(true)->ShowTabIndex(2);
  // Searches afresh on each call, since the icon may not exist yet or may be replaced between
  // frames. A doomed icon can still carry the same name and is passed over. The return type is
  // spelled out because a pointer and nullptr would not deduce to one type.
  const auto cell = [&]() -> kit::IconCell* {
    for (kit::IconCell* each : menu->Object().GetComponentsInChildren<kit::IconCell>(true)) {
      if (each->Object().Name() == "GearItem-" + moleItem && !each->Object().IsDoomed()) return each;
    }
    return nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return cell() && cell()->Count().Text() == "#2"; }))
      << (cell() ? cell()->Count().Text() : "no icon for the mole's trophy");
}

}  // namespace
