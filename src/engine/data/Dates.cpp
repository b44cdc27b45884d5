/*
 * Converts between calendar dates, Unix seconds and ISO 8601 text. UTC is worked out by plain day
 * arithmetic, while local time goes through the C library, so its results depend on the device's
 * time zone. The day arithmetic starts its years on 1 March, which puts the leap day last. Parsing
 * passes one string view from helper to helper; each cuts off what it has read, so the calls must
 * follow the order of the text.
 */
#include "engine/data/Dates.h"

#include <fmt/format.h>

#include <cmath>
#include <ctime>

#include "engine/core/Math.h"

namespace {

constexpr int64_t SECONDS_PER_DAY = 86400;

// Days between 1970-01-01 and a date of the proleptic Gregorian calendar, and back; eras of 400 years repeat.
int64_t DaysFromCivil(int64_t year, int month, int day) {
  // January and February count as the end of the previous year: 1970-01-01 becomes year 1969 with
  // day of year 306.
  year -= month <= 2;
  // Division truncates towards zero, so negative years are moved down first: year -1 gives era -1
  // and year of era 399.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

DateTime CivilFromDays(int64_t days) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  // Takes out the leap days before dividing by 365. Day 1460 is the 29 February that ends the
  // fourth year: (1460 - 1) / 365 gives 3, where a plain division would give 4.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Undoes the month formula of DaysFromCivil, with March as 0: day of year 306 gives 10, which is
  // January, and day 1.
  const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  DateTime date;
  date.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  date.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2));
  return date;
}

// The month must be 1 to 12, since it indexes the table unchecked.
int DaysInMonth(int year, int month) {
  constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : DAYS[month - 1];
}

// Takes the fields as UTC whatever isUtc says; ParseIsoDate relies on this to apply an offset
// afterwards.
double UtcSeconds(const DateTime& date) {
  const int64_t days = DaysFromCivil(date.year, date.month, date.day);
  return static_cast<double>(days * SECONDS_PER_DAY + date.hour * 3600 + date.minute * 60) + date.second;
}

/// Reads a fixed number of digits from the front of `text`.
std::optional<int> TakeDigits(std::string_view& text, size_t count) {
  if (text.size() < count) return std::nullopt;
  int value = 0;
  for (size_t i = 0; i < count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  // Reached once every digit has passed, so a failed read leaves the text as it was.
  text.remove_prefix(count);
  return value;
}

bool Take(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

/// Reads "hh:mm[:ss[.fff]]" into the date.
bool TakeTime(std::string_view& text, DateTime& date) {
  const auto hour = TakeDigits(text, 2);
  const auto minute = Take(text, ':') ? TakeDigits(text, 2) : std::nullopt;
  if (!hour || !minute || *hour > 23 || *minute > 59) return false;
  date.hour = *hour;
  date.minute = *minute;
  // Without a second colon the time is complete, and the seconds keep their default of 0.
  if (!Take(text, ':')) return true;
  const auto second = TakeDigits(text, 2);
  if (!second || *second > 59) return false;
  date.second = *second;
  if (!text.empty() && text.front() == '.') {
    text.remove_prefix(1);
    double scale = 0.1;
    // The search gives npos when digits run to the end of the text, hence the minimum. A dot with
    // no digit after it is refused.
    const size_t digits = std::min(text.find_first_not_of("0123456789"), text.size());
    if (digits == 0) return false;
    for (size_t i = 0; i < digits; ++i, scale /= 10) date.second += (text[i] - '0') * scale;
    text.remove_prefix(digits);
  }
  return true;
}

/// Reads "Z", "+hh:mm", "+hhmm" or "-hh:mm" into seconds east of UTC.
std::optional<int> TakeOffset(std::string_view& text) {
  if (Take(text, 'Z')) return 0;
  const int sign = Take(text, '+') ? 1 : Take(text, '-') ? -1 : 0;
  if (sign == 0) return std::nullopt;
  const auto hours = TakeDigits(text, 2);
  // The result is ignored because the colon is optional: "+02:30" and "+0230" both give 9000.
  Take(text, ':');
  const auto minutes = TakeDigits(text, 2);
  if (!hours || !minutes || *hours > 23 || *minutes > 59) return std::nullopt;
  return sign * (*hours * 3600 + *minutes * 60);
}

}  // namespace

double UnixSeconds(const DateTime& date) {
  if (date.isUtc) return UtcSeconds(date);
  // tm_sec stays 0; the seconds are added to the result of mktime, as std::tm holds whole numbers
  // and would lose the fraction.
  std::tm local{};
  local.tm_year = date.year - 1900;
  local.tm_mon = date.month - 1;
  local.tm_mday = date.day;
  local.tm_hour = date.hour;
  local.tm_min = date.minute;
  local.tm_isdst = -1;  // the time zone's rules decide whether summer time applies
  const double whole = std::floor(date.second);
  return static_cast<double>(std::mktime(&local)) + whole + (date.second - whole);
}

int64_t ToUnixTime(const DateTime& date) { return ToUnixTime(UnixSeconds(date)); }

int64_t ToUnixTime(double unixSeconds) { return ToLong(RoundToEven(unixSeconds)); }

DateTime UtcDate(double unixSeconds) {
  // Rounding down keeps the fraction positive before 1970: -0.25 splits into -1 and 0.75, which
  // gives 23:59:59.75 on 1969-12-31.
  const double whole = std::floor(unixSeconds);
  const int64_t seconds = ToLong(whole);
  // Rounds the day down for negative seconds too, so the time of day stays within 0 to 86399:
  // second -1 is day -1, second 86399.
  const int64_t days = (seconds >= 0 ? seconds : seconds - (SECONDS_PER_DAY - 1)) / SECONDS_PER_DAY;
  const int64_t ofDay = seconds - days * SECONDS_PER_DAY;
  DateTime date = CivilFromDays(days);
  date.hour = static_cast<int>(ofDay / 3600);
  date.minute = static_cast<int>(ofDay / 60 % 60);
  date.second = static_cast<double>(ofDay % 60) + (unixSeconds - whole);
  date.isUtc = true;
  return date;
}

DateTime LocalDate(double unixSeconds) {
  const double whole = std::floor(unixSeconds);
  const auto seconds = static_cast<std::time_t>(ToLong(whole));
  std::tm local{};
  localtime_r(&seconds, &local);
  return {.year = local.tm_year + 1900,
          .month = local.tm_mon + 1,
          .day = local.tm_mday,
          .hour = local.tm_hour,
          .minute = local.tm_min,
          .second = local.tm_sec + (unixSeconds - whole),
          .isUtc = false};
}

std::string IsoText(double unixSeconds) {
  double whole = std::floor(unixSeconds);
  int milliseconds = ToInt(RoundAway((unixSeconds - whole) * 1000));
  // The carry comes before the split into fields, so that it can run on into minutes, days and
  // years: 1.9996 becomes second 2 with no milliseconds.
  if (milliseconds == 1000) whole += 1, milliseconds = 0;
  const DateTime date = UtcDate(whole);
  std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", date.year, date.month, date.day, date.hour,
                                 date.minute, static_cast<int>(date.second));
  if (milliseconds) text += fmt::format(".{:03}", milliseconds);
  return text + "Z";
}

std::optional<double> ParseIsoDate(std::string_view text) {
  DateTime date;
  const auto year = TakeDigits(text, 4);
  const auto month = Take(text, '-') ? TakeDigits(text, 2) : std::nullopt;
  const auto day = Take(text, '-') ? TakeDigits(text, 2) : std::nullopt;
  // The month's range is tested before DaysInMonth uses it as an index. 2023-02-29 is refused
  // here, 2024-02-29 passes.
  if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month)) {
    return std::nullopt;
  }
  date.year = *year;
  date.month = *month;
  date.day = *day;
  // Once a separator is taken a time must follow, so "2024-01-31T" is refused.
  if ((Take(text, 'T') || Take(text, ' ')) && !TakeTime(text, date)) return std::nullopt;
  // Empty means that no zone was given, which differs from the 0 that "Z" yields.
  std::optional<int> offset;
  if (!text.empty() && !(offset = TakeOffset(text))) return std::nullopt;
  if (!text.empty()) return std::nullopt;
  if (!offset) return UnixSeconds(date);
  date.isUtc = true;
  // Local time east of UTC is ahead, so the offset is subtracted: 12:00+02:00 is 10:00 UTC.
  return UtcSeconds(date) - *offset;
}
