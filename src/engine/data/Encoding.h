#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts and bytes are both held in std::string; texts are UTF-8.

/// Standard Base64 with "=" padding and no line breaks.
std::string Base64Encode(std::string_view bytes);
/// Writes `Base64Encode(bytes)` to `out`, which must have room for (size + 2) / 3 * 4 characters, and gives how many
/// it wrote. Pieces whose sizes are multiples of three encode to the pieces of their whole.
size_t Base64EncodeInto(std::string_view bytes, char* out);
/// The bytes of a Base64 text; spaces and line breaks are skipped. Throws `DataError` on any other character, a
/// misplaced "=" or a length that is not a whole number of groups of four.
std::string Base64Decode(std::string_view text);

/// The text with every character outside ASCII replaced by a single "?", as older hashes expect.
std::string ToAscii(std::string_view utf8);
bool IsValidUtf8(std::string_view bytes);
/// The bytes as UTF-8, with each invalid sequence replaced by U+FFFD.
std::string ToValidUtf8(std::string_view bytes);
