/*
 * Converts colours through the engine's parser one way and formatted bytes the other.
 */
#include "foundation/ColorExtensions.h"

#include <algorithm>

#include "engine/core/Math.h"

Color ColorExtensions::FromHex(std::string_view hex) { return Color::Parse(hex).value_or(Color::White); }

std::string ColorExtensions::ToHex(Color color) {
  // A channel of 0.5 gives 127.5, which rounds to 128 and prints as 80.
  const auto byte = [](float channel) { return std::clamp(ToInt(RoundToEven(channel * 255.0f)), 0, 255); };
  return fmt::format("#{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b));
}
