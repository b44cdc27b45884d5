/*
 * Converts colours between text, HSV, float channels and bytes. Parsing brings the short and long
 * hex forms to eight digits before decoding them, and writing hex goes through `ToPixel`, so it
 * rounds just as a bitmap does.
 */
#include "engine/core/Color.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>

#include "engine/core/Math.h"

namespace {

constexpr std::pair<std::string_view, uint32_t> NAMED_COLORS[] = {
    {"black", 0x000000},   {"blue", 0x0000ff},   {"brown", 0xa52a2a},   {"cyan", 0x00ffff},      {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},   {"lime", 0x00ff00},    {"lightblue", 0xadd8e6}, {"magenta", 0xff00ff},
    {"maroon", 0x800000},  {"navy", 0x000080},   {"olive", 0x808000},   {"orange", 0xffa500},    {"purple", 0x800080},
    {"red", 0xff0000},     {"silver", 0xc0c0c0}, {"teal", 0x008080},    {"white", 0xffffff},     {"yellow", 0xffff00},
    {"fuchsia", 0xff00ff}, {"aqua", 0x00ffff},   {"darkblue", 0x0000a0}};

std::optional<Color> ParseHex(std::string_view digits) {
  std::string full;
  const bool isShort = digits.size() == 3 || digits.size() == 4;
  // Short forms double their digits: "f80" becomes "ff8800", and the opaque alpha added below
  // makes it "ff8800ff".
  for (char digit : digits) full.append(isShort ? 2 : 1, digit);
  if (full.size() == 6) full += "ff";
  uint32_t rgba = 0;
  const char* end = full.data() + full.size();
  // The end pointer must be reached, or a text such as "12345g78" would pass with the digits
  // before the "g".
  if (full.size() != 8 || std::from_chars(full.data(), end, rgba, 16).ptr != end) return std::nullopt;
  return Color::Hex(rgba >> 8, (rgba & 0xff) / 255.0f);
}

// Adding a half turns the truncation of `Saturate` into rounding: 0.5 gives 127.5 + 0.5, so 128.
// Channels outside 0..1 end at 0 or 255.
uint8_t ToByte(float channel) { return Saturate<uint8_t>(channel * 255 + 0.5f); }

}  // namespace

Color Color::FromHsv(Hsv hsv, float alpha) {
  const float sector = (hsv.h - std::floor(hsv.h)) * 6;
  const auto channel = [&](float offset) {
    const float k = std::fmod(offset + sector, 6.0f);
    // For pure red the sector is 0: offset 5 clamps to 0 and leaves the full value, while offsets
    // 3 and 1 clamp to 1 and take the saturation off.
    return hsv.v - hsv.v * hsv.s * Clamp01(std::min(k, 4 - k));
  };
  return {channel(5), channel(3), channel(1), alpha};
}

std::optional<Color> Color::Parse(std::string_view text) {
  if (text.starts_with('#')) return ParseHex(text.substr(1));
  for (const auto& [name, rgb] : NAMED_COLORS) {
    // The table is in lower case, so lowering the given text alone makes the match ignore case.
    if (std::ranges::equal(text, name, [](unsigned char a, char b) { return std::tolower(a) == b; })) return Hex(rgb);
  }
  return std::nullopt;
}

Pixel Color::ToPixel() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }

Hsv Color::ToHsv() const {
  const float most = std::max({r, g, b});
  const float range = most - std::min({r, g, b});
  // Greys have no hue, and leaving here avoids dividing by a zero range.
  if (range <= 0) return {0, 0, most};
  const float sector = most == r ? (g - b) / range : most == g ? 2 + (b - r) / range : 4 + (r - g) / range;
  // Reds that lean to blue come out negative: (1, 0, 0.5) gives sector -0.5, which wraps to 5.5
  // and a hue of about 0.92.
  return {(sector < 0 ? sector + 6 : sector) / 6, range / most, most};
}

std::string Color::ToHexRgb() const { return ToHexRgba().substr(0, 6); }

std::string Color::ToHexRgba() const {
  const Pixel p = ToPixel();
  return fmt::format("{:02X}{:02X}{:02X}{:02X}", p.r, p.g, p.b, p.a);
}
