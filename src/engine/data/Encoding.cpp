/*
 * Converts between bytes and Base64, and checks or repairs UTF-8. Encoding turns three bytes at a
 * time into four digits through a 24-bit group, and decoding fills the same kind of group digit by
 * digit. The UTF-8 functions walk their input with one shared step that measures the sequence at
 * the front, and differ in what they do when it measures 0.
 */
#include "engine/data/Encoding.h"

#include <array>
#include <cstdint>
#include <optional>

#include "engine/data/DataError.h"

namespace {

constexpr std::string_view BASE64_DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

// Digit values by byte, built at compile time; -1 marks a byte that is no digit, so the element
// type must be signed.
constexpr std::array<int8_t, 256> BASE64_VALUES = [] {
  std::array<int8_t, 256> values{};
  values.fill(-1);
  for (size_t i = 0; i < BASE64_DIGITS.size(); ++i) values[static_cast<uint8_t>(BASE64_DIGITS[i])] = int8_t(i);
  return values;
}();

bool IsSkippedInBase64(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

/// The length of the valid UTF-8 sequence at the start of `bytes`, or 0 when it is not one.
size_t SequenceLength(std::string_view bytes) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
  // Reads the first byte unchecked, so `bytes` must not be empty; the callers loop only while some
  // are left.
  const uint8_t lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length = 0;
  // `min` is the smallest code that needs this length: C0 AF decodes to 0x2F, below 0x80, and is
  // refused as overlong.
  uint32_t min = 0;
  uint32_t code = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, min = 0x80, code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, min = 0x800, code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, min = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3F);
  }
  // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
  const bool valid = code >= min && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
  return valid ? length : 0;
}

}  // namespace

size_t Base64EncodeInto(std::string_view bytes, char* out) {
  const auto* in = reinterpret_cast<const uint8_t*>(bytes.data());
  char* const start = out;
  // Writes four characters from the top of the 24-bit group down and moves `out` on. The bytes
  // "Ma" make the group 0x4D6100 with three digits: 19, 22 and 4, so "TWE=".
  const auto put = [&out](uint32_t group, size_t digits) {
    for (size_t k = 0; k < 4; ++k) out[k] = k < digits ? BASE64_DIGITS[group >> (18 - 6 * k) & 0x3F] : '=';
    out += 4;
  };
  const size_t whole = bytes.size() / 3;
  for (size_t i = 0; i < whole; ++i, in += 3) put(uint32_t{in[0]} << 16 | uint32_t{in[1]} << 8 | in[2], 4);
  // The last one or two bytes make two or three digits, and padding.
  const size_t left = bytes.size() % 3;
  if (left == 1) put(uint32_t{in[0]} << 16, 2);
  if (left == 2) put(uint32_t{in[0]} << 16 | uint32_t{in[1]} << 8, 3);
  return static_cast<size_t>(out - start);
}

std::string Base64Encode(std::string_view bytes) {
  // Rounds up to whole groups: 0 bytes need 0 characters, 3 need 4, and 4 need 8.
  std::string text((bytes.size() + 2) / 3 * 4, '=');
  Base64EncodeInto(bytes, text.data());
  return text;
}

std::string Base64Decode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  uint32_t group = 0;
  size_t digits = 0;
  size_t padding = 0;
  for (const char c : text) {
    if (IsSkippedInBase64(c)) continue;
    if (c == '=') {
      // Padding fills the third and fourth place of the last group only.
      if (digits % 4 < 2) throw DataError("Base64: misplaced \"=\"");
      ++padding;
      ++digits;
      // Padding still shifts the group, so the real bytes end up in the same high bits as in a
      // full group.
      group <<= 6;
    } else {
      const int8_t value = BASE64_VALUES[static_cast<uint8_t>(c)];
      if (value < 0 || padding > 0) throw DataError("Base64: unexpected character");
      ++digits;
      group = group << 6 | static_cast<uint32_t>(value);
    }
    if (digits % 4 == 0) {
      // One "=" leaves two bytes and two leave one. More than two cannot occur, as the group is
      // then full and the next "=" is refused.
      for (size_t k = 0; k < 3 - padding; ++k) bytes += static_cast<char>(group >> (16 - 8 * k) & 0xFF);
      group = 0;
    }
  }
  if (digits % 4 != 0) throw DataError("Base64: the text is cut short");
  return bytes;
}

std::string ToAscii(std::string_view utf8) {
  std::string ascii;
  ascii.reserve(utf8.size());
  while (!utf8.empty()) {
    const size_t length = SequenceLength(utf8);
    ascii += length == 1 ? utf8[0] : '?';
    // An invalid byte measures 0 but must still be stepped over, or the loop would not end.
    utf8.remove_prefix(std::max<size_t>(length, 1));
  }
  return ascii;
}

bool IsValidUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const size_t length = SequenceLength(bytes);
    if (length == 0) return false;
    bytes.remove_prefix(length);
  }
  return true;
}

std::string ToValidUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    const size_t length = SequenceLength(bytes);
    // Invalid input is replaced byte by byte: a cut-short E2 82 gives two replacement characters.
    text += length ? bytes.substr(0, length) : REPLACEMENT;
    bytes.remove_prefix(std::max<size_t>(length, 1));
  }
  return text;
}
