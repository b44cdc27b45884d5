#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"

/// Colours to and from hexadecimal texts.
namespace ColorExtensions {

/// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a basic colour name; opaque white for anything else.
Color FromHex(std::string_view hex);
/// "#RRGGBB" in capitals, each channel rounded (halves to even) and clamped; alpha is left out.
std::string ToHex(Color color);
inline Color SetAlpha(Color color, float alpha) { return color.WithAlpha(alpha); }

}  // namespace ColorExtensions
