/*
 * Works out what discounted crafts cost in whole blocks and carries the rounding difference
 * forward as a credit. The multiplier from TryGetMultiplier and the stored credit go into
 * TryGetCharge, whose remainingCredit feeds the next charge. GetMaximum inverts that sum and
 * confirms its answer through TryGetCharge, so the two agree on what is affordable. GetRefund uses
 * the same product but adds the credit and rounds down.
 */
#include "activities/furnace/FurnaceIngredientMath.h"

#include <cmath>
#include <stdexcept>

namespace FurnaceIngredientMath {
namespace {

constexpr int64_t LONG_MAX_VALUE = INT64_MAX;

Decimal Credit(double credit) { return Decimal::FromDouble(NormalizeCredit(credit)).value_or(Decimal()); }

// Zero is shut out because GetMaximum divides by amount times multiplier.
bool ValidMultiplier(const Decimal& multiplier) { return multiplier > Decimal(0) && multiplier <= Decimal(1); }

bool Affordable(int32_t amount, int64_t count, const Decimal& multiplier, double credit, int64_t inventory) {
  const auto charge = TryGetCharge(amount, count, multiplier, credit);
  return charge && charge->charge <= inventory;
}

}  // namespace

std::optional<Decimal> TryGetMultiplier(float discount) {
  if (std::isnan(discount) || std::isinf(discount) || discount >= 7.9228163e28f) return std::nullopt;
  if (discount <= 0) return Decimal(1);
  const auto value = Decimal::FromFloat(discount);
  if (!value) return std::nullopt;
  try {
    return Decimal(100) / (Decimal(100) + *value);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

double NormalizeCredit(double credit) {
  // Slightly negative values pass, since the tolerance in TryGetCharge can leave a credit a little
  // below 0.
  if (std::isnan(credit) || credit < -0.0001 || credit > 1) return 0;
  return credit;
}

Decimal Tolerance(int64_t amount, const Decimal& multiplier) {
  const Decimal small = Decimal(1) / Decimal(10000000);
  // The second bound takes over once a craft costs under 0.1 block: at 0.05 the slack is
  // 0.00000005.
  return Decimal::Min(small, Decimal(amount) * multiplier / Decimal(1000000));
}

std::optional<Charge> TryGetCharge(int32_t amount, int64_t count, const Decimal& multiplier, double credit) {
  Charge result{0, NormalizeCredit(credit)};
  if (amount <= 0 || count < 0 || !ValidMultiplier(multiplier)) return std::nullopt;
  if (count == 0) return result;
  if (multiplier == Decimal(1) && result.remainingCredit == 0) {
    // Dividing the limit tests for overflow before the product is formed.
    if (count > LONG_MAX_VALUE / amount) return std::nullopt;
    result.charge = count * amount;
    return result;
  }
  try {
    // Amount 3 at 0.8 without credit is exactly 2.4: it charges 3 and leaves 0.6. The next craft
    // is 2.4 - 0.6 = 1.8, charges 2 and leaves 0.2.
    const Decimal exact = Decimal(amount) * Decimal(count) * multiplier - Credit(credit);
    const Decimal charge = Decimal::Max(Decimal(0), (exact - Tolerance(amount, multiplier)).Ceiling());
    const auto whole = charge.ToInt64();
    if (!whole) return std::nullopt;
    result.charge = *whole;
    result.remainingCredit = (charge - exact).ToDouble();
    return result;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

int64_t GetMaximum(int32_t amount, int64_t inventory, const Decimal& multiplier, double credit) {
  if (amount <= 0 || inventory < 0 || !ValidMultiplier(multiplier)) return 0;
  credit = NormalizeCredit(credit);
  if (credit == 0 && multiplier == Decimal(1)) return inventory / amount;
  try {
    const Decimal perCraft = Decimal(amount) * multiplier;
    const Decimal available = Decimal(inventory) + Credit(credit) + Tolerance(amount, multiplier);
    if (available <= Decimal(0)) return 0;
    int64_t k = LONG_MAX_VALUE;
    if (available < perCraft * Decimal(LONG_MAX_VALUE)) {
      // 10 blocks at 2.4 a craft give 4.17, so 4. The checks below move k by one where the
      // division rounded across a whole number.
      k = (available / perCraft).Floor().ToInt64().value_or(LONG_MAX_VALUE);
      if (k < 1) return Affordable(amount, 1, multiplier, credit, inventory) ? 1 : 0;
    }
    if (!Affordable(amount, k, multiplier, credit, inventory)) {
      --k;
    } else if (k == LONG_MAX_VALUE) {
      // Returning here keeps k + 1 below from overflowing.
      return k;
    }
    return Affordable(amount, k + 1, multiplier, credit, inventory) ? k + 1 : k;
  } catch (const std::exception&) {
    return 0;
  }
}

Charge GetRefund(int32_t amount, int64_t remaining, const Decimal& multiplier, double credit) {
  try {
    const Decimal exact = Decimal(amount) * Decimal(remaining) * multiplier + Credit(credit);
    // Two unfinished crafts at 2.4 with a credit of 0.6 make 5.4: 5 blocks go back and 0.4 stays
    // as credit.
    const Decimal refund = Decimal::Min(Decimal(LONG_MAX_VALUE),
                                        Decimal::Max(Decimal(0), (exact + Tolerance(amount, multiplier)).Floor()));
    const int64_t whole = refund.ToInt64().value_or(0);
    return {whole, (exact - refund).ToDouble()};
  } catch (const std::exception&) {
    return {0, NormalizeCredit(credit)};
  }
}

}  // namespace FurnaceIngredientMath
