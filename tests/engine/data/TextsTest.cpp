/*
 * Checks how numbers and dates become text and are read back. Number texts have a fixed count of
 * significant digits and do not follow the locale. Dates are seconds since 1970, carried through
 * ISO texts and broken-down dates. The last test sets the time zone of the whole process, which
 * stays set afterwards, so a test added here should not count on the machine's own zone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>

#include "engine/data/Dates.h"
#include "engine/data/Numbers.h"

namespace {

TEST(NumberText, UsesSevenDigitsForFloatsFifteenForDoublesAndNoLocale) {
  // The rows sit on the edges: 12345678 is cut to seven digits, 1e15 and 0.00001 switch to an
  // exponent while 0.0001 does not, 2.5 rounds to the even 2, and a negative that rounds to zero
  // loses its sign.
  const struct {
    std::string text;
    std::string_view expected;
  } CASES[] = {
      {NumberText(0.1f), "0.1"},
      {NumberText(12345678.0f), "1.234568E+07"},
      {NumberText(1.0 / 3), "0.333333333333333"},
      {NumberText(1.0 / 3, 17), "0.33333333333333331"},
      {NumberText(1e15), "1E+15"},
      {NumberText(0.00001), "1E-05"},
      {NumberText(0.0001), "0.0001"},
      {NumberText(-0.0), "0"},
      {NumberText(std::numeric_limits<double>::infinity()), "Infinity"},
      {NumberText(-std::numeric_limits<float>::infinity()), "-Infinity"},
      {NumberText(std::nan("")), "NaN"},
      {FixedText(2.5, 0), "2"},
      {FixedText(1234.5678, 2), "1234.57"},
      {FixedText(-0.001, 2), "0.00"},
  };
  for (const auto& [text, expected] : CASES) EXPECT_EQ(text, expected);
  EXPECT_EQ(ParseNumber(" 1.5e3 "), 1500);
  EXPECT_EQ(ParseNumber("1,5"), std::nullopt);
  EXPECT_EQ(ParseNumber("-Infinity"), -std::numeric_limits<double>::infinity());
}

TEST(Dates, IsoTextsInUtcAndWholeSecondsRoundHalvesToEven) {
  constexpr double NEW_YEAR_2024 = 1704067200;
  EXPECT_EQ(IsoText(NEW_YEAR_2024), "2024-01-01T00:00:00Z");
  EXPECT_EQ(IsoText(NEW_YEAR_2024 - 0.25), "2023-12-31T23:59:59.750Z");
  EXPECT_EQ(IsoText(951782400), "2000-02-29T00:00:00Z");
  EXPECT_EQ(IsoText(-1), "1969-12-31T23:59:59Z");
  EXPECT_EQ(ParseIsoDate("2024-01-01T00:00:00Z"), NEW_YEAR_2024);
  // 02:30:00.5 at two and a half hours ahead of UTC is half a second past midnight in UTC.
  EXPECT_EQ(ParseIsoDate("2024-01-01T02:30:00.5+02:30"), NEW_YEAR_2024 + 0.5);
  EXPECT_EQ(ParseIsoDate("2023-12-31T23:59:59.750Z"), NEW_YEAR_2024 - 0.25);
  // In order: no such day in that year, month 13, hour 24, text after the zone, and a two-digit
  // year.
  for (const std::string_view bad : {"2023-02-29", "2024-13-01", "2024-01-01T24:00Z", "2024-01-01Zoo", "24-01-01"}) {
    EXPECT_EQ(ParseIsoDate(bad), std::nullopt) << bad;
  }

  // The fields left out stand for the start of 1970, so the result is just the rounded seconds.
  EXPECT_EQ(ToUnixTime(DateTime{.second = 2.5, .isUtc = true}), 2);
  EXPECT_EQ(ToUnixTime(DateTime{.second = 3.5, .isUtc = true}), 4);
  EXPECT_EQ(UtcDate(NEW_YEAR_2024 + 86399.5),
            (DateTime{.year = 2024, .month = 1, .day = 1, .hour = 23, .minute = 59, .second = 59.5, .isUtc = true}));
}

TEST(Dates, ADateNotMarkedAsUtcIsLocalTime) {
  // In this notation -1 means one hour ahead of UTC; summer time runs from the last Sunday of
  // March to the last Sunday of October.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  constexpr double MIDSUMMER_NOON_UTC = 1719144000;  // 2024-06-23T12:00:00Z, summer time: two hours ahead
  const DateTime local{.year = 2024, .month = 6, .day = 23, .hour = 14};
  EXPECT_EQ(UnixSeconds(local), MIDSUMMER_NOON_UTC);
  EXPECT_EQ(LocalDate(MIDSUMMER_NOON_UTC), local);
  EXPECT_EQ(ParseIsoDate("2024-06-23T14:00:00"), MIDSUMMER_NOON_UTC);
  // A date alone is local midnight, which in winter comes one hour before midnight in UTC.
  EXPECT_EQ(ParseIsoDate("2024-01-01"), 1704067200 - 3600);
}

}  // namespace
