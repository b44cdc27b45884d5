#include <gtest/gtest.h>

#include <string>

#include "game/StatText.h"

namespace {

// Each stat reads in the unit the game counts it in, whether or not it has rules of its own.
TEST(StatTextTest, EachStatReadsInItsOwnUnit) {
  struct Case {
    Stat stat;
    double value;
    const char* text;
  };
  for (const Case& c : {
           Case{Stat::PickPowerCooldown, 30, "+30s"},
           Case{Stat::PickPowerCooldown, 0, "0s"},
           Case{Stat::PickPowerDuration, 1, "+1s"},
           Case{Stat::CriticalChance, 25, "+25%"},
           Case{Stat::ActiveDamage, 0, "0%"},
           Case{Stat::FurnaceTimers, 10, "+10%"},
           Case{Stat::TapAdder, 2, "+2"},
           Case{Stat::ChestFindCount, -3, "-3"},
           Case{Stat::AbilityAdditionalMaxLevel, 1, "+1"},
           Case{Stat::FurnaceAutoSlots, 1, "+1"},
           Case{Stat::EnderPearlAdderFlat, 2, "+2"},
       }) {
    EXPECT_EQ(StatText::Plus(c.stat, c.value), c.text) << static_cast<int>(c.stat);
  }
}

}  // namespace
