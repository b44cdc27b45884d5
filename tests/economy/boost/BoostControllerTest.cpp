/*
 * Follows the advert boost from the reward through its countdown, in play and away, to the cap on
 * stored time. The remaining seconds and the player stat are checked side by side, since the stat
 * must be on while time is left and return to 0 when it runs out. The fixture creates the timer
 * and boost singletons and steps a frame before a test uses them.
 */
#include <gtest/gtest.h>

#include "economy/EconomyFeature.h"
#include "economy/ads/AdsController.h"
#include "economy/boost/BoostController.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "foundation/TimerController.h"
#include "game/GameBalance.h"
#include "game/StatController.h"
#include "save/SaveData.h"
#include "services/ads/LocalAdService.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "tests/support/Screens.h"
#include "ui/ScreenTemplates.h"

namespace {

class BoostTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareScreens();
    RegisterEconomyTemplates();
    AdService::Install(std::make_unique<LocalAdService>());
    TimerController::CreateSingleton();
    BoostController::CreateSingleton();
    Frames::Step();
  }

  static float Boost() { return StatController::Get(Stat::TempPPSBoostPercent); }
  // The value is in seconds despite the name, and is compared directly with SecondsRemaining.
  static int32_t Hours() { return GameBalance::gameBalance().AdBoostRewardSeconds; }

  TemporaryDataDirectory folder;
};

TEST_F(BoostTest, AWatchedAdvertDoublesPicksUntilItsHoursHaveRunAlsoWhileAway) {
  BoostController::Instance()->WatchAdForBoost();
  BoostController::Instance()->WatchAdForBoost();  // a second tap while the advert runs
  Frames::RunFor(LocalAdService::Length + 1);
  EXPECT_NEAR(BoostController::SecondsRemaining(), Hours(), 1);
  EXPECT_FLOAT_EQ(Boost(), BoostController::BoostPercent);

  Frames::RunFor(10);
  EXPECT_NEAR(BoostController::SecondsRemaining(), Hours() - 10, 1);

  // Away for all but a minute of it, then the last minute in play.
  const double left = BoostController::SecondsRemaining();
  // Taken before the clock jumps, so the time away comes to left - 60 and exactly 60 seconds
  // remain.
  const double lastSave = Clock::UnbiasedUtc();
  Clock::Advance(left - 60);
  BoostController::UpdateTimerFromResume(lastSave);
  EXPECT_EQ(BoostController::SecondsRemaining(), 60);
  EXPECT_FLOAT_EQ(Boost(), BoostController::BoostPercent);
  Frames::RunFor(61);
  EXPECT_EQ(BoostController::SecondsRemaining(), 0);
  EXPECT_FLOAT_EQ(Boost(), 0);
}

TEST_F(BoostTest, TheBoostStopsGrowingAtItsCap) {
  while (BoostController::CanAddBoost()) BoostController::AddBoost();
  EXPECT_EQ(BoostController::SecondsRemaining(), BoostController::MaxSeconds());
  // At the cap the request is turned down before an advert starts, so nobody watches one for
  // nothing.
  BoostController::Instance()->WatchAdForBoost();
  Frames::Step();
  EXPECT_FALSE(AdsController::Instance()->IsShowing());
  // A save with the boost running starts with the stat on.
  StatController::ClearAll();
  // The old controller goes at once, so the new one must put the cleared stat back from the time
  // still remaining.
  DestroyImmediate(BoostController::Instance()->Object());
  BoostController::CreateSingleton();
  Frames::Step();
  EXPECT_FLOAT_EQ(Boost(), BoostController::BoostPercent);
}

}  // namespace
