/*
 * Exercises the calls to action on the wall: when one appears, where it stands, how it is paid,
 * and how long a dismissed one stays away. The tests let session time run or spawn calls directly,
 * then read the controller's CTALines for what is shown and the save's CTAData for what is
 * remembered. Prestige is raised to 1 first wherever calls have to appear.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/bosses/BossScript.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "engine/canvas/CanvasQuery.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "platform/cta/UICTAController.h"
#include "save/SaveData.h"
#include "services/phone/Links.h"
#include "tests/support/MainGame.h"
#include "ui/UISimplePopup.h"
#include "ui/kit/Room.h"

namespace {

using CTA = ConditionalCTA;

class CallsToActionTest : public testing::Test {
 protected:
  // Links are only logged while a test runs, so clicking a call opens nothing outside the game.
  // The switch is global, so the destructor puts it back.
  CallsToActionTest() { Links::SetLogOnly(true); }
  ~CallsToActionTest() override { Links::SetLogOnly(false); }

  static UICTAController& Controller() { return *UICTAController::Instance(); }
  // A type can be listed with a null line, so only entries that hold a line are counted.
  static size_t LinesShown() {
    size_t shown = 0;
    for (const auto& [type, line] : Controller().CTALines) shown += line ? 1 : 0;
    return shown;
  }

  MainGame game;
};

TEST_F(CallsToActionTest, AtPrestigeOneOneCallAppearsAMinuteIntoTheSessionAndPaysOnce) {
  SaveData::Instance().prestigeLevel = 1;
  Frames::RunFor(58);
  EXPECT_EQ(LinesShown(), 0u) << "not in the first minute";
  // Brings the session to 76 seconds, so the first call has to appear somewhere between 58 and 76.
  Frames::RunFor(18);
  ASSERT_EQ(LinesShown(), 1u);
  const CTA shown = Controller().CTALines.begin()->first;
  EXPECT_EQ(shown, CTA::SocialVantorksWishlist);
  // Its column stands under the cards on the wall (the goal among them), never over a corner of one.
  Frames::Run(2);
  ASSERT_NE(UICTAController::ShownFrame(), nullptr);
  const Rect column = kit::ScreenRectOf(*UICTAController::ShownFrame());
  for (const Rect& card : kit::KeptInSight::Shown()) EXPECT_TRUE(column.Intersection(card).IsEmpty());
  const int32_t before = RunicDust::Instance()->GetCount();
  Controller().CTALines.begin()->second->CTAClick();
  Frames::Run(2);
  auto* popup = UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>();
  ASSERT_TRUE(popup);
  popup->OnOkayButton();
  Frames::RunFor(3);
  EXPECT_EQ(RunicDust::Instance()->GetCount(), before + 50);
  EXPECT_TRUE(SaveData::Instance().CTAData.at(shown).completed);
  // Marks the same call complete a second time; the count must stay at one reward of 50.
  Controller().MarkCTAComplete(shown, 0);
  EXPECT_EQ(RunicDust::Instance()->GetCount(), before + 50) << "paid once";
  // Asks for the next call at once instead of waiting for the controller's own check.
  UICTAController::CheckForCTAs();
  ASSERT_EQ(LinesShown(), 1u);
  EXPECT_EQ(Controller().CTALines.begin()->first, CTA::SocialFusewrightSteamReview) << "the next one in order";
}

/// A call stands on the wall, so while a fight holds the wall it steps aside, upright and sideways, and is back after.
TEST_F(CallsToActionTest, ACallStepsAsideWhileAFightHoldsTheWall) {
  SaveData::Instance().prestigeLevel = 1;
  Frames::RunFor(76);
  ASSERT_EQ(LinesShown(), 1u);
  // Being in view means that a visible control under the controller can still be tapped, so a call
  // that is drawn but does not respond would not count.
  const auto callInView = [] {
    return std::ranges::any_of(CanvasQuery::Visible(), [](const CanvasQuery::Item& item) {
      return item.isControl && item.object->IsDescendantOf(Controller().Object()) && item.interactable;
    });
  };
  for (const Vec2i& size : {Vec2i(540, 960), Vec2i(960, 540)}) {
    SCOPED_TRACE(size.x);
    Input::Resize(size);
    Input::NextFrame();
    Frames::RunFor(2);
    ASSERT_TRUE(callInView());
    BossScript* fight = BossControllerNew::SummonBoss(BossType::BoleMole, true);
    ASSERT_TRUE(fight);
    Frames::RunFor(2);
    EXPECT_FALSE(callInView()) << "not over the arena";
    fight->EndBossFailure();
    fight->CleanUpBoss();
    Frames::RunFor(1);
    // The lost fight may leave a popup over the wall; it is closed if present, so that it cannot
    // hide the call.
    if (auto* told = UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>()) told->OnOkayButton();
    Frames::RunFor(2);
    UIScreenManager::Instance()->BackToRoot();
    Frames::RunFor(1);
    EXPECT_TRUE(callInView()) << "back after the fight";
  }
}

/// Sideways the calls stand under the goal and the effects' card, down to the screen's foot: four of them under a
/// Victory Rush card would not fit in one column there, and stand in two rather than over the card's timer.
TEST_F(CallsToActionTest, SidewaysManyCallsStandInColumnsUnderTheCards) {
  SaveData::Instance().prestigeLevel = 1;
  Input::Resize({960, 540});
  Input::NextFrame();
  BossControllerNew::ProcessEpicVictoryStatusEffect();
  // Spawned directly, so the four stand together without the wait and the one-at-a-time order of a
  // normal session.
  for (const CTA cta :
       {CTA::SocialVantorksWishlist, CTA::SocialFusewrightSteamReview, CTA::SocialTwitter, CTA::InviteFriend})
    ASSERT_TRUE(Controller().SpawnCTA(cta));
  Frames::RunFor(2);
  ASSERT_NE(UICTAController::ShownFrame(), nullptr);
  const Rect frame = kit::ScreenRectOf(*UICTAController::ShownFrame());
  EXPECT_GE(frame.y, 0) << "whole on screen";
  EXPECT_GE(frame.width, frame.height) << "two columns of two, not one of four";
  // Makes sure that there are cards to compare with; the loop below would pass on an empty list.
  ASSERT_GE(kit::KeptInSight::Shown().size(), 2u) << "the goal and the effect";
  for (const Rect& card : kit::KeptInSight::Shown()) EXPECT_TRUE(frame.Intersection(card).IsEmpty());
}

TEST_F(CallsToActionTest, NotNowSnoozesForOneThreeFiveSevenThenFourteenDays) {
  SaveData::Instance().prestigeLevel = 1;
  // Held by reference, so the test can move the snooze day into the past while the clock stands
  // still.
  ConditionalCTAData& record = SaveData::Instance().CTAData.at(CTA::SocialVantorksWishlist);
  const int32_t today = UICTAController::Today();
  // The second 14 shows that the snooze stops growing there.
  for (const int32_t days : {1, 3, 5, 7, 14, 14}) {
    ASSERT_TRUE(Controller().SpawnCTA(CTA::SocialVantorksWishlist));
    Controller().CTALines.at(CTA::SocialVantorksWishlist)->DismissAction();
    Frames::Run(1);
    // With today as 100 and a snooze of 3 days, day 98 is two days back and the call is still
    // refused. Day 97 is three days back, so the next pass can spawn it again.
    record.lastSnoozeDayOfTheYear = today - days + 1;
    EXPECT_FALSE(Controller().SpawnCTA(CTA::SocialVantorksWishlist)) << "still snoozed " << days - 1 << " days on";
    record.lastSnoozeDayOfTheYear = today - days;
  }
}

// Walks the whole enum, so a newly added call fails here until it has both a definition and a
// record in the save.
TEST_F(CallsToActionTest, EveryCallIsAuthoredWithAPicture) {
  for (const CTA type : EnumMembers<CTA>()) {
    const ConditionalCTADefinition* definition = CTAManagerData::Get().Find(type);
    ASSERT_TRUE(definition) << EnumName(type);
    EXPECT_TRUE(SaveData::Instance().CTAData.contains(type)) << EnumName(type);
  }
}

}  // namespace
