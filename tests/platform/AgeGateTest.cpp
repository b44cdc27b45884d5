/*
 * Checks how a declared age, the time of its capture and the store's signal decide whether the
 * player counts as a child. The clock is virtual and starts on a fixed date, so a test moves the
 * stored capture time back instead of waiting.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/data/Preferences.h"
#include "platform/AgeGate.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

namespace {

/// 1 March 2024, 12:00 UTC.
constexpr double MARCH_FIRST_2024 = 1'709'294'400;
// In seconds, the unit in which the capture time is stored.
constexpr double DAY = 86400;

class AgeGateTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock(MARCH_FIRST_2024);
    Frames::Step();
  }
  TemporaryDataDirectory folder;
};

TEST_F(AgeGateTest, TheDeclaredAgeGrowsOnTheAnniversaryOfItsCapture) {
  // Stores the age with the present as its capture time; the lambda then overwrites only that
  // time.
  AgeGate::Record(12);
  // Today is 1 March 2024; a capture 365 days back fell on 2 March 2023, and one 366 days back on 1 March 2023.
  const auto capturedDaysAgo = [](int days) {
    Preferences::Shared().SetString(AgeGate::CAPTURED_KEY,
                                    std::to_string(static_cast<int64_t>(MARCH_FIRST_2024 - days * DAY)));
  };
  capturedDaysAgo(365);
  EXPECT_EQ(AgeGate::CurrentAge(), 12);
  EXPECT_TRUE(AgeGate::IsKnownChild());
  capturedDaysAgo(366);
  EXPECT_EQ(AgeGate::CurrentAge(), 13);
  EXPECT_FALSE(AgeGate::IsKnownChild());
  AgeGate::RecordStoreSignal(true);
  EXPECT_TRUE(AgeGate::IsKnownChild()) << "from 13 on the store's signal decides";
  Preferences::Shared().SetString(AgeGate::CAPTURED_KEY, "not a time");
  EXPECT_EQ(AgeGate::CurrentAge(), 12) << "an unreadable capture only stops the ageing";
}

TEST_F(AgeGateTest, WithoutAnAgeThePlayerCountsAsUnderAgeButNoKnownChild) {
  EXPECT_FALSE(AgeGate::IsResolved());
  EXPECT_TRUE(AgeGate::IsUnderAge());
  EXPECT_FALSE(AgeGate::IsKnownChild());
  // Zero is not accepted as an age, so the gate stays unresolved.
  AgeGate::Record(0);
  EXPECT_FALSE(AgeGate::IsResolved());
  // An age of 90 is kept as 65.
  AgeGate::Record(90);
  EXPECT_EQ(AgeGate::DeclaredAgeAtCapture(), 65);
}

}  // namespace
