#include <gtest/gtest.h>

#include "engine/host/EventClock.h"

namespace {

TEST(EventClock, ClicksReadTogetherAfterASlowFrameKeepTheGapsTheyWereMadeWith) {
  EventClock clock;
  // A first click read at once teaches the offset; three made 83 ms apart are all read 0.3 s later.
  EXPECT_DOUBLE_EQ(clock.MadeAt(10'000, 100.0), 100.0);
  const double read = 101.3;
  const double a = clock.MadeAt(11'000, read), b = clock.MadeAt(11'083, read), c = clock.MadeAt(11'166, read);
  EXPECT_NEAR(a, 101.0, 1e-9);
  EXPECT_NEAR(b - a, 0.083, 1e-9);
  EXPECT_NEAR(c - b, 0.083, 1e-9);
  EXPECT_LE(c, read);
}

TEST(EventClock, NoClickIsMadeLaterThanItIsReadNorLongerAgoThanASecond) {
  EventClock clock;
  // The first click came late: the offset is learnt again from a quicker one, and nothing lands in the future.
  EXPECT_DOUBLE_EQ(clock.MadeAt(5'000, 50.5), 50.5);
  EXPECT_DOUBLE_EQ(clock.MadeAt(6'000, 51.0), 51.0) << "read sooner after it was made than the first";
  EXPECT_NEAR(clock.MadeAt(6'100, 51.2), 51.1, 1e-9);
  EXPECT_DOUBLE_EQ(clock.MadeAt(7'000, 60.0), 59.0) << "a stamp far older than its reading counts a second ago";
}

TEST(EventClock, AServerClockThatWrapsGoesOnAndOneThatRestartsIsLearntAfresh) {
  EventClock wrapping;
  wrapping.MadeAt(4'294'967'000u, 10.0);
  EXPECT_NEAR(wrapping.MadeAt(200, 10.6), 10.496, 1e-9) << "496 ms after the last, over the stamps' wrap";
  EventClock restarted;
  restarted.MadeAt(2'000'000'000u, 10.0);
  EXPECT_DOUBLE_EQ(restarted.MadeAt(5'000, 12.0), 12.0);
  EXPECT_NEAR(restarted.MadeAt(5'050, 12.2), 12.05, 1e-9);
}

}  // namespace
