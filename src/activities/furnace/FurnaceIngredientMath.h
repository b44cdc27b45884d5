#pragma once

#include <cstdint>
#include <optional>

#include "activities/furnace/Decimal.h"

/// Turns a recipe into a charge of whole blocks. A recipe discount makes a craft cost a fraction of a block; the
/// over-payment of each charge is kept as a credit per ingredient, so over many crafts the player pays the exact
/// discounted cost. All of it is exact decimal arithmetic; failures answer false or 0 and never throw.
namespace FurnaceIngredientMath {

/// What one charge costs and the credit left for the next.
struct Charge {
  int64_t charge = 0;
  double remainingCredit = 0;
};

/// 100 / (100 + discount) for a positive discount, else 1; none for NaN, infinities and discounts of 2^96 or more.
std::optional<Decimal> TryGetMultiplier(float discount);
/// A stored credit, or 0 when it is NaN or outside [-0.0001, 1].
double NormalizeCredit(double credit);
/// The slack that keeps a charge from rounding up over a representation error.
Decimal Tolerance(int64_t amount, const Decimal& multiplier);
/// The whole blocks `count` crafts of `amount` each cost at `multiplier`, after spending `credit`.
std::optional<Charge> TryGetCharge(int32_t amount, int64_t count, const Decimal& multiplier, double credit);
/// The most crafts that `inventory` blocks and `credit` pay for.
int64_t GetMaximum(int32_t amount, int64_t inventory, const Decimal& multiplier, double credit);
/// The blocks handed back for `remaining` unfinished crafts, with the fraction below one block kept as credit.
Charge GetRefund(int32_t amount, int64_t remaining, const Decimal& multiplier, double credit);

}  // namespace FurnaceIngredientMath
