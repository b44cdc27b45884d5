/*
 * Formats doubles with fmt and parses them with `from_chars`. Special values are handled by name
 * on both sides, before the library sees them.
 */
#include "engine/data/Numbers.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace {

std::optional<std::string> SpecialText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return std::nullopt;
}

/// Rounding can leave "-0" or "-0.00" behind, which a player should not see.
std::string WithoutNegativeZero(std::string text) {
  // Only zeros and a point may follow the minus: "-0.00" loses it, "-0.05" keeps it.
  if (text.starts_with('-') && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
  return text;
}

}  // namespace

std::string NumberText(double value, int digits) {
  if (auto special = SpecialText(value)) return *special;
  // 1234.5 with 2 digits gives "1.2E+03".
  return WithoutNegativeZero(fmt::format("{:.{}G}", value, std::max(digits, 1)));
}

// Widening exposes the float's error past its own precision: 0.1f reads "0.1" with 7 digits, but
// "0.100000001490116" with 15.
std::string NumberText(float value, int digits) { return NumberText(static_cast<double>(value), digits); }

std::string FixedText(double value, int decimals) {
  if (auto special = SpecialText(value)) return *special;
  return WithoutNegativeZero(fmt::format("{:.{}f}", value, std::max(decimals, 0)));
}

std::optional<double> ParseNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text == "NaN") return std::nan("");
  if (text == "Infinity") return HUGE_VAL;
  if (text == "-Infinity") return -HUGE_VAL;
  // `from_chars` does not accept a leading plus.
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  // The number must reach the end, so "12px" is refused, as is "1e999", which is out of range.
  if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}
