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
           // A count the game takes whole reads whole; a rating keeps its fraction.
           Case{Stat::ChestFindCount, -2.29, "-2"},
           Case{Stat::TapAdder, 1.99, "+1"},
           Case{Stat::Luck, 2.07, "+2.07"},
           Case{Stat::MobSpawn, 2.18, "+2.18"},
       }) {
    EXPECT_EQ(StatText::Plus(c.stat, c.value), c.text) << static_cast<int>(c.stat);
  }
}

// A stat's own sentence takes the value unsigned: whole where the game counts it whole.
TEST(StatTextTest, TheBareAmountIsWholeForAWholeCount) {
  EXPECT_EQ(StatText::Amount(Stat::ChestFindCount, 2.29), "2");
  EXPECT_EQ(StatText::Amount(Stat::ChestFindCount, -2.36), "2");
  EXPECT_EQ(StatText::Amount(Stat::MobSpawn, 2.18), "2.18");
}

}  // namespace
