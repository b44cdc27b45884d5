/*
 * Exercises the boss rush screen and its failure screen on top of the boss fixture, with a local
 * advert service and, in one test, a backend whose leaderboard answers are held back. An answer's
 * version travels from the backend to the screen, which picks the boss order from it, resets the
 * best time when the version is new and only then offers the start. The tests read the outcome
 * from the screen's widgets, from the save and from the controller's BossRushList. The list
 * matters most while a rush runs, because neither a new visit nor a late answer may replace it.
 */
#include "abilities/status/StatusEffectController.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/bosses/BossScript.h"
#include "chests_bosses/bosses/ui/UIBossRushScreen.h"
#include "economy/EconomyFeature.h"
#include "economy/ads/AdsController.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Paths.h"
#include "engine/core/ScopeGuard.h"
#include "engine/data/Terms.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/GameObject.h"
#include "game/GameBalance.h"
#include "game/RecordsController.h"
#include "save/SaveData.h"
#include "services/ads/LocalAdService.h"
#include "services/backend/LocalBackend.h"
#include "tests/chests_bosses/BossAndMobFixture.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/kit/PriceButton.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

/// A logged-in backend that keeps each leaderboard question until the test answers it.
class HeldLeaderboards : public LocalBackend {
 public:
  explicit HeldLeaderboards(const std::filesystem::path& folder)
      : LocalBackend(folder / "backend.sqlite", folder / "config") {}
  bool IsLoggedIn() const override { return true; }
  // The error callback is dropped and the result callback is only stored, so the screen stays in
  // its waiting state until Answer is called.
  void GetLeaderboardAroundPlayer(const std::string&, int, OnResult<Leaderboard> onResult, OnError) override {
    asked.push_back(std::move(onResult));
  }
  /// Answers every question held so far with one entry of that version.
  void Answer(int version) {
    Leaderboard board{.entries = {{.playerId = "me"}}, .version = version};
    // The held list is emptied before the first callback runs, so a callback that asks again is
    // kept for the next Answer and does not change the vector being walked.
    for (const OnResult<Leaderboard>& answer : std::exchange(asked, {})) answer(board);
  }
  std::vector<OnResult<Leaderboard>> asked;
};

class UIBossRushScreenTest : public BossAndMobFixture {
 protected:
  // The templates, texts and singletons are put in place before any test shows a screen; the frame
  // at the end lets them settle before the body runs.
  void SetUp() override {
    BossAndMobFixture::SetUp();
    UIScreenManager::CreateSingleton();
    UITextInfoModal::RegisterTemplates();
    ChatBoxController::RegisterTemplates();
    RegisterEconomyTemplates();
    Terms::LoadFolder(Paths::Asset("data/text"));
    StatusEffectController::CreateSingleton();
    RunicDust::CreateSingleton();
    AdService::Install(std::make_unique<LocalAdService>());
    AdsController::CreateSingleton();
    // The payload is static and outlives a test, so orders set by one test would otherwise decide
    // the icons of the next.
    BossControllerNew::bossRushPayload.reset();
    Frames::Step();
  }

  static UIBossRushScreen& Open() {
    auto* screen = dynamic_cast<UIBossRushScreen*>(UIScreenManager::Instance()->Show(UIBossRushScreen::ScreenName));
    if (!screen) throw std::runtime_error("no rush screen");
    Frames::RunFor(2);
    return *screen;
  }

  static int IconsShown(const UIBossRushScreen& screen) {
    int shown = 0;
    // An unset icon counts as 0 and is not dereferenced, because && binds tighter than the
    // conditional and stops at the empty reference.
    for (const Ref<Image>& icon : screen.bossIcons) shown += icon && icon->Object().ActiveSelf() ? 1 : 0;
    return shown;
  }
};

TEST_F(UIBossRushScreenTest, ShowsTheOrdersIconsAndTheBestAndLastTimesWhichEveryVisitKeeps) {
  // Records hold milliseconds: 83450 is 1 min 23 s and 450 ms, and 95001 is 1 min 35 s and 1 ms,
  // which is written with two digits as 01.
  RecordsController::SetRecord(Record::BossRushElapsedTimeBest, int32_t{83450});
  RecordsController::SetRecord(Record::BossRushElapsedTime, int32_t{95001});
  for (int visit = 0; visit < 2; ++visit) {
    UIBossRushScreen& screen = Open();
    // No leaderboard answer picks an order here, so the screen is expected to show order 0.
    EXPECT_EQ(IconsShown(screen), static_cast<int>(Bosses().GetBossTypesForBossRush(0).size()));
    EXPECT_EQ(screen.bestTimeText->Text(), "01:23<size=50%>450<size=100%>");
    EXPECT_EQ(screen.previousTimeText->Text(), "01:35<size=50%>01<size=100%>");
    EXPECT_FALSE(screen.notReadyButton->ActiveSelf());
    EXPECT_TRUE(screen.startButton->ActiveSelf());
    screen.Remove();
    Frames::Step();
  }
  EXPECT_EQ(RecordsController::GetIntRecord(Record::BossRushElapsedTimeBest), 83450) << "a failed read resets nothing";
}

// The figures of a row stand alike: each keeps its shape, and its longer side is as long as every other's, however much
// room its picture leaves round it or however many pixels it is drawn in.
TEST_F(UIBossRushScreenTest, EveryBossIconShowsItsFigureAtOneSize) {
  UIBossRushScreen& screen = Open();
  std::vector<float> longest;
  for (const Ref<Image>& icon : screen.bossIcons) {
    if (!icon || !icon->Object().ActiveSelf() || !icon->GetSprite()) continue;
    const Vec2 shown = RectOf(icon->Object()).Size(), art = icon->GetSprite()->Size();
    // Equal scale on both axes means an undistorted figure: art of 200 by 100 shown at 100 by 50
    // gives 0.5 twice.
    EXPECT_NEAR(shown.x / art.x, shown.y / art.y, 0.01f);
    longest.push_back(std::max(shown.x, shown.y));
  }
  // Icons without a boss or a sprite were skipped above, so this keeps the comparison from passing
  // on an empty row, and it makes front() valid.
  ASSERT_GE(longest.size(), 3u);
  for (const float side : longest) EXPECT_NEAR(side, longest.front(), 0.5f);
}

TEST_F(UIBossRushScreenTest, ANewLeaderboardVersionStartsTheBestTimeOverOnceAndAnAnswerDuringARushLeavesItsList) {
  RecordsController::SetRecord(Record::BossRushElapsedTimeBest, int32_t{70000});
  UIBossRushScreen& screen = Open();
  // Version 23 differs from the one in the save, so the best time goes to 0 and 23 is stored. The
  // second call below finds 23 already there and leaves the new 65000 alone.
  screen.updateBestTimes(23, true);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::BossRushElapsedTimeBest), 0);
  EXPECT_EQ(SaveData::Instance().bossRushBestTimeLeaderboardId, 23);
  RecordsController::SetRecord(Record::BossRushElapsedTimeBest, int32_t{65000});
  screen.updateBestTimes(23, true);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::BossRushElapsedTimeBest), 65000);

  // A rush runs when an answer still comes in: the rush keeps its own list.
  screen.StartBossRush();
  Frames::Step();
  ASSERT_TRUE(Bosses().isBossRush);
  // Taken by value, since a reference would follow whatever the screen does to the list and the
  // comparison would prove nothing.
  const std::vector<BossType> running = Bosses().BossRushList;
  Open().SetupBossIcons(7);
  EXPECT_EQ(Bosses().BossRushList, running);
}

// The order is the leaderboard's version modulo ten, and the screen waits for the answer before it offers a start; an
// answer that comes after the screen closed touches nothing.
TEST_F(UIBossRushScreenTest, TheLeaderboardsVersionPicksTheOrderAndALateAnswerForAClosedScreenIsDropped) {
  auto owned = std::make_unique<HeldLeaderboards>(folder.Path());
  // Ownership moves to Backend on the next line; this reference stays usable until the guard
  // uninstalls the backend at the end of the test.
  HeldLeaderboards& backend = *owned;
  Backend::Install(std::move(owned));
  // A failed ASSERT leaves the body at once, and the guard takes the backend down on that path
  // too.
  const ScopeGuard uninstall([] { Backend::Install(nullptr); });
  BossRushPayload orders;
  // Version 23 gives 23 % 10 = 3, the order with two bosses, hence the two icons expected below.
  // Version 47 gives 7, so a late answer that was heeded would swap in a different list.
  orders.bossOrder = {{.orderId = 3, .bossList = {"Sono", "GORG"}}, {.orderId = 7, .bossList = {"Paper"}}};
  BossControllerNew::bossRushPayload = orders;
  RecordsController::SetRecord(Record::BossRushElapsedTimeBest, int32_t{70000});

  UIBossRushScreen& screen = Open();
  ASSERT_EQ(backend.asked.size(), 1u);
  EXPECT_TRUE(screen.notReadyButton->ActiveSelf()) << "no start before the answer";
  EXPECT_FALSE(screen.startButton->ActiveSelf());
  backend.Answer(23);
  Frames::RunFor(2);
  EXPECT_EQ(screen.bossOrderId, 3);
  EXPECT_EQ(IconsShown(screen), 2);
  EXPECT_FALSE(screen.notReadyButton->ActiveSelf());
  EXPECT_TRUE(screen.startButton->ActiveSelf());
  EXPECT_EQ(RecordsController::GetIntRecord(Record::BossRushElapsedTimeBest), 0) << "a new board's season";

  // Opened again, closed before the answer, and a rush started meanwhile: the late answer changes nothing.
  RecordsController::SetRecord(Record::BossRushElapsedTimeBest, int32_t{65000});
  Open().Remove();
  Frames::Step();
  // Started on the controller, because the screen is already closed and must play no part in what
  // follows.
  Bosses().StartBossRush(3, false);
  ASSERT_TRUE(Bosses().isBossRush);
  const std::vector<BossType> running = Bosses().BossRushList;
  // If this answer were heeded it would replace the running list, zero the best time of 65000 and
  // store 47 as the version; the checks below watch one of these each.
  backend.Answer(47);
  Frames::Step();
  EXPECT_EQ(Bosses().BossRushList, running);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::BossRushElapsedTimeBest), 65000);
  EXPECT_EQ(SaveData::Instance().bossRushBestTimeLeaderboardId, 23);
}

TEST_F(UIBossRushScreenTest, RunicDustOrAnAdvertEndTheCooldownAndTooLittleDustSaysSo) {
  SaveData::Instance().bossRushTimer = 900;
  UIBossRushScreen& screen = Open();
  EXPECT_EQ(screen.timerText->Text(), "00:15:00");
  EXPECT_EQ(screen.runicCostText->Text(), "10") << "the skip says its price on itself";
  auto& skip = *screen.runicCostText->Object().GetComponentInParent<kit::PriceButton>();
  EXPECT_EQ(skip.Object().Name(), "BossRushSkipRunic");
  RunicDust::SetBalance(3);
  Frames::Step();
  EXPECT_FALSE(skip.IsAffordable()) << "too little dust looks it";
  // Called directly, past the button's greyed look, to show that the method itself checks the
  // balance: with 3 dust against a price of 10, neither the timer nor the dust moves.
  screen.ResetRunic();
  EXPECT_EQ(SaveData::Instance().bossRushTimer, 900) << "too little dust";
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 3);
  // Exactly the price, so the skip must be affordable at equality and leave a balance of 0.
  RunicDust::SetBalance(GameBalance::gameBalance().bossRushRunicCost);
  Frames::Step();
  EXPECT_TRUE(skip.IsAffordable());
  screen.ResetRunic();
  EXPECT_EQ(SaveData::Instance().bossRushTimer, 0);
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 0);

  SaveData::Instance().bossRushTimer = 900;
  screen.OnAdButtonClick();
  // One second past the advert's length, so that it has ended and its reward has reached the
  // timer.
  Frames::RunFor(LocalAdService::Length + 1);
  EXPECT_EQ(SaveData::Instance().bossRushTimer, 0);
  // An advert that left its click block behind would leave the whole interface dead to taps.
  EXPECT_EQ(UIScreenManager::Instance()->ClickBlockSourceCount(), 0);
}

TEST_F(UIBossRushScreenTest, TheFailureScreenContinuesTheLostRushAfterAnAdvert) {
  Bosses().StartBossRush(0, false);
  // Copied before the fight ends, so that the continued rush can be compared with the boss that
  // was lost to.
  const BossType lost = Bosses().BossRushList.front();
  Frames::RunFor(0.5);
  // The current boss is dereferenced unchecked, so the half second before this must have brought
  // the fight up.
  BossScript& fight = *Bosses().GetCurrentBoss();
  fight.EndBossFailure();
  fight.CleanUpBoss();
  Frames::RunFor(2);
  ASSERT_FALSE(Bosses().isBossRush);
  auto* failure =
      dynamic_cast<UIBossRushFailureScreen*>(UIScreenManager::Instance()->Show(UIBossRushFailureScreen::ScreenName));
  ASSERT_TRUE(failure);
  failure->ShowAd();
  Frames::RunFor(LocalAdService::Length + 1);
  EXPECT_TRUE(Bosses().isBossRush);
  // A fresh start of order 0 would put the same boss first, so this flag is what tells a continued
  // rush from a new one.
  EXPECT_TRUE(Bosses().bossRushContinue);
  EXPECT_EQ(Bosses().BossRushList.front(), lost);
  EXPECT_TRUE(Bosses().BossActive());
}

}  // namespace
