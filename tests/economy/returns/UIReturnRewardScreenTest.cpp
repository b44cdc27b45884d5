#include <gtest/gtest.h>

#include <functional>

#include "economy/EconomyFeature.h"
#include "economy/ads/AdsController.h"
#include "economy/boost/BoostController.h"
#include "economy/returns/ui/UIReturnRewardScreen.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Label.h"
#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/scene/Resources.h"
#include "game/GameData.h"
#include "save/SaveData.h"
#include "services/ads/LocalAdService.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "tests/support/Screens.h"
#include "ui/ScreenTemplates.h"
#include "ui/kit/Framed.h"
#include "ui/legacy/mainGUI.h"

namespace {

constexpr double NOW = 1'800'000'000;
constexpr double PPS = 10;
constexpr double AWAY = 1000;

/// A player who comes back after 1000 s at 10 picks a second, to the real screens and the local adverts.
class ReturnRewardTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareScreens(NOW);
    RegisterEconomyTemplates();
    AdService::Install(std::make_unique<LocalAdService>());
    GameData::Instance()->SetRawPPS(PPS);
    GameData::Instance()->HandleIdleTime(Clock::UnbiasedUtc() - AWAY, nullptr);
    Frames::Step();
  }

  static UIReturnRewardScreen* Screen() { return UIReturnRewardScreen::Instance(); }
  static double Picks() { return SaveData::Instance().currentPicks; }

  TemporaryDataDirectory folder;
};

TEST_F(ReturnRewardTest, OffersTheAmountFixedWhenItOpenedAndPaysItOnceHoweverItIsClosed) {
  struct Case {
    const char* way;
    std::function<void()> close;
  };
  const Case cases[] = {
      {"collect, tapped twice", [] { Screen()->Collect(), Screen() ? Screen()->Collect() : void(); }},
      {"close button", [] { Screen()->Remove(); }},
      {"back key", [] { UIScreenManager::Instance()->OnBackButton(); }},
      {"forced shut", [] { UIReturnRewardScreen::ForceClose(), UIReturnRewardScreen::ForceClose(); }},
      {"screens cleared", [] { UIScreenManager::Instance()->DestroyAllScreens(); }},
  };
  UIReturnRewardScreen::ForceClose();  // the fixture's own absence
  Frames::Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    SaveData::Instance().currentPicks = 0;
    GameData::Instance()->SetRawPPS(PPS);
    UIReturnRewardScreen::CreateReward(static_cast<int32_t>(AWAY), nullptr);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(UIReturnRewardScreen::RewardGUIActive);
    EXPECT_TRUE(mainGUI::GetGUIState(mainGUI::GUIState::IdleReward));
    EXPECT_EQ(Screen()->Picks(), PPS * AWAY);
    GameData::Instance()->SetRawPPS(PPS * 100);  // income that rose while the screen stood changes nothing
    c.close();
    Frames::Run(60);
    EXPECT_EQ(Picks(), PPS * AWAY);
    EXPECT_FALSE(UIReturnRewardScreen::RewardGUIActive);
    EXPECT_FALSE(mainGUI::GetGUIState(mainGUI::GUIState::IdleReward));
    EXPECT_TRUE(mainGUI::IsGUIinteractable());
    EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen(UIReturnRewardScreen::ScreenName), nullptr);
  }
}

// The note states the rate the time away paid on average, and only when a boost ran out while the player was away,
// not when none ran or one ran the whole time. Beside it stands the rate earned now, which is the header's once the
// boost is gone from it, not the boosted rate the player left with.
TEST_F(ReturnRewardTest, SaysWhatTheTimeAwayPaidWhenABoostRanOutBesideTheRateEarnedNow) {
  UIReturnRewardScreen::ForceClose();  // the fixture's own absence
  Frames::Step();
  struct Case {
    const char* what;
    int32_t boostLeft;  // seconds of the advert boost when the player left
    double paid;
    const char* note;  // none when no note shows
  };
  const Case cases[] = {
      {"no boost", 0, PPS * AWAY, nullptr},
      {"a boost that ran out before the player came back", static_cast<int32_t>(AWAY / 2), PPS * AWAY * 1.5,
       "paid 15 pps on average (10 now)"},
      {"a boost that ran the whole time", static_cast<int32_t>(AWAY * 2), PPS * AWAY * 2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData::Instance().boostSecondsRemaining = c.boostLeft;
    BoostController::UpdateTimerFromResume(Clock::UnbiasedUtc() - AWAY);
    GameData::Instance()->SetRawPPS(PPS);
    // The header still reads the rate the player left with when the offer is made ...
    GameData::Instance()->picksPS = c.boostLeft > 0 ? PPS * 2 : PPS;
    UIReturnRewardScreen::CreateReward(static_cast<int32_t>(AWAY), nullptr);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Screen()->Picks(), c.paid);
    // ... and drops to the rate earned now as the boosts that ran out are taken off it.
    GameData::Instance()->picksPS = SaveData::Instance().boostSecondsRemaining > 0 ? PPS * 2 : PPS;
    GameData::Instance()->PPSChangeEvent();
    const Label* note = nullptr;
    for (Label* label : Screen()->Object().GetComponentsInChildren<Label>(true)) {
      if (label->Object().Name() == "RateWithoutBoosts") note = label;
    }
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Object().ActiveInHierarchy(), c.note != nullptr);
    if (c.note) EXPECT_NE(note->Text().find(c.note), std::string::npos) << note->Text();
    UIReturnRewardScreen::ForceClose();
    Frames::Run(30);
  }
  SaveData::Instance().boostSecondsRemaining = 0;
}

TEST_F(ReturnRewardTest, LongAbsencesOpenTheScreenInsteadOfPaying) {
  ASSERT_NE(Screen(), nullptr);
  EXPECT_EQ(Picks(), 0);
  EXPECT_EQ(Screen()->SecondsAway(), AWAY);
  EXPECT_EQ(Screen()->Picks(), PPS * AWAY);
}

TEST_F(ReturnRewardTest, ASecondAbsencePaysTheFirstBeforeOfferingItsOwn) {
  UIReturnRewardScreen::CreateReward(2000, nullptr);
  Frames::Step();
  EXPECT_EQ(Picks(), PPS * AWAY);
  ASSERT_NE(Screen(), nullptr);
  EXPECT_EQ(Screen()->Picks(), PPS * 2000);
}

TEST_F(ReturnRewardTest, AWatchedAdvertDoublesThePayoutOnceAndLiftsTheClickBlock) {
  Screen()->WatchAdToDouble();
  Screen()->WatchAdToDouble();
  Screen()->Collect();  // a tap that slipped through while the advert was on its way
  EXPECT_TRUE(UIScreenManager::Instance()->ClickBlockerActive());
  Frames::RunFor(LocalAdService::Length + 1);
  EXPECT_EQ(Picks(), 2 * PPS * AWAY);
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_FALSE(UIScreenManager::Instance()->ClickBlockerActive());
}

TEST_F(ReturnRewardTest, AnAdvertClosedEarlyPaysNothingAndLeavesTheOfferStanding) {
  Screen()->WatchAdToDouble();
  Frames::Run(30);
  AdsController::Instance()->CloseEarly();
  Frames::Run(10);
  EXPECT_EQ(Picks(), 0);
  ASSERT_NE(Screen(), nullptr);
  EXPECT_FALSE(UIScreenManager::Instance()->ClickBlockerActive());
  Screen()->Collect();
  EXPECT_EQ(Picks(), PPS * AWAY);
}

TEST_F(ReturnRewardTest, GoingAwayDuringTheAdvertPaysTheUndoubledOfferAndTheAdvertAddsNothing) {
  Screen()->WatchAdToDouble();
  Frames::Run(10);
  UIReturnRewardScreen::ForceClose();
  EXPECT_EQ(Picks(), PPS * AWAY);
  Frames::RunFor(LocalAdService::Length + 1);
  EXPECT_EQ(Picks(), PPS * AWAY);
  EXPECT_FALSE(UIScreenManager::Instance()->ClickBlockerActive());
}

TEST_F(ReturnRewardTest, WaitsBehindAPopupAlreadyUpWithTheAmountFixedOnReturnOrIsPaidIfTheGameLeavesFirst) {
  UIReturnRewardScreen::ForceClose();  // the fixture's own absence
  Frames::Step();
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + "InFront", [](GameObject& root) {
    kit::Popup<UIScreen>(root, kit::Literal("In front")).isModal = true;
  });
  for (const bool leaves : {false, true}) {
    SCOPED_TRACE(leaves ? "the game leaves while it waits" : "the popup in front closes");
    SaveData::Instance().currentPicks = 0;
    GameData::Instance()->SetRawPPS(PPS);
    UIScreen* front = UIScreenManager::Instance()->Show("InFront");
    ASSERT_NE(front, nullptr);
    UIReturnRewardScreen::CreateReward(static_cast<int32_t>(AWAY), nullptr);
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_FALSE(UIReturnRewardScreen::RewardGUIActive);
    GameData::Instance()->SetRawPPS(PPS * 100);  // income that rose while it waited changes nothing
    if (leaves) UIReturnRewardScreen::ForceClose();
    front->Remove();
    Frames::Run(60);
    if (leaves) {
      EXPECT_EQ(Screen(), nullptr);
    } else {
      ASSERT_NE(Screen(), nullptr);
      EXPECT_EQ(Screen()->Picks(), PPS * AWAY);
      Screen()->Collect();
      Frames::Run(60);
    }
    EXPECT_EQ(Picks(), PPS * AWAY);
    EXPECT_FALSE(UIReturnRewardScreen::RewardGUIActive);
    EXPECT_TRUE(mainGUI::IsGUIinteractable());
  }
}

}  // namespace
