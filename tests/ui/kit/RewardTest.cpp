/*
 * Drives a counter with a fixed step of 1/60 second and checks when the number it shows jumps
 * straight to the value and when it climbs there. The cases differ in how far the value moves,
 * whether the count is held, and whether the value keeps moving during the climb.
 */
#include <gtest/gtest.h>

#include "ui/kit/Reward.h"

namespace {

constexpr double FRAME = 1.0 / 60;

/// Follows `value` for `seconds` of frames and returns what was shown last.
double FollowFor(kit::CountUp& count, double value, double seconds, double jump) {
  double shown = count.Shown();
  for (double t = 0; t < seconds; t += FRAME) shown = count.Follow(value, FRAME, jump);
  return shown;
}

TEST(CountUpTest, IncomeAndSpendingShowAtOnceAndARewardCountsUpEasedOut) {
  struct Case {
    const char* what;
    double to;
    bool counts;
  };
  const Case cases[] = {
      {"a rise within the jump", 1050, false},
      {"a fall", 400, false},
      {"a rise past the jump", 5000, true},
  };
  for (const Case& each : cases) {
    kit::CountUp count;
    // The first value is taken as it stands, though it is far past the jump of 100, so the next
    // call starts from 1000.
    count.Follow(1000, FRAME, 100);
    const double first = count.Follow(each.to, FRAME, 100);
    if (!each.counts) {
      EXPECT_EQ(first, each.to) << each.what;
      continue;
    }
    EXPECT_GT(first, 1000) << each.what;
    EXPECT_LT(first, each.to) << each.what;
    // Eased out: past half way before half the time.
    EXPECT_GT(FollowFor(count, each.to, kit::CountUp::Seconds * 0.4, 100), 3000) << each.what;
    EXPECT_EQ(FollowFor(count, each.to, kit::CountUp::Seconds, 100), each.to) << each.what;
    EXPECT_FALSE(count.Counting()) << each.what;
  }
}

TEST(CountUpTest, AHeldCountWaitsForTheRewardToLandButShowsASpendAtOnce) {
  kit::CountUp count;
  count.Follow(1000, FRAME, 10);
  count.Hold(0.5);
  EXPECT_EQ(FollowFor(count, 9000, 0.4, 10), 1000);
  // A price paid while the reward flies.
  EXPECT_EQ(count.Follow(800, FRAME, 10), 800);
  // 0.4 s and one frame have passed, so 0.2 s more outlasts the 0.5 s hold and the climb from 800
  // begins.
  FollowFor(count, 8800, 0.2, 10);
  EXPECT_TRUE(count.Counting());
  EXPECT_EQ(FollowFor(count, 8800, kit::CountUp::Seconds + 0.1, 10), 8800);
}

TEST(CountUpTest, IncomeThatComesWhileItCountsIsCountedAlong) {
  kit::CountUp count;
  count.Follow(0, FRAME, 10);
  double value = 1000;
  double shown = 0;
  for (double t = 0; t < kit::CountUp::Seconds + 0.1; t += FRAME) {
    // The end moves by 5 each frame, so a climb aimed at the first value would finish short.
    value += 5;
    shown = count.Follow(value, FRAME, 10);
    ASSERT_LE(shown, value);
  }
  EXPECT_EQ(shown, value);
}

}  // namespace
