/*
 * Checks how the controller reports the end of an advert, whether watched, closed early or failed.
 * The fixture counts three static events and the two callbacks given with the request, and the
 * tests compare those counts as one tuple. Time moves only through the Frames helpers, so a test
 * steps once before it looks for the card.
 */
#include <gtest/gtest.h>

#include "economy/EconomyFeature.h"
#include "economy/ads/AdsController.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "game/RecordsController.h"
#include "services/ads/LocalAdService.h"
#include "tests/support/Frames.h"
#include "tests/support/Screens.h"
#include "ui/ScreenTemplates.h"
#include "ui/UISimplePopup.h"

namespace {

/// The local adverts behind the controller, with the real screens, counting what each advert reports.
class AdsTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareScreens();
    RegisterEconomyTemplates();
    auto service = std::make_unique<LocalAdService>();
    // The raw pointer is taken before the move, which leaves the unique_ptr empty; SetFaults is
    // reached through it later.
    local = service.get();
    AdService::Install(std::move(service));
    AdsController::AdCompletedEvent += Callback<AdPlacements>::Unowned([this](AdPlacements) { ++completed; });
    AdsController::AdClosedEvent += Callback<>::Unowned([this] { ++closed; });
    AdsController::AdFailedEvent += Callback<>::Unowned([this] { ++failed; });
  }

  void Show() {
    // The first callback counts the reward, the second the release, which comes whether or not the
    // advert paid.
    Ads().ShowAdForPlacement(AdPlacements::AdBoost, Callback<>::Unowned([this] { ++rewards; }),
                             Callback<>::Unowned([this] { ++releases; }));
  }

  static AdsController& Ads() { return *AdsController::Instance(); }
  static UIScreen* Card() { return UIScreenManager::Instance()->GetActiveScreen(AdsController::CardScreen); }
  static bool ErrorShown() {
    return UIScreenManager::Instance()->GetActiveScreen(UISimplePopup::DefaultScreen) != nullptr;
  }

  LocalAdService* local = nullptr;
  int completed = 0, closed = 0, failed = 0, rewards = 0, releases = 0;
};

TEST_F(AdsTest, AWatchedAdvertPaysOnceAfterItsCardHasRunThreeSeconds) {
  Show();
  Show();  // a second tap while the first is on its way
  Frames::Step();
  ASSERT_NE(Card(), nullptr);
  Frames::RunFor(LocalAdService::Length - 0.5);
  EXPECT_EQ(rewards, 0);
  // Length - 0.5 + 1 puts the clock half a second past the end, so the reward falls between the
  // two checks.
  Frames::RunFor(1);
  EXPECT_EQ(Card(), nullptr);
  EXPECT_EQ(std::tuple(completed, rewards, closed, releases, failed), std::tuple(1, 1, 1, 1, 0));
  EXPECT_EQ(RecordsController::GetIntRecord(Record::AdViews), 1) << "a watched advert counts among the statistics";
}

TEST_F(AdsTest, ClosingTheCardEarlyEndsTheAdvertWithoutItsReward) {
  Show();
  Frames::Run(30);
  ASSERT_NE(Card(), nullptr);
  Card()->Remove();  // its close button
  Frames::Step();
  EXPECT_EQ(Card(), nullptr);
  EXPECT_FALSE(Ads().IsShowing());
  // Running for twice the length shows that the closed advert doesn't pay later either.
  Frames::RunFor(LocalAdService::Length * 2);
  EXPECT_EQ(std::tuple(completed, rewards, closed, releases, failed), std::tuple(0, 0, 1, 1, 0));
  EXPECT_EQ(RecordsController::GetIntRecord(Record::AdViews), 0);
}

TEST_F(AdsTest, AnAdvertThatCannotBeShownFailsWithAnErrorAndStillReleases) {
  struct Case {
    const char* name;
    ServiceFaults faults;
    double wait;
  };
  const Case cases[] = {
      {"failing", {.failWith = 1}, 0.1},
      {"silent", {.silent = true}, LocalAdService::Timeout + 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only these two start again for each case; rewards and completed must stay 0 across both.
    failed = releases = 0;
    local->SetFaults(c.faults);
    Show();
    Frames::RunFor(c.wait);
    EXPECT_EQ(std::tuple(failed, releases, rewards, completed), std::tuple(1, 1, 0, 0));
    EXPECT_TRUE(ErrorShown());
    EXPECT_FALSE(Ads().IsShowing());
    // Removes the error popup, which would otherwise satisfy ErrorShown in the next case.
    UIScreenManager::Instance()->ClearToRoot();
    Frames::Step();
  }
}

}  // namespace
