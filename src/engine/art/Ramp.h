#pragma once

#include <array>

#include "engine/core/Color.h"

/// Five shades of one colour, dark to light, that every picture recipe paints with. The hue leans cool in the shadows
/// and warm in the light, as painted pixel art does, so that a ramp reads as lit rather than merely dimmed.
struct Ramp {
  static constexpr int SIZE = 5;
  /// The shade a ramp is built around.
  static constexpr int BASE = 2;

  std::array<Pixel, SIZE> shades;

  /// `base` becomes the middle shade; two darker and two lighter ones are made from it.
  static Ramp From(Color base);

  /// Shades beyond either end read as the end.
  Pixel operator[](int shade) const;
};

/// The outline drawn around every sprite.
inline constexpr Pixel INK{0x14, 0x12, 0x1f, 0xff};
