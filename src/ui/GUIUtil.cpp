#include "ui/GUIUtil.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/data/Numbers.h"

namespace {

constexpr std::array<std::string_view, 12> EARLY_SUFFIXES = {"",   "K",  "M",  "B",  "T",  "Qa",
                                                             "Qi", "Sx", "Sp", "Oc", "No", "Dc"};
constexpr std::array<std::string_view, 6> SHORT_SUFFIXES = {"", "K", "M", "B", "T", "Q"};
constexpr int LETTERS = 26;

/// A number of at least 1 split on its shortest decimal form: its group of thousands, the whole part within the
/// group, and the digits after it. Working on the digits keeps 1,200 from being read as 1.1999... thousands.
struct Grouped {
  int group = 0;
  long long whole = 0;
  std::string decimals;
};

template <class Number>
Grouped Group(Number num) {
  std::array<char, 64> buffer{};
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), num, std::chars_format::scientific);
  const std::string_view text(buffer.data(), written.ptr);
  const size_t exponentAt = text.find('e');
  std::string digits;
  for (const char digit : text.substr(0, exponentAt)) {
    if (digit != '.') digits.push_back(digit);
  }
  const int exponent = std::stoi(std::string(text.substr(exponentAt + 1)));
  Grouped grouped;
  grouped.group = exponent / 3;
  const size_t wholeDigits = static_cast<size_t>(exponent - 3 * grouped.group + 1);
  if (digits.size() < wholeDigits + 2) digits.resize(wholeDigits + 2, '0');
  grouped.whole = std::stoll(digits.substr(0, wholeDigits));
  grouped.decimals = digits.substr(wholeDigits);
  return grouped;
}

/// Infinity and NaN as the game's data writes them; none for a finite number.
const char* NotFinite(double num) {
  if (std::isnan(num)) return "NaN";
  if (std::isinf(num) && num > 0) return "Infinity";
  return nullptr;
}

std::string WithSuffix(std::string figures, const std::string& suffix) {
  return suffix.empty() ? figures : figures + " " + suffix;
}

template <class Number>
std::string Suffixify(Number num, bool alwaysDecimal) {
  if (const char* text = NotFinite(num)) return text;
  if (!(num >= 1)) return "0";
  const Grouped grouped = Group(num);
  std::string figures = std::to_string(grouped.whole);
  if (alwaysDecimal || grouped.decimals[0] != '0') figures += "." + grouped.decimals.substr(0, 1);
  return WithSuffix(figures, GUIUtil::Suffix(grouped.group));
}

std::string WithSeparators(const std::string& digits) {
  std::string out;
  for (size_t index = 0; index < digits.size(); ++index) {
    if (index > 0 && (digits.size() - index) % 3 == 0) out.push_back(',');
    out.push_back(digits[index]);
  }
  return out;
}

int HexPair(const std::string& hex, size_t at) {
  int value = 0;
  const auto parsed = std::from_chars(hex.data() + at, hex.data() + at + 2, value, 16);
  if (parsed.ec != std::errc() || parsed.ptr != hex.data() + at + 2) {
    throw std::invalid_argument(fmt::format("\"{}\" is no hexadecimal colour", hex));
  }
  return value;
}

}  // namespace

namespace GUIUtil {

std::string Suffix(int group) {
  if (group < static_cast<int>(EARLY_SUFFIXES.size())) return std::string(EARLY_SUFFIXES.at(group));
  const int letter = group - static_cast<int>(EARLY_SUFFIXES.size());
  return std::string(letter / LETTERS + 2, static_cast<char>('a' + letter % LETTERS));
}

std::string SuffixifyDouble(double num) { return Suffixify(num, false); }

std::string SuffixifyDoubleOptionalRounding(double num) { return Suffixify(num, true); }

std::string SuffixifyFloat(float num) { return Suffixify(num, false); }

std::string SinglePrecisionText(double value) {
  if (!std::isfinite(value)) return NumberText(value);
  return std::abs(value) < 1e7 ? fmt::format("{:.7g}", value) : fmt::format("{:.0f}", value);
}

std::string Amount(double count) {
  if (const char* text = NotFinite(count)) return text;
  if (!(count >= 1)) return "0";
  if (count < 10000) return WithSeparators(fmt::format("{:.0f}", std::trunc(count)));
  return SuffixifyDoubleOptionalRounding(count);
}

std::string OutOf(double count, double whole) { return AmountBeside(count, whole) + " / " + Amount(whole); }

std::string AmountBeside(double count, double other) {
  const bool suffixed = std::isfinite(other) && other >= 10000;
  // Below a thousand the suffix form has no suffix, and a count has no decimal.
  return suffixed && std::isfinite(count) && count >= 1000 ? SuffixifyDoubleOptionalRounding(count) : Amount(count);
}

std::string Price(double price) {
  if (!std::isfinite(price)) return Amount(price);
  // A whisker of float noise above a whole price is noise, not a further pick to pay.
  const double whole = std::ceil(price - 1e-9 * std::max(1.0, std::abs(price)));
  if (whole < 10000) return Amount(whole);
  // In the suffix form the price rounds up to its tenth as well, so that it never reads as less than what is asked,
  // at any size: 560,970 reads "561.0 K", as 280.5 reads "281".
  const Grouped grouped = Group(whole);
  long long tenths = grouped.whole * 10 + (grouped.decimals[0] - '0');
  if (grouped.decimals.find_first_not_of('0', 1) != std::string::npos) ++tenths;
  int group = grouped.group;
  // 999.95 K rounds up to the next group's 1.
  if (tenths >= 10000) {
    tenths = 10;
    ++group;
  }
  return WithSuffix(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10), Suffix(group));
}

std::string Rate(double rate) {
  if (const char* text = NotFinite(rate)) return text;
  if (std::isinf(rate)) return "-Infinity";
  const double size = std::abs(rate);
  // From 999.5 on, three figures would round up to an exponent.
  if (size >= 999.5) return (rate < 0 ? "-" : "") + Amount(size);
  // "{:.3g}" gives three significant figures and drops the zeros behind them; it turns to an exponent only below
  // 0.0001, where a rate reads as none anyway.
  if (size < 0.0001) return "0";
  // A share under a hundredth keeps its first figure, so that it never reads as none.
  if (size < 0.01) return fmt::format("{:.1g}", rate);
  // Else no more than two decimals, as money is read: "0.75", not "0.753".
  std::string text = fmt::format("{:.2f}", std::stod(fmt::format("{:.3g}", rate)));
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

std::string Plus(double value) {
  std::string text = Rate(value);
  if (text == "0" || text.starts_with("-")) return text;
  return "+" + text;
}

std::string PlusPPS(double rate) { return Plus(rate) + " pps"; }

std::string PicksRate(double pps) {
  double hundredths = pps * 100;
  const double next = std::ceil(hundredths);
  if (std::isfinite(hundredths) && next - hundredths < std::min(0.5, std::max(1e-3, std::abs(hundredths) * 2e-7)))
    hundredths = next;
  const double whole = std::isfinite(hundredths) ? std::trunc(hundredths / 100) : pps;
  std::string text = SuffixifyDoubleWithComma(whole);
  const double cents = std::trunc(hundredths - whole * 100);
  if (cents >= 1 && text.size() <= 12) text += fmt::format(".{:02}", static_cast<int>(cents));
  return text;
}

std::string CompactRate(double rate) {
  if (!std::isfinite(rate)) return Rate(rate);
  const double size = std::abs(rate);
  // Cut, as the header cuts it, so that no rate here reads above the header's: three figures, the whole part from a
  // hundred on. Rates add up in single precision, so a whisker below the next figure counts as it.
  const int decimals = size >= 100 ? 0 : size >= 10 ? 1 : size >= 1 ? 2 : -1;
  if (decimals < 0) return Rate(rate);
  const double scale = std::pow(10.0, decimals);
  double scaled = size * scale;
  if (std::ceil(scaled) - scaled < std::max(1e-3, scaled * 2e-7)) scaled = std::ceil(scaled);
  const double cut = std::trunc(scaled) / scale;
  std::string text = decimals == 0 ? Amount(cut) : fmt::format("{:.{}f}", cut, decimals);
  if (decimals > 0) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return (rate < 0 ? "-" : "") + text;
}

std::string PPS(double rate) { return CompactRate(rate) + " pps"; }

std::string Percent(double percent) { return Rate(percent) + "%"; }

std::string PlusPercent(double percent) { return Plus(percent) + "%"; }

std::string Counted(const std::string& number, const char* one, const char* many) {
  return number + " " + (number == "1" ? one : many);
}

int NumOfDigits(double num) {
  if (!(num >= 1)) return 1;
  if (std::isinf(num)) return std::numeric_limits<int>::max();
  return static_cast<int>(fmt::format("{:.0f}", std::trunc(num)).size());
}

std::string SuffixifyDoubleWithComma(double num) {
  if (const char* text = NotFinite(num)) return text;
  // Every digit is written here, negatives too, so the lowest infinity needs a word of its own.
  if (std::isinf(num)) return "-Infinity";
  const double whole = std::trunc(num);
  const bool negative = whole < 0;
  const int excess = NumOfDigits(std::abs(whole)) - 15;
  std::string digits;
  std::string suffix;
  if (excess < 1) {
    digits = fmt::format("{:.0f}", std::abs(whole));
  } else {
    const int groups = excess / 3 + 1;
    digits = fmt::format("{:.0f}", std::abs(whole) / std::pow(10.0, 3 * groups));
    suffix = Suffix(groups);
  }
  return WithSuffix((negative ? "-" : "") + WithSeparators(digits), suffix);
}

std::string SecondsToMinutesPrettyString(int totalSeconds) {
  const int hours = totalSeconds / 3600;
  const int minutes = totalSeconds / 60 % 60;
  const int seconds = totalSeconds % 60;
  if (totalSeconds < 60) return std::to_string(totalSeconds);
  if (totalSeconds < 3600) return fmt::format("{}:{:02}", totalSeconds / 60, seconds);
  return fmt::format("{}:{:02}:{:02}", hours, minutes, seconds);
}

std::string SecondsToTimeCharString(int totalSeconds) {
  std::string text;
  const int hours = totalSeconds % 86400 / 3600;
  const int minutes = totalSeconds % 3600 / 60;
  if (totalSeconds >= 86400) text += fmt::format("{} d  ", totalSeconds / 86400);
  if (hours > 0) {
    text += fmt::format("{} h  {} m  ", hours, minutes);
  } else if (minutes > 0) {
    text += fmt::format("{} m  ", minutes);
  }
  if (totalSeconds % 60 > 0) text += fmt::format("{} s", totalSeconds % 60);
  return text;
}

std::string SecondsToTimeCharStringInText(int totalSeconds) {
  // A countdown may leave its place blank at zero, but a sentence cannot: "Time left" with no time reads as a fault.
  if (totalSeconds <= 0) return "0s";
  // The countdowns' letters, in the two largest units and never one skipped between them: a day and a second read
  // "1d 0h", not "1d 1s", which looks like a day and a moment.
  static constexpr std::array<std::pair<int, std::string_view>, 4> UNITS = {
      {{86400, "d"}, {3600, "h"}, {60, "m"}, {1, "s"}}};
  size_t largest = 0;
  while (totalSeconds < UNITS.at(largest).first) ++largest;
  const auto& [size, letter] = UNITS.at(largest);
  std::string text = fmt::format("{}{}", totalSeconds / size, letter);
  if (largest + 1 < UNITS.size()) {
    const auto& [nextSize, nextLetter] = UNITS.at(largest + 1);
    text += fmt::format(" {}{}", totalSeconds % size / nextSize, nextLetter);
  }
  return text;
}

Color hexToColor(const std::string& hex) {
  std::string clean = hex;
  for (const std::string_view prefix : {"0x", "#"}) {
    for (size_t at = clean.find(prefix); at != std::string::npos; at = clean.find(prefix))
      clean.erase(at, prefix.size());
  }
  if (clean.size() < 6) throw std::invalid_argument(fmt::format("\"{}\" is too short for a colour", hex));
  const float alpha = clean.size() == 8 ? static_cast<float>(HexPair(clean, 6)) / 255 : 1.0f;
  return Color{static_cast<float>(HexPair(clean, 0)) / 255, static_cast<float>(HexPair(clean, 2)) / 255,
               static_cast<float>(HexPair(clean, 4)) / 255, alpha};
}

}  // namespace GUIUtil

namespace QuorvelNew::UIUtility {

std::string Suffix(int group) {
  if (group < static_cast<int>(SHORT_SUFFIXES.size())) return std::string(SHORT_SUFFIXES.at(group));
  const int letter = group - static_cast<int>(SHORT_SUFFIXES.size());
  const bool upper = (letter / LETTERS) % 2 == 1;
  return std::string(letter / (2 * LETTERS) + 2, static_cast<char>((upper ? 'A' : 'a') + letter % LETTERS));
}

std::string Suffixify(double num) {
  if (const char* text = NotFinite(num)) return text;
  if (!(num >= 1)) return "0";
  // Below 999 the whole number stands alone; from 999 up to 1000 it takes the group's form with an empty suffix.
  if (num < 999) return std::to_string(static_cast<long long>(num));
  const Grouped grouped = Group(num);
  const std::string whole = std::to_string(grouped.whole);
  const size_t decimals = whole.size() >= 3 ? 0 : 3 - whole.size();
  std::string figures = whole;
  if (decimals > 0 && std::stoi(grouped.decimals.substr(0, decimals)) >= 1) {
    figures += "." + grouped.decimals.substr(0, decimals);
  }
  return figures + " " + Suffix(grouped.group);
}

std::string SecondsToClockString(int totalSeconds, bool addSpace) {
  if (totalSeconds <= 0) return "";
  const std::string colon = addSpace ? " : " : ":";
  const std::string dot = addSpace ? " . " : ".";
  const int days = totalSeconds / 86400;
  const int hours = totalSeconds % 86400 / 3600;
  const int minutes = totalSeconds % 3600 / 60;
  const int seconds = totalSeconds % 60;
  if (totalSeconds >= 86400) {
    return fmt::format("{}{}{}{}{:02}{}{:02}", days, dot, hours, colon, minutes, colon, seconds);
  }
  if (totalSeconds >= 3600) return fmt::format("{}{}{:02}{}{:02}", hours, colon, minutes, colon, seconds);
  if (minutes > 0) return fmt::format("{}{}{:02}", minutes, colon, seconds);
  return std::to_string(seconds);
}

std::string SecondsToTimeCharString(int totalSeconds, bool capitalize, bool longSuffix, bool hideSeconds,
                                    const std::string& richStyle, const std::string& richStyleClose) {
  if (totalSeconds <= 0) return "";
  // Days, hours, minutes, seconds; by [capitalize][longSuffix].
  static constexpr std::string_view UNITS[2][2][4] = {{{"d ", "h ", "m ", "s"}, {"days ", "hr ", "min ", "sec"}},
                                                      {{"D ", "H ", "M ", "S"}, {"DAYS ", "HR ", "MIN ", "SEC"}}};
  const auto& units = UNITS[capitalize ? 1 : 0][longSuffix ? 1 : 0];
  const bool tagged = !richStyle.empty() && !richStyleClose.empty();
  const auto unit = [&](int value, int which) {
    return std::to_string(value) +
           (tagged ? richStyle + std::string(units[which]) + richStyleClose : std::string(units[which]));
  };
  const int days = totalSeconds / 86400;
  const int hours = totalSeconds % 86400 / 3600;
  const int minutes = totalSeconds % 3600 / 60;
  const int seconds = totalSeconds % 60;
  std::string text;
  if (totalSeconds >= 86400) text += unit(days, 0);
  if (hours >= 1) text += unit(hours, 1);
  if (hours >= 1 || minutes >= 1) text += unit(minutes, 2);
  if (seconds > 0 && !(hideSeconds && (hours > 0 || minutes > 0))) text += unit(seconds, 3);
  return text;
}

}  // namespace QuorvelNew::UIUtility
