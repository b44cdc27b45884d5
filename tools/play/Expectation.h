#pragma once

#include <optional>
#include <string>
#include <string_view>

/// One `expect` line: a member of a JSON text, named by a JSON pointer, compared with a value. A member that is absent
/// or null counts as 0, and a bool as 0 or 1. Numbers compare with `==`, `!=`, `<`, `<=`, `>`, `>=`; texts with `==`,
/// `!=` and `contains`. A value in double quotes is a text; otherwise it is a number when it reads as one ("12", "1e6",
/// "Infinity", "NaN", "true"), else a text.
struct Expectation {
  std::string pointer;
  std::string op;
  std::string value;

  /// Reads "POINTER OP VALUE", where the value is the rest of the line. Throws `std::invalid_argument` when it is not
  /// one.
  static Expectation Parse(std::string_view line);

  /// Nothing when `json` meets it; otherwise why not, such as "/picks is 12, not > 20".
  std::optional<std::string> Check(std::string_view json) const;
};
