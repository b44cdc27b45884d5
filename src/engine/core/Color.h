#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A colour as stored in a bitmap; alpha is not premultiplied.
struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  bool operator==(const Pixel&) const = default;
};

/// Hue, saturation and value, each in 0..1.
struct Hsv {
  float h = 0, s = 0, v = 0;
};

/// A colour with channels in 0..1; white unless told otherwise.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static const Color White, Black, Clear;

  /// From 0xRRGGBB.
  static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    return {(rgb >> 16 & 0xff) / 255.0f, (rgb >> 8 & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
  }
  static constexpr Color FromPixel(Pixel p) { return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f}; }
  /// The hue wraps around.
  static Color FromHsv(Hsv hsv, float alpha = 1);
  /// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a basic name such as "red".
  static std::optional<Color> Parse(std::string_view text);

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Pixel ToPixel() const;
  Hsv ToHsv() const;
  /// "RRGGBB", without a leading '#'.
  std::string ToHexRgb() const;
  /// "RRGGBBAA", without a leading '#'.
  std::string ToHexRgba() const;

  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  bool operator==(const Color&) const = default;
};

inline constexpr Color Color::White{1, 1, 1, 1};
inline constexpr Color Color::Black{0, 0, 0, 1};
inline constexpr Color Color::Clear{0, 0, 0, 0};
