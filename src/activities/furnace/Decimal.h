#pragma once

#include <cstdint>
#include <optional>

/// An exact base-10 number: a 96-bit coefficient and a scale of 0 to 28, so 28 to 29 significant digits. Results
/// that do not fit are rounded half to even at their last digit. Used where a fraction of a block must never drift.
class Decimal {
 public:
  Decimal() = default;
  Decimal(int64_t value);  // NOLINT: whole numbers convert freely

  /// Rounded to 7 significant digits first, as a float's shown value.
  static std::optional<Decimal> FromFloat(float value);
  /// Rounded to 15 significant digits first.
  static std::optional<Decimal> FromDouble(double value);

  /// The nearest double.
  double ToDouble() const;
  /// Truncated toward zero; none when out of range.
  std::optional<int64_t> ToInt64() const;

  Decimal Floor() const;
  Decimal Ceiling() const;

  /// Arithmetic throws std::overflow_error when a result exceeds the 96-bit range; division by zero throws too.
  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b);
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  friend Decimal operator/(const Decimal& a, const Decimal& b);
  friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
  friend bool operator<(const Decimal& a, const Decimal& b) { return Compare(a, b) < 0; }
  friend bool operator<=(const Decimal& a, const Decimal& b) { return Compare(a, b) <= 0; }
  friend bool operator>(const Decimal& a, const Decimal& b) { return Compare(a, b) > 0; }
  friend bool operator>=(const Decimal& a, const Decimal& b) { return Compare(a, b) >= 0; }

  static int Compare(const Decimal& a, const Decimal& b);
  static Decimal Max(const Decimal& a, const Decimal& b) { return a < b ? b : a; }
  static Decimal Min(const Decimal& a, const Decimal& b) { return b < a ? b : a; }

 private:
  static std::optional<Decimal> FromText(double value, int digits);

  bool negative = false;
  /// Below 2^96.
  unsigned __int128 coefficient = 0;
  /// Digits after the point.
  int scale = 0;

  friend struct DecimalMath;
};
