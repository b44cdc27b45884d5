/*
 * Checks how a stat's total is built from values stored under origin names, and when listeners
 * hear of it. The calls are static, so origins, black list and subscriptions are shared state, not
 * part of an object that a test creates. UpdatePlayerStat stores one origin and Get reads the
 * total, which can lag behind its origins until CalculateStat runs.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/StatController.h"

namespace {

TEST(StatControllerTest, OriginsAddUpAndASecondValueReplacesTheFirst) {
  EXPECT_EQ(StatController::Get(Stat::Luck), 0);
  StatController::UpdatePlayerStat(Stat::Luck, "skill", 5, false);
  StatController::UpdatePlayerStat(Stat::Luck, "artifact", 2, false);
  // This replaces the 5, so the total is 7 + 2 = 9 and not 14; removing "skill" then leaves the
  // artifact's 2.
  StatController::UpdatePlayerStat(Stat::Luck, "skill", 7, false);
  EXPECT_EQ(StatController::Get(Stat::Luck), 9);
  StatController::RemoveStatModifier(Stat::Luck, "skill");
  EXPECT_EQ(StatController::Get(Stat::Luck), 2);
}

TEST(StatControllerTest, ClampsEachOverheatOriginAndLimitsBlockDropsFromAbove) {
  // The limits show in the stored origins themselves: 150 is kept as 99 and -5 as 0.
  StatController::UpdatePlayerStat(Stat::Overheat, "sun", 150, false);
  StatController::UpdatePlayerStat(Stat::Overheat, "power", -5, false);
  EXPECT_EQ(StatController::GetStatModifiers(Stat::Overheat).at("sun"), 99);
  EXPECT_EQ(StatController::GetStatModifiers(Stat::Overheat).at("power"), 0);

  StatController::UpdatePlayerStat(Stat::ChestNumOfBlockDrops, "a", 12, false);
  EXPECT_EQ(StatController::Get(Stat::ChestNumOfBlockDrops), 8);
  // The limit of 8 has no matching floor at 0, so a negative value passes through.
  StatController::UpdatePlayerStat(Stat::ChestNumOfBlockDrops, "a", -3, false);
  EXPECT_EQ(StatController::Get(Stat::ChestNumOfBlockDrops), -3);
}

TEST(StatControllerTest, CryoEmptiesOverheatWhichFallsAtItsNextCalculation) {
  StatController::UpdatePlayerStat(Stat::Overheat, "sun", 40, false);
  StatController::UpdatePlayerStat(Stat::Cryo, "potion", 1, false);
  // Cryo's update does not recalculate Overheat, so the old total of 40 still reads until the
  // explicit CalculateStat below.
  EXPECT_EQ(StatController::Get(Stat::Overheat), 40);
  StatController::CalculateStat(Stat::Overheat, false);
  EXPECT_EQ(StatController::Get(Stat::Overheat), 0);
}

TEST(StatControllerTest, ABlackListedStatReadsZeroUntilTheListIsCleared) {
  int changes = 0;
  StatController::StatChanged += Callback<Stat>::Unowned([&changes](Stat) { ++changes; });
  StatController::UpdatePlayerStat(Stat::MobSpawn, "skill", 4, false);
  StatController::AddToBlackList({Stat::MobSpawn});
  EXPECT_EQ(StatController::Get(Stat::MobSpawn), 0);
  StatController::ClearBlackLists();
  EXPECT_EQ(StatController::Get(Stat::MobSpawn), 4);
  // One change for 0 to 4, one for the black list taking it to 0, one for the return to 4.
  EXPECT_EQ(changes, 3);
  StatController::CalculateStat(Stat::MobSpawn, false);
  EXPECT_EQ(changes, 3) << "an unchanged value raises nothing";
}

TEST(StatControllerTest, AnInfiniteOriginMakesAnInfiniteStat) {
  StatController::UpdatePlayerStat(Stat::ActiveDamage, "power", std::numeric_limits<float>::infinity(), false);
  StatController::UpdatePlayerStat(Stat::ActiveDamage, "skill", 10, false);
  EXPECT_EQ(StatController::Get(Stat::ActiveDamage), std::numeric_limits<float>::infinity());
}

TEST(StatControllerTest, StoreDiscountIsAnnouncedOnEveryCalculation) {
  int announced = 0;
  StatController::StoreDiscountUpdated += Callback<>::Unowned([&announced] { ++announced; });
  // No origin changes between the two calls, so this event, unlike StatChanged, does not depend on
  // a new value.
  StatController::CalculateStat(Stat::StoreDiscount, false);
  StatController::CalculateStat(Stat::StoreDiscount, false);
  EXPECT_EQ(announced, 2);
}

TEST(StatControllerTest, ClearingForAReloadLeavesNoOriginBehind) {
  StatController::UpdatePlayerStat(Stat::Luck, "artifact", 5, false);
  StatController::AddToBlackList({Stat::MobSpawn});
  StatController::ClearAll();
  EXPECT_EQ(StatController::Get(Stat::Luck), 0);
  EXPECT_TRUE(StatController::GetStatModifiers(Stat::Luck).empty());
  // Had the black list survived ClearAll, this stat would still read 0.
  StatController::UpdatePlayerStat(Stat::MobSpawn, "skill", 3, false);
  EXPECT_EQ(StatController::Get(Stat::MobSpawn), 3) << "the black list went too";
}

}  // namespace
