/*
 * Turns UTF-8 bytes into code points and back, writing `Replacement` for what is not valid in
 * either direction. Decoding reads the lead byte for the length, gathers continuation bytes, then
 * judges the whole sequence.
 */
#include "engine/text/Utf8.h"

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xc0) == 0x80; }

bool IsValid(char32_t code) { return code <= 0x10ffff && (code < 0xd800 || code > 0xdfff); }

// The length of the sequence that `lead` begins, and the bits it carries; 0 for a byte that cannot begin one.
int SequenceLength(unsigned char lead, char32_t& bits) {
  if (lead < 0x80) return bits = lead, 1;
  if ((lead & 0xe0) == 0xc0) return bits = lead & 0x1f, 2;
  if ((lead & 0xf0) == 0xe0) return bits = lead & 0x0f, 3;
  if ((lead & 0xf8) == 0xf0) return bits = lead & 0x07, 4;
  return 0;
}

}  // namespace

std::u32string Utf8::Decode(std::string_view text) {
  // Indexed by sequence length: the least code that needs that many bytes. The bytes C0 80 decode
  // to 0, below the 0x80 that length 2 requires, so they are refused.
  constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
  std::u32string codes;
  codes.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    char32_t code = 0;
    const int length = SequenceLength(static_cast<unsigned char>(text[i]), code);
    int read = 1;
    // Stops before the first byte that does not continue the sequence and leaves it for the next
    // round: E2 82 41 gives one `Replacement`, then the letter A.
    while (length > 0 && read < length && i + read < text.size() &&
           IsContinuation(static_cast<unsigned char>(text[i + read]))) {
      code = code << 6 | (static_cast<unsigned char>(text[i + read]) & 0x3f);
      ++read;
    }
    // Overlong forms are refused, or one text could be spelled in several ways.
    const bool whole = length > 0 && read == length && code >= SMALLEST[length] && IsValid(code);
    codes.push_back(whole ? code : Replacement);
    i += read;
  }
  return codes;
}

void Utf8::Append(std::string& out, char32_t code) {
  if (!IsValid(code)) code = Replacement;
  const auto put = [&](unsigned value) { out.push_back(static_cast<char>(value)); };
  if (code < 0x80) {
    put(code);
  } else if (code < 0x800) {
    // U+00E9 goes out as C3 A9: 0xe9 >> 6 is 3, and its low six bits are 0x29.
    put(0xc0 | code >> 6);
    put(0x80 | (code & 0x3f));
  } else if (code < 0x10000) {
    put(0xe0 | code >> 12);
    put(0x80 | (code >> 6 & 0x3f));
    put(0x80 | (code & 0x3f));
  } else {
    put(0xf0 | code >> 18);
    put(0x80 | (code >> 12 & 0x3f));
    put(0x80 | (code >> 6 & 0x3f));
    put(0x80 | (code & 0x3f));
  }
}

std::string Utf8::Encode(std::u32string_view codes) {
  std::string out;
  out.reserve(codes.size());
  for (char32_t code : codes) Append(out, code);
  return out;
}
