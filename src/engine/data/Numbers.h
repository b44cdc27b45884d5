#pragma once

#include <optional>
#include <string>
#include <string_view>

// Number texts for players and files. None of them depends on the machine's locale: the decimal point is always ".",
// and there are no group separators.

/// At most `digits` significant digits, switching to an exponent ("1.5E+20", "1E-05") for very large or small
/// values. NaN and the infinities read "NaN", "Infinity" and "-Infinity"; negative zero reads "0".
std::string NumberText(double value, int digits = 15);
/// A float gets 7 significant digits unless asked for more.
std::string NumberText(float value, int digits = 7);
/// Exactly `decimals` digits after the point, rounded to the nearest; "-0.00" reads "0.00".
std::string FixedText(double value, int decimals);
/// The whole text as a number, "NaN" and "Infinity" included; spaces around it are allowed.
std::optional<double> ParseNumber(std::string_view text);
