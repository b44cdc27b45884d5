#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A calendar date and time of day. A date not marked as UTC is the device's local time.
struct DateTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;
  int minute = 0;
  double second = 0;  // with its fraction
  bool isUtc = false;

  bool operator==(const DateTime&) const = default;
};

/// Unix seconds of the date, with their fraction.
double UnixSeconds(const DateTime& date);
/// Whole unix seconds of the date; halves go to the even neighbour, so 2.5 s gives 2 and 3.5 s gives 4.
int64_t ToUnixTime(const DateTime& date);
int64_t ToUnixTime(double unixSeconds);
DateTime UtcDate(double unixSeconds);
DateTime LocalDate(double unixSeconds);

/// ISO 8601 in UTC, "2024-01-31T12:00:00Z", with milliseconds when there are any: "2024-01-31T12:00:00.250Z".
std::string IsoText(double unixSeconds);
/// Unix seconds of "2024-01-31", "2024-01-31T12:00", "2024-01-31T12:00:00.25", each optionally followed by "Z" or
/// an offset such as "+02:00". Without either the time is local.
std::optional<double> ParseIsoDate(std::string_view text);
