#pragma once

#include <string>

#include "engine/core/Color.h"

/// Turns the game's huge numbers, durations and colour codes into what the screens show. Amounts are cut, never
/// rounded up, so what a player holds never reads as more than it is; they are worked out on the decimal digits of
/// the number, so 1,200 reads "1.2 K" and not one step lower.
namespace GUIUtil {

/// "0" below 1; else the whole part and one decimal of the number's group of thousands, then its suffix: "1.2 K",
/// "999.9 T", "2.5 aa". The decimal is left out when it is 0. Infinity reads "Infinity" and NaN "NaN".
std::string SuffixifyDouble(double num);
/// The same, always with the decimal: "5.0", "2.0 K".
std::string SuffixifyDoubleOptionalRounding(double num);
/// `SuffixifyDouble` of a single-precision number.
std::string SuffixifyFloat(float num);
/// A value that comes from single precision, as a player reads it: at most seven significant digits, so that the
/// noise in a float's last bits ("1.1000000238418579", "3.1790001") never shows, whole numbers past that written out
/// in full, no exponent. Takes a double so that a float scaled in double precision reads the same.
std::string SinglePrecisionText(double value);
// The compact style: how a screen writes a number that a player reads, wherever no format of its own is laid down.
// Counts and prices are whole; rates and shares keep three significant figures; from ten thousand on, both take the
// suffix form with its decimal always written, as `SuffixifyDoubleOptionalRounding` writes it ("12.3 K", "542.0 K"),
// so that every screen reads a big number the same way, and one that counts down ("542.0 K", "541.9 K") keeps its
// form and its width.

/// A count: the whole part, every digit below 10,000 and grouped as the header's picks are ("9,999"), else "12.3 K"
/// or "12.0 K".
/// "0" below 1.
std::string Amount(double count);
/// A count out of a whole, "2,480 / 9,999" or "2.4 K / 30.3 K": both as `Amount`, except that once the whole takes the
/// suffix form the count takes it too, so that the two read alike.
std::string OutOf(double count, double whole);
/// A count in the form of another number of its sentence, such as the balance beside a price: as `Amount`, but in
/// the suffix form once the other takes it ("9.0 K" beside "12.4 K"); a count under a thousand stays whole ("431"
/// beside "7 M").
std::string AmountBeside(double count, double other);
/// A price: as `Amount`, but rounded up to the last figure it shows, so a price never reads as less than what is
/// asked ("281" for 280.5, "561.0 K" for 560,970), where a count is cut.
std::string Price(double price);
/// A rate, a share or a multiplier: three significant figures, at most two of them decimals, without trailing zeros
/// ("5.4", "1.05", "0.75", "250") below 1,000, then as `Amount`; under a hundredth, its first figure ("0.005"). A
/// negative rate keeps its sign.
std::string Rate(double rate);
/// "+5.4", "-2" or "0": what a bonus adds, as `Rate` with its sign; no sign where it reads as none, so that nothing
/// shows "+0".
std::string Plus(double value);
/// "+5.4 pps", the rate that a purchase adds, in the compact style ("0 pps" when it adds nothing): a store row's gain
/// beside its price.
std::string PlusPPS(double rate);
/// The header's own figure for the player's rate of picks: every digit of the whole part, grouped, then the
/// hundredths when there are any and the figure is short ("24,693.84", "12.50", "3"). Only the header writes a rate
/// this way; every other screen writes one in the compact style (`PPS`). Rates add up in single precision: a whisker
/// below the next hundredth is noise and counts as it.
std::string PicksRate(double pps);
/// "573", "5.4", "24.6 K": a rate of picks a second in the compact style, as `Rate` but cut as the header cuts, never
/// rounded up, so that no rate reads above the header's.
std::string CompactRate(double rate);
/// "573 pps": `CompactRate` with the unit spelt as the header spells it.
std::string PPS(double rate);
/// "25%", "0.5%": a share given in percent, as `Rate` with the sign straight after it, as every percent is written.
std::string Percent(double percent);
/// "+25%", "0%": a share that a bonus adds, given in percent.
std::string PlusPercent(double percent);
/// "1 pick", "0 picks", "1.2 K picks": the word that follows a number, singular only when the number reads "1".
std::string Counted(const std::string& number, const char* one, const char* many);

/// Every digit with thousands separators, up to 15 digits; beyond, in thousands with a suffix: "1,234,567,890,123 K".
/// Infinities read "Infinity" and "-Infinity", NaN "NaN".
std::string SuffixifyDoubleWithComma(double num);
/// Digits of the whole part; 1 below 1.
int NumOfDigits(double num);
/// The suffix of a group of thousands: "", "K", "M" ... "Dc", then "aa", "bb" ... "zz", "aaa" ...
std::string Suffix(int group);
/// "5", "1:05", "1:00:05"; hours are not split into days.
std::string SecondsToMinutesPrettyString(int totalSeconds);
/// "1 h  2 m  5 s", "5 m  "; each unit but the seconds is followed by two blanks.
std::string SecondsToTimeCharString(int totalSeconds);
/// A duration as a player reads it, wherever no clock of its own is laid down: in the letters the countdowns use, its
/// two largest units with none skipped between them and one blank between the two: "1d 0h", "3d 0h", "1h 2m", "5m 0s",
/// "29s"; the rest is cut. "0s" at 0 or below, where the countdowns show nothing.
std::string SecondsToTimeCharStringInText(int totalSeconds);
/// "#FF8000", "0xFF8000" or "FF800080" (with alpha). Throws `std::invalid_argument` for a text that is no colour.
Color hexToColor(const std::string& hex);

}  // namespace GUIUtil

namespace QuorvelNew::UIUtility {

/// Shorter suffixes and finer figures for small mantissas: "1.23 K", "12.3 K", "123 K", "2 aa", "2 AA".
std::string Suffixify(double num);
/// The suffix of a group of thousands: "", "K", "M", "B", "T", "Q", then "aa" ... "zz", "AA" ... "ZZ", "aaa" ...
std::string Suffix(int group);
/// A clock: "5", "1:05", "1:00:05", and with days "2.3:04:05"; `addSpace` writes " : " and " . ". Empty at 0 or below.
std::string SecondsToClockString(int totalSeconds, bool addSpace);
/// Units in letters: "1h 2m 5s"; capitals with `capitalize` ("1H"), long units with `longSuffix` ("1hr 2min"), no
/// seconds beside hours or minutes with `hideSeconds`. With both tags given, each unit is wrapped in them. Empty at 0
/// or below.
std::string SecondsToTimeCharString(int totalSeconds, bool capitalize, bool longSuffix, bool hideSeconds,
                                    const std::string& richStyle = {}, const std::string& richStyleClose = {});

}  // namespace QuorvelNew::UIUtility
