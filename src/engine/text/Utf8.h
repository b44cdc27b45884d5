#pragma once

#include <string>
#include <string_view>

/// Converting between UTF-8 and code points.
namespace Utf8 {

/// The code point that a malformed sequence, a stray byte or a surrogate stands for.
inline constexpr char32_t Replacement = 0xfffd;

/// Each malformed sequence becomes one `Replacement`, so that bad input still shows where it went wrong.
std::u32string Decode(std::string_view text);
/// Code points that are not valid (above U+10FFFF, or surrogates) are written as `Replacement`.
void Append(std::string& out, char32_t code);
std::string Encode(std::u32string_view codes);

}  // namespace Utf8
