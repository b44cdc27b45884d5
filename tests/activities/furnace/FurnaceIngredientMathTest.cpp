/*
 * Checks the arithmetic behind furnace orders: a discount becomes an exact decimal multiplier, the
 * multiplier prices a number of crafts in whole blocks, and the fraction paid too much travels on
 * as credit. That credit lowers the next charge and is handed back by a refund, so the tests feed
 * the result of one call into the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "activities/furnace/FurnaceIngredientMath.h"

using namespace FurnaceIngredientMath;

TEST(Decimal, DivisionRoundsHalfToEvenAtTheLastDigit) {
  EXPECT_DOUBLE_EQ((Decimal(2) / Decimal(3)).ToDouble(), 2.0 / 3.0);
  // 100/110 has 28 digits after the point; times 11 it must come back to exactly 10 within the last digit.
  const Decimal m = Decimal(100) / Decimal(110);
  // Ceiling lifts the slightest excess over 10 to 11, so a leftover last digit would cost a whole
  // block.
  EXPECT_EQ((m * Decimal(11)).Ceiling(), Decimal(10));
  EXPECT_EQ(Decimal::FromFloat(0.1f)->ToDouble(), 0.1);
  // Floor goes down to -3, while ToInt64 cuts the fraction off and gives -2.
  EXPECT_EQ(Decimal::FromDouble(-2.5)->Floor(), Decimal(-3));
  EXPECT_EQ(Decimal::FromDouble(-2.5)->ToInt64(), -2);
}

TEST(FurnaceIngredientMath, DiscountOfZeroChargesWholeRecipes) {
  for (float discount : {0.0f, -5.0f}) {
    const auto multiplier = TryGetMultiplier(discount);
    ASSERT_TRUE(multiplier);
    const auto charge = TryGetCharge(3, 5, *multiplier, 0);
    ASSERT_TRUE(charge);
    EXPECT_EQ(charge->charge, 15);
    EXPECT_EQ(charge->remainingCredit, 0);
  }
  // A discount that is not finite, or too large to work with, gives no multiplier at all.
  EXPECT_FALSE(TryGetMultiplier(NAN));
  EXPECT_FALSE(TryGetMultiplier(INFINITY));
  EXPECT_FALSE(TryGetMultiplier(8e28f));
}

TEST(FurnaceIngredientMath, CreditCarriesTheOverpaymentOfADiscount) {
  const Decimal multiplier = *TryGetMultiplier(10);
  double credit = 0;
  std::vector<int64_t> charges;
  int64_t total = 0;
  for (int craft = 0; craft < 11; ++craft) {
    const auto charge = TryGetCharge(3, 1, multiplier, credit);
    ASSERT_TRUE(charge);
    charges.push_back(charge->charge);
    total += charge->charge;
    credit = charge->remainingCredit;
  }
  // Each craft costs 3 x 100/110 = 2.727 blocks. The first three pay 3 and gather 0.818 credit, so
  // the fourth needs only 1.909 and pays 2. After eleven crafts the cost is exactly 30.
  EXPECT_EQ(charges, (std::vector<int64_t>{3, 3, 3, 2, 3, 3, 3, 2, 3, 3, 2}));
  EXPECT_EQ(total, 30);
}

TEST(FurnaceIngredientMath, ChargeRejectsBadInput) {
  const Decimal one(1);
  // No crafts is a valid order that costs nothing; a negative count is refused.
  EXPECT_EQ(TryGetCharge(3, 0, one, 0)->charge, 0);
  EXPECT_FALSE(TryGetCharge(3, 1, Decimal(2), 0));
  EXPECT_FALSE(TryGetCharge(0, 1, one, 0));
  EXPECT_FALSE(TryGetCharge(3, -1, one, 0));
  // Twice INT64_MAX does not fit in 64 bits, so there is no charge instead of a wrapped one.
  EXPECT_FALSE(TryGetCharge(2, INT64_MAX, one, 0));
}

TEST(FurnaceIngredientMath, CreditOutsideItsRangeCountsAsNothing) {
  EXPECT_EQ(NormalizeCredit(1.5), 0);
  EXPECT_EQ(NormalizeCredit(NAN), 0);
  EXPECT_EQ(NormalizeCredit(-0.00005), -0.00005);
}

TEST(FurnaceIngredientMath, MaximumIsExactAtTheBoundary) {
  const Decimal multiplier = *TryGetMultiplier(10);
  EXPECT_EQ(GetMaximum(3, 0, Decimal(1), 0), 0);
  // Eleven crafts cost exactly 30, so 30 blocks allow 11 and 29 allow only 10.
  EXPECT_EQ(GetMaximum(3, 30, multiplier, 0), 11);
  EXPECT_EQ(GetMaximum(3, 29, multiplier, 0), 10);
  EXPECT_EQ(GetMaximum(3, 31, Decimal(1), 0), 10);
}

TEST(FurnaceIngredientMath, RefundReturnsUnspentBlocksAndKeepsTheFraction) {
  const auto plain = GetRefund(4, 3, Decimal(1), 0);
  EXPECT_EQ(plain.charge, 12);
  EXPECT_EQ(plain.remainingCredit, 0);
  // Three crafts at 3 each with 10 % off cost 8.18...; the credit left by the charge comes back too.
  const Decimal multiplier = *TryGetMultiplier(10);
  const auto charge = *TryGetCharge(3, 3, multiplier, 0);
  EXPECT_EQ(charge.charge, 9);
  const auto refund = GetRefund(3, 3, multiplier, charge.remainingCredit);
  EXPECT_EQ(refund.charge, 9);
  EXPECT_NEAR(refund.remainingCredit, 0, 1e-12);
}
