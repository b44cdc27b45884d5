#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/data/Dates.h"
#include "foundation/Random.h"
#include "save/FObscured.h"

/// Small checks, array copies, time conversions and a clamp that several features share.
namespace Quorvel::Common {

/// True when every character is "0" to "9"; other scripts' digits do not count. The empty text is true.
bool IsDigitsOnly(std::string_view str);
/// True when every character is "0". The empty text is true.
bool IsAllZeros(std::string_view str);

/// The sum, wrapping around like 32-bit arithmetic.
int32_t CountArray(const std::vector<int32_t>& intArray);
int32_t CountArray(const std::vector<FObscuredInt>& intArray);

/// Copies as many leading elements as both hold; the rest of `destination` stays. Numbers copied into masked arrays
/// are masked afresh.
template <class Source, class Destination>
  requires std::is_assignable_v<typename std::vector<Destination>::reference, const Source&>
void SafeArrayCopy(const std::vector<Source>& source, std::vector<Destination>& destination) {
  const size_t count = std::min(source.size(), destination.size());
  for (size_t i = 0; i < count; ++i) destination[i] = source[i];
}

/// The UTC date `unixTime` seconds after the epoch.
DateTime FromUnixTime(int64_t unixTime);
/// Whole unix seconds of the date, halves to even; a date not marked as UTC is local time.
inline int64_t ToUnixTime(const DateTime& date) { return ::ToUnixTime(date); }
/// Milliseconds since the epoch now, by the device's clock, fractions cut off.
int64_t CurrentJSTime();
/// Milliseconds since the epoch of the date, fractions cut off.
int64_t ToJSTime(const DateTime& date);
/// The UTC date `jsTime` milliseconds after the epoch.
DateTime FromJSTime(int64_t jsTime);

/// `min` when `val` is below it, else `max` when above that, else `val`. With `min` above `max`, a value below `min`
/// still gives `min`.
template <class T>
const T& Clamp(const T& val, const T& min, const T& max) {
  if (val < min) return min;
  if (max < val) return max;
  return val;
}

/// The shared generator of these helpers, of the standard form, seeded once on first use.
StandardRandom& SharedRandom();

/// Shuffles in place from the front, one draw for every element, the last one included.
template <class T>
void Shuffle(std::vector<T>& array) {
  const size_t length = array.size();
  for (size_t i = 0; i < length; ++i) {
    const auto span = static_cast<double>(length - i);
    const size_t j = i + static_cast<size_t>(SharedRandom().NextDouble() * span);
    std::swap(array[i], array[j]);
  }
}

}  // namespace Quorvel::Common
