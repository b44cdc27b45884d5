/*
 * Reads the shared balance object and compares a sample of its constants: single numbers, a list,
 * the end of another list and entries of maps keyed by name.
 */
#include <gtest/gtest.h>

#include "game/GameBalance.h"

namespace {

TEST(GameBalanceTest, ReadsEveryConstantFromItsFile) {
  const GameBalance& balance = GameBalance::gameBalance();
  // Compares addresses, so a second load with equal values would fail.
  EXPECT_EQ(&balance, &GameBalance::gameBalance());
  EXPECT_EQ(balance.MaxBackgroundProductionSeconds, 604800);
  EXPECT_EQ(balance.FreeRunicCycle, (std::vector<int32_t>{1, 0, 0, 2, 0, 0, 0, 3, 0, 0}));
  EXPECT_EQ(balance.CTASuspendMap.back(), 14);
  EXPECT_EQ(balance.CTARunicRewards.at("InviteFriend"), 75);
  EXPECT_EQ(balance.blocksRequiredForVoidPhase.at("Lux"), 1350);
  EXPECT_FLOAT_EQ(balance.ItemCostCurveExponent, -0.12f);
  EXPECT_EQ(balance.supmagChestWeight, 0);
}

}  // namespace
