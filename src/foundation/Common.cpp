/*
 * Text checks, wrapping sums and time conversions over plain values; the only state kept here is
 * one shared random generator.
 */
#include "foundation/Common.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"

namespace {

bool AllOf(std::string_view text, char low, char high) {
  return std::all_of(text.begin(), text.end(), [=](char c) { return c >= low && c <= high; });
}

// Cuts towards zero, so 1.2345 seconds gives 1234 and -0.0015 gives -1, not -2.
int64_t Milliseconds(double unixSeconds) { return static_cast<int64_t>(std::trunc(unixSeconds * 1000.0)); }

}  // namespace

bool Quorvel::Common::IsDigitsOnly(std::string_view str) { return AllOf(str, '0', '9'); }

bool Quorvel::Common::IsAllZeros(std::string_view str) { return AllOf(str, '0', '0'); }

int32_t Quorvel::Common::CountArray(const std::vector<int32_t>& intArray) {
  // Summed unsigned because signed overflow is undefined: 2147483647 plus 1 comes back as
  // -2147483648.
  uint32_t sum = 0;
  for (const int32_t value : intArray) sum += static_cast<uint32_t>(value);
  return static_cast<int32_t>(sum);
}

int32_t Quorvel::Common::CountArray(const std::vector<FObscuredInt>& intArray) {
  uint32_t sum = 0;
  for (const FObscuredInt& value : intArray) sum += static_cast<uint32_t>(value.GetDecrypted());
  return static_cast<int32_t>(sum);
}

DateTime Quorvel::Common::FromUnixTime(int64_t unixTime) { return UtcDate(static_cast<double>(unixTime)); }

int64_t Quorvel::Common::CurrentJSTime() { return Milliseconds(Clock::Utc()); }

int64_t Quorvel::Common::ToJSTime(const DateTime& date) { return Milliseconds(UnixSeconds(date)); }

// Divides as a double to keep the milliseconds: 1500 becomes 1.5 seconds.
DateTime Quorvel::Common::FromJSTime(int64_t jsTime) { return UtcDate(static_cast<double>(jsTime) / 1000.0); }

StandardRandom& Quorvel::Common::SharedRandom() {
  // Every caller draws from this one sequence, so an extra draw anywhere shifts the results of
  // later shuffles.
  static StandardRandom random;
  return random;
}
