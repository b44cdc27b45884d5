/*
 * Checks when a subscriber's daily Runic falls due and that each due time pays once. The first
 * test puts fixed times through the schedule calculation alone; the second follows a subscriber
 * over two days on a virtual clock, with the balance, the save and the change event as witnesses.
 */
#include <gtest/gtest.h>

#include "economy/currencies/PremiumCurrencies.h"
#include "economy/subscription/EliteSubController.h"
#include "engine/core/Clock.h"
#include "engine/data/Dates.h"
#include "game/GameBalance.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

namespace {

// Builds Unix seconds for a time in March 2027; keeping year and month fixed lets the cases name
// just day and hour.
double Local(int day, int hour, int minute = 0) { return UnixSeconds({2027, 3, day, hour, minute, 0, false}); }

TEST(EliteSub, TheNextDripIsNoonTodayUntilElevenThenNoonTomorrow) {
  // The border is eleven sharp: 10:59 still gets noon of the same day, 11:00 already gets noon of
  // the next, 25 hours away.
  const struct {
    double now, drip;
  } cases[] = {
      {Local(10, 0), Local(10, 12)},      {Local(10, 10, 59), Local(10, 12)}, {Local(10, 11), Local(11, 12)},
      {Local(10, 12, 30), Local(11, 12)}, {Local(10, 23, 59), Local(11, 12)},
  };
  for (const auto& each : cases) EXPECT_DOUBLE_EQ(EliteSubController::GetNextDripTime(each.now), each.drip) << each.now;
}

TEST(EliteSub, ASubscriberGetsOneDripADayAndAFirstSubscriptionClearsTheBuildUp) {
  TemporaryDataDirectory folder;
  Frames::UseVirtualClock(Local(10, 9));
  SaveData& save = SaveData::Instance();
  save.RunicBuildUpForPickaxeExplosion = 500;
  EXPECT_FALSE(EliteSubController::TryDrip());

  int changes = 0;
  EliteSubController::OnSubStatusChanged += Callback<>::Unowned([&] { ++changes; });
  EliteSubController::SetSubscribed(true);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(save.RunicBuildUpForPickaxeExplosion, 0);
  const int32_t drip = GameBalance::gameBalance().SubscriptionRunicDrip;
  EXPECT_EQ(RunicDust::Instance()->GetCount(), drip);

  // Subscribing at nine has just paid, so nothing is due until noon.
  EXPECT_FALSE(EliteSubController::TryDrip());
  Clock::Advance(3 * 3600);  // noon of the same day
  EXPECT_TRUE(EliteSubController::TryDrip());
  // This is 18:00, already paid for; 18 more hours reach noon of the 11th, which makes three drips
  // with the one paid on subscribing.
  Clock::Advance(6 * 3600);
  EXPECT_FALSE(EliteSubController::TryDrip());
  Clock::Advance(18 * 3600);  // past noon the next day
  EXPECT_TRUE(EliteSubController::TryDrip());
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 3 * drip);

  // Subscribing again later does not start the build-up over.
  EliteSubController::SetSubscribed(false);
  save.RunicBuildUpForPickaxeExplosion = 40;
  EliteSubController::SetSubscribed(true);
  EXPECT_EQ(save.RunicBuildUpForPickaxeExplosion, 40);
  // Every switch counts: on, off and on again.
  EXPECT_EQ(changes, 3);
}

}  // namespace
