/*
 * Carries out base-10 arithmetic by widening coefficients to 384-bit integers, working on those
 * without loss, and handing the wide result to DecimalMath::Fit, which rounds it back into 96 bits
 * and at most 28 decimals. Sign and magnitude are kept apart, so carries and rounding work on
 * unsigned numbers. Conversions from floating point go through printed decimal text, which yields
 * 0.1 rather than its binary neighbour.
 */
#include "activities/furnace/Decimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#pragma clang diagnostic ignored "-Wbit-int-extension"

// Wide enough for a 96-bit coefficient times 10^57 (the widest division), with room to spare.
using Wide = unsigned _BitInt(384);

namespace {

constexpr int MAX_SCALE = 28;
const Wide LIMIT = Wide(1) << 96;

Wide Pow10(int n) {
  Wide result = 1;
  for (int i = 0; i < n; ++i) result *= 10;
  return result;
}

}  // namespace

// Turns a wide coefficient into one that fits, dropping digits with halves to even. `sticky` says that digits below
// the coefficient were already lost and were not zero, so an apparent tie rounds up.
struct DecimalMath {
  // Retries with one more digit dropped until the result is below LIMIT. Each try divides the
  // original coefficient, because rounding an already rounded value could round twice.
  static Decimal Fit(bool negative, Wide coefficient, int scale, bool sticky) {
    int drop = std::max(0, scale - MAX_SCALE);
    while (true) {
      Wide kept = coefficient;
      if (drop > 0) {
        const Wide divisor = Pow10(drop);
        kept = coefficient / divisor;
        const Wide rest = coefficient % divisor;
        const Wide half = divisor / 2;
        // Dropping one digit turns 25 into 2 and 35 into 4, but 25 with sticky set into 3, since
        // the true value lies above the tie.
        if (rest > half || (rest == half && (sticky || (kept & 1) != 0))) ++kept;
      }
      if (kept < LIMIT) return Make(negative, kept, scale - drop);
      ++drop;
      // Only digits after the point may go; having to drop more than scale of them means the whole
      // part itself is too large.
      if (drop > scale) throw std::overflow_error("decimal overflow");
    }
  }

  // Zero loses its sign here, so a negative result that rounds away does not become -0.
  static Decimal Make(bool negative, Wide coefficient, int scale) {
    Decimal d;
    d.coefficient = static_cast<unsigned __int128>(coefficient);
    d.scale = scale;
    d.negative = negative && d.coefficient != 0;
    return d;
  }

  // Needs scale to be at least d.scale, since Pow10 of a negative count returns 1 and would leave
  // the coefficient unscaled.
  static Wide Scaled(const Decimal& d, int scale) { return Wide(d.coefficient) * Pow10(scale - d.scale); }

  // Brings both to the larger scale, then adds magnitudes of like sign or takes the smaller from
  // the larger. For 1.5 - 2.25 that is 150 and 225 at scale 2, giving 75 with b's flipped sign:
  // -0.75.
  static Decimal Add(const Decimal& a, bool flipB, const Decimal& b) {
    const bool bNegative = b.negative != flipB;
    const int scale = std::max(a.scale, b.scale);
    const Wide x = Scaled(a, scale);
    const Wide y = Scaled(b, scale);
    if (a.negative == bNegative) return Fit(a.negative, x + y, scale, false);
    if (x >= y) return Fit(a.negative, x - y, scale, false);
    return Fit(bNegative, y - x, scale, false);
  }
};

// Negating value + 1 keeps INT64_MIN in range, whose own negation does not fit int64_t.
Decimal::Decimal(int64_t value)
    : negative(value < 0),
      coefficient(value < 0 ? static_cast<unsigned __int128>(-(value + 1)) + 1
                            : static_cast<unsigned __int128>(value)) {}

std::optional<Decimal> Decimal::FromText(double value, int digits) {
  if (!std::isfinite(value)) return std::nullopt;
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
  const std::string s = text;
  const size_t e = s.find('e');
  const int exponent = std::atoi(s.c_str() + e + 1);
  bool negative = false;
  Wide mantissa = 0;
  for (size_t i = 0; i < e; ++i) {
    if (s[i] == '-') negative = true;
    if (s[i] >= '0' && s[i] <= '9') mantissa = mantissa * 10 + static_cast<unsigned>(s[i] - '0');
  }
  // With 7 digits, 0.1 prints as 1.000000e-01, so mantissa 1000000 gets scale 6 + 1 = 7. A
  // negative scale stands for trailing zeros, which go into the coefficient.
  const int scale = digits - 1 - exponent;
  try {
    if (scale < 0) return DecimalMath::Fit(negative, mantissa * Pow10(-scale), 0, false);
    return DecimalMath::Fit(negative, mantissa, scale, false);
  } catch (const std::overflow_error&) {
    return std::nullopt;
  }
}

std::optional<Decimal> Decimal::FromFloat(float value) { return FromText(value, 7); }

std::optional<Decimal> Decimal::FromDouble(double value) { return FromText(value, 15); }

double Decimal::ToDouble() const {
  std::string digits;
  unsigned __int128 c = coefficient;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(c % 10)));
    c /= 10;
  } while (c != 0);
  // strtod rounds once from the exact digits; converting the coefficient and then dividing could
  // round twice.
  const std::string text = (negative ? "-" : "") + digits + "e-" + std::to_string(scale);
  return std::strtod(text.c_str(), nullptr);
}

std::optional<int64_t> Decimal::ToInt64() const {
  const unsigned __int128 whole = coefficient / static_cast<unsigned __int128>(Pow10(scale));
  const unsigned __int128 limit = static_cast<unsigned __int128>(INT64_MAX) + (negative ? 1 : 0);
  if (whole > limit) return std::nullopt;
  // The magnitude 2^63 has no positive int64_t, so it maps to INT64_MIN without a negation.
  if (negative) return whole == limit ? INT64_MIN : -static_cast<int64_t>(whole);
  return static_cast<int64_t>(whole);
}

Decimal Decimal::Floor() const {
  const Wide unit = Pow10(scale);
  Wide whole = Wide(coefficient) / unit;
  // Going down means a larger magnitude below zero: -2.5 has whole 2 and a rest, so it becomes -3,
  // while Ceiling leaves it at -2.
  if (negative && Wide(coefficient) % unit != 0) ++whole;
  return DecimalMath::Fit(negative, whole, 0, false);
}

Decimal Decimal::Ceiling() const {
  const Wide unit = Pow10(scale);
  Wide whole = Wide(coefficient) / unit;
  if (!negative && Wide(coefficient) % unit != 0) ++whole;
  return DecimalMath::Fit(negative, whole, 0, false);
}

Decimal operator+(const Decimal& a, const Decimal& b) { return DecimalMath::Add(a, false, b); }

Decimal operator-(const Decimal& a, const Decimal& b) { return DecimalMath::Add(a, true, b); }

Decimal operator*(const Decimal& a, const Decimal& b) {
  return DecimalMath::Fit(a.negative != b.negative, Wide(a.coefficient) * Wide(b.coefficient), a.scale + b.scale,
                          false);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
  if (b.coefficient == 0) throw std::domain_error("decimal division by zero");
  // Enough extra digits that the quotient always has a digit to drop, so the rounding sees what the division lost.
  const int EXTRA = std::max(40, MAX_SCALE + 1 + b.scale - a.scale);
  const Wide numerator = Wide(a.coefficient) * Pow10(EXTRA);
  const Wide quotient = numerator / Wide(b.coefficient);
  // For 1 / 3 the quotient is 40 threes at scale 40; Fit drops 12 of them, and sticky tells it
  // that more followed.
  const bool sticky = numerator % Wide(b.coefficient) != 0;
  return DecimalMath::Fit(a.negative != b.negative, quotient, a.scale + EXTRA - b.scale, sticky);
}

int Decimal::Compare(const Decimal& a, const Decimal& b) {
  const bool aNeg = a.negative && a.coefficient != 0;
  const bool bNeg = b.negative && b.coefficient != 0;
  if (aNeg != bNeg) return aNeg ? -1 : 1;
  const int scale = std::max(a.scale, b.scale);
  const Wide x = DecimalMath::Scaled(a, scale);
  const Wide y = DecimalMath::Scaled(b, scale);
  const int magnitude = x < y ? -1 : (x > y ? 1 : 0);
  return aNeg ? -magnitude : magnitude;
}
