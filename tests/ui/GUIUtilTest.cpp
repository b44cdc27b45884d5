#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ui/GUIUtil.h"

namespace {

struct Case {
  double number;
  const char* text;
};

TEST(GUIUtilTest, SuffixesCutTheDecimalDigitsOfTheNumberItself) {
  const double infinity = std::numeric_limits<double>::infinity();
  for (const Case& c : std::initializer_list<Case>{
           {0.99, "0"},        {-5, "0"},
           {5, "5"},           {12.34, "12.3"},
           {999.99, "999.9"},  {1099, "1 K"},
           {1100, "1.1 K"},    {1200, "1.2 K"},
           {1234, "1.2 K"},    {2000, "2 K"},
           {1.5e6, "1.5 M"},   {999'999'999'999'999, "999.9 T"},
           {2e33, "2 Dc"},     {2e36, "2 aa"},
           {2.5e36, "2.5 aa"}, {5e111, "5 zz"},
           {5e114, "5 aaa"},   {infinity, "Infinity"},
           {-infinity, "0"},   {std::nan(""), "NaN"},
       }) {
    EXPECT_EQ(GUIUtil::SuffixifyDouble(c.number), c.text) << c.number;
  }
  EXPECT_EQ(GUIUtil::SuffixifyDoubleOptionalRounding(5), "5.0");
  EXPECT_EQ(GUIUtil::SuffixifyDoubleOptionalRounding(2000), "2.0 K");
  EXPECT_EQ(GUIUtil::SuffixifyFloat(1200.0f), "1.2 K");
}

TEST(GUIUtilTest, ShortSuffixesGiveSmallMantissasTwoDecimals) {
  for (const Case& c : std::initializer_list<Case>{
           {998.7, "998"},
           {999.5, "999 "},
           {1009, "1 K"},
           {1050, "1.05 K"},
           {1090, "1.09 K"},
           {1234, "1.23 K"},
           {12345, "12.3 K"},
           {123456, "123 K"},
           {2e18, "2 aa"},
           {2e96, "2 AA"},
           {std::numeric_limits<double>::infinity(), "Infinity"},
       }) {
    EXPECT_EQ(QuorvelNew::UIUtility::Suffixify(c.number), c.text) << c.number;
  }
}

struct Compact {
  double number;
  const char* amount;
  const char* price;
  const char* rate;
};

TEST(GUIUtilTest, TheCompactStyleKeepsCountsWholeAndRatesShortAndSharesOneSuffixForm) {
  const double infinity = std::numeric_limits<double>::infinity();
  for (const Compact& c : std::initializer_list<Compact>{
           {0, "0", "0", "0"},
           {0.1f, "0", "1", "0.1"},
           // A share keeps at most two decimals, and a tiny one its first figure.
           {0.753, "0", "1", "0.75"},
           {0.005, "0", "1", "0.005"},
           {1, "1", "1", "1"},
           {1.0499999523162842, "1", "2", "1.05"},
           {5.404301f, "5", "6", "5.4"},
           {12.5, "12", "13", "12.5"},
           {100.000001f, "100", "100", "100"},
           {280.5, "280", "281", "280"},
           {999.7, "999", "1,000", "999"},
           {1234, "1,234", "1,234", "1,234"},
           {9999.9, "9,999", "10.0 K", "9,999"},
           {12345, "12.3 K", "12.4 K", "12.3 K"},
           // In the suffix form too a count is cut and a price rounds up to the figure it shows, so that a price
           // never reads as less than what is asked, and the balance that falls short of it never as much. Its decimal
           // always shows, so that a number counting down keeps its form: "542.0 K", then "541.9 K".
           {535'912.4, "535.9 K", "536.0 K", "535.9 K"},
           {560'970, "560.9 K", "561.0 K", "560.9 K"},
           {561'000, "561.0 K", "561.0 K", "561.0 K"},
           {561'000.4, "561.0 K", "561.1 K", "561.0 K"},
           {999'950, "999.9 K", "1.0 M", "999.9 K"},
           {4.5e6, "4.5 M", "4.5 M", "4.5 M"},
           {4.5e6 + 1, "4.5 M", "4.6 M", "4.5 M"},
           {infinity, "Infinity", "Infinity", "Infinity"},
           {std::nan(""), "NaN", "NaN", "NaN"},
       }) {
    EXPECT_EQ(GUIUtil::Amount(c.number), c.amount) << c.number;
    EXPECT_EQ(GUIUtil::Price(c.number), c.price) << c.number;
    EXPECT_EQ(GUIUtil::Rate(c.number), c.rate) << c.number;
  }
  EXPECT_EQ(GUIUtil::Rate(-2.5), "-2.5");
  EXPECT_EQ(GUIUtil::PlusPPS(5.404301f), "+5.4 pps");
  // Off the header a rate reads compact, whole above a hundred and with a suffix from ten thousand, cut as the
  // header's is so that it never reads above it, and spells its unit as the header does.
  for (const auto& [rate, text] : std::vector<std::pair<double, std::string>>{{24693.84, "24.6 K pps"},
                                                                              {172606.28, "172.6 K pps"},
                                                                              {13158.6, "13.1 K pps"},
                                                                              {573.57, "573 pps"},
                                                                              {12.96, "12.9 pps"},
                                                                              {2.999999f, "3 pps"},
                                                                              {1234.5, "1,234 pps"},
                                                                              {12.5, "12.5 pps"},
                                                                              {1.0499999523162842, "1.05 pps"}}) {
    EXPECT_EQ(GUIUtil::PPS(rate), text) << rate;
  }
  // A bonus that adds nothing carries no sign, even when a trace of float noise is left in it.
  for (const auto& [percent, text] : std::vector<std::pair<double, std::string>>{
           {25, "+25%"}, {0, "0%"}, {0.00001, "0%"}, {-5, "-5%"}, {12.345, "+12.3%"}}) {
    EXPECT_EQ(GUIUtil::PlusPercent(percent), text) << percent;
  }
  EXPECT_EQ(GUIUtil::Percent(12.345), "12.3%");
  EXPECT_EQ(GUIUtil::PlusPPS(0), "0 pps");
  EXPECT_EQ(GUIUtil::Counted("1", "pick", "picks"), "1 pick");
  EXPECT_EQ(GUIUtil::Counted("0", "pick", "picks"), "0 picks");
  EXPECT_EQ(GUIUtil::Counted("1.2 K", "pick", "picks"), "1.2 K picks");
}

TEST(GUIUtilTest, ACountOutOfAWholeReadsInTheFormOfTheWhole) {
  for (const auto& [count, whole, text] : std::vector<std::tuple<double, double, std::string>>{
           {2480, 9999, "2,480 / 9,999"},
           {2480, 30300, "2.4 K / 30.3 K"},
           {0, 30300, "0 / 30.3 K"},
           {7, 30300, "7 / 30.3 K"},
           {12345, 4.5e6, "12.3 K / 4.5 M"},
       }) {
    EXPECT_EQ(GUIUtil::OutOf(count, whole), text) << count << " of " << whole;
  }
  // A balance beside a price takes the price's form.
  EXPECT_EQ(GUIUtil::AmountBeside(9000, 12345), "9.0 K");
  EXPECT_EQ(GUIUtil::AmountBeside(9000, 9999), "9,000");
  EXPECT_EQ(GUIUtil::AmountBeside(4'478'696'880, 5.71e9), "4.4 B");
  EXPECT_EQ(GUIUtil::AmountBeside(0.5, 5.71e9), "0");
  // The balance of picks beside a price of millions is still a whole count.
  EXPECT_EQ(GUIUtil::AmountBeside(431.9, 7e6), "431");
  EXPECT_EQ(GUIUtil::AmountBeside(1500, 7e6), "1.5 K");
}

TEST(GUIUtilTest, CommasHoldFifteenDigitsAndThousandsBeyond) {
  EXPECT_EQ(GUIUtil::SuffixifyDoubleWithComma(123456789), "123,456,789");
  EXPECT_EQ(GUIUtil::SuffixifyDoubleWithComma(123'456'789'012'345), "123,456,789,012,345");
  EXPECT_EQ(GUIUtil::SuffixifyDoubleWithComma(1'234'567'890'123'456), "1,234,567,890,123 K");
  EXPECT_EQ(GUIUtil::SuffixifyDoubleWithComma(-1234), "-1,234");
  EXPECT_EQ(GUIUtil::SuffixifyDoubleWithComma(std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(GUIUtil::SuffixifyDoubleWithComma(-std::numeric_limits<double>::infinity()), "-Infinity");
  EXPECT_EQ(GUIUtil::SuffixifyDoubleWithComma(std::nan("")), "NaN");
}

TEST(GUIUtilTest, DurationsReadAsClockAndLetters) {
  EXPECT_EQ(GUIUtil::SecondsToMinutesPrettyString(59), "59");
  EXPECT_EQ(GUIUtil::SecondsToMinutesPrettyString(60), "1:00");
  EXPECT_EQ(GUIUtil::SecondsToMinutesPrettyString(3605), "1:00:05");
  EXPECT_EQ(GUIUtil::SecondsToMinutesPrettyString(86400), "24:00:00");
  EXPECT_EQ(GUIUtil::SecondsToTimeCharString(3725), "1 h  2 m  5 s");
  EXPECT_EQ(GUIUtil::SecondsToTimeCharString(300), "5 m  ");
  EXPECT_EQ(GUIUtil::SecondsToTimeCharString(0), "");
  // A duration in a sentence reads in its two largest units, never skipping one between them.
  for (const auto& [seconds, text] : std::vector<std::pair<int, std::string>>{{86400 + 1, "1d 0h"},
                                                                              {3 * 86400, "3d 0h"},
                                                                              {2 * 86400 - 1, "1d 23h"},
                                                                              {3725, "1h 2m"},
                                                                              {3600 + 5, "1h 0m"},
                                                                              {300, "5m 0s"},
                                                                              {29, "29s"}}) {
    EXPECT_EQ(GUIUtil::SecondsToTimeCharStringInText(seconds), text) << seconds;
  }
  EXPECT_EQ(GUIUtil::SecondsToTimeCharStringInText(0), "0s") << "a sentence never loses its time";
  EXPECT_EQ(GUIUtil::SecondsToTimeCharStringInText(-3), "0s");
}

TEST(GUIUtilTest, HexColoursTakeEitherPrefixAndAnOptionalAlpha) {
  const Color green = GUIUtil::hexToColor("#00FF00");
  EXPECT_EQ(green.g, 1);
  EXPECT_EQ(green.a, 1);
  EXPECT_EQ(GUIUtil::hexToColor("0x00FF00").g, 1);
  EXPECT_NEAR(GUIUtil::hexToColor("FF800080").a, 0.502, 0.001);
  EXPECT_EQ(GUIUtil::hexToColor("#FF80001").a, 1);
  EXPECT_THROW(GUIUtil::hexToColor("#FF80"), std::invalid_argument);
  EXPECT_THROW(GUIUtil::hexToColor("GG0000"), std::invalid_argument);
}

}  // namespace
