/*
 * Draws masking keys from one process-wide xorshift state and uses them to mask text. A string
 * goes from UTF-8 to UTF-16 code units, then to bytes, low byte first, which are XORed with a
 * fresh key. Reading runs the same path backwards. The array converters rely on the element type's
 * own conversions.
 */
#include "save/FObscured.h"

#include <atomic>
#include <random>

#include "engine/data/Numbers.h"

namespace {

// Any constants serve; these are Knuth's for a 64-bit linear congruential step.
constexpr uint64_t SEED_MULTIPLIER = 6364136223846793005ull;
constexpr uint64_t SEED_INCREMENT = 1442695040888963407ull;
// What a draw gives should the state ever reach 0, where xorshift stays for ever.
constexpr int64_t SUBSTITUTE_LONG = 0x5DEECE66DLL;
constexpr int32_t SUBSTITUTE_INT = 0x2545F491;

// Seeded on the first draw, which the language makes safe across threads. The increment keeps a
// seed of 0 from starting the state at 0.
std::atomic<uint64_t>& State() {
  static std::atomic<uint64_t> state = [] {
    const auto seed = static_cast<int32_t>(std::random_device()());
    return static_cast<uint64_t>(static_cast<int64_t>(seed)) * SEED_MULTIPLIER + SEED_INCREMENT;
  }();
  return state;
}

std::u16string ToUtf16(std::string_view utf8) {
  std::u16string units;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte's high bits give the length. A byte that fits no form counts as 1 and passes
    // through as its own value, so the loop always advances.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
    // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < utf8.size(); ++k) point = (point << 6) | (utf8[i + k] & 0x3F);
    i += length;
    // Beyond 16 bits a point needs a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which gives
    // 0xD83D and 0xDE00.
    if (point >= 0x10000) {
      point -= 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(point));
    }
  }
  return units;
}

// Six bits go into each trailing byte: 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& text, char32_t point) {
  if (point < 0x80) {
    text.push_back(static_cast<char>(point));
  } else if (point < 0x800) {
    text.push_back(static_cast<char>(0xC0 | (point >> 6)));
    text.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else if (point < 0x10000) {
    text.push_back(static_cast<char>(0xE0 | (point >> 12)));
    text.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else {
    text.push_back(static_cast<char>(0xF0 | (point >> 18)));
    text.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  }
}

std::string ToUtf8(const std::u16string& units) {
  std::string text;
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t point = units[i];
    // Only a high surrogate followed by a low one is joined, and the second unit is then skipped.
    // A lone surrogate is encoded by itself as three bytes.
    if (point >= 0xD800 && point < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
      point = 0x10000 + ((point - 0xD800) << 10) + (units[++i] - 0xDC00);
    }
    AppendUtf8(text, point);
  }
  return text;
}

}  // namespace

int64_t FObscuredCrypto::NextLong() {
  std::atomic<uint64_t>& state = State();
  uint64_t seen = state.load();
  uint64_t next = 0;
  // A failed exchange reloads seen with the current state, so the step is computed again and two
  // threads never take the same one.
  do {
    next = seen ^ (seen << 13);
    next ^= next >> 7;
    next ^= next << 17;
  } while (!state.compare_exchange_weak(seen, next));
  return next == 0 ? SUBSTITUTE_LONG : static_cast<int64_t>(next);
}

int32_t FObscuredCrypto::NextInt() {
  // The low half can be 0 though the whole draw is not, as with 0x100000000, hence a second
  // substitute.
  const auto low = static_cast<int32_t>(static_cast<uint64_t>(NextLong()) & 0xFFFFFFFFu);
  return low == 0 ? SUBSTITUTE_INT : low;
}

std::vector<uint8_t> FObscuredCrypto::NextBytes(size_t count) {
  std::vector<uint8_t> bytes(count);
  for (size_t block = 0; block < count; block += 8) {
    const auto draw = static_cast<uint64_t>(NextLong());
    // The last block may be partial: for 10 bytes the second draw supplies two.
    for (size_t k = 0; k < 8 && block + k < count; ++k) bytes[block + k] = static_cast<uint8_t>(draw >> (8 * k));
  }
  return bytes;
}

std::string obscured_detail::PlainText(int64_t value) { return std::to_string(value); }
std::string obscured_detail::PlainText(float value) { return NumberText(value); }
std::string obscured_detail::PlainText(double value) { return NumberText(value); }

// Even an empty text draws a key, though it has no bytes to mask.
FObscuredString::FObscuredString(std::string_view utf8) : currentCryptoKey(FObscuredCrypto::NextBytes(KeyLength)) {
  std::vector<uint8_t> bytes;
  for (const char16_t unit : ToUtf16(utf8)) {
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  hiddenValue = EncryptDecrypt(bytes, currentCryptoKey);
}

std::string FObscuredString::GetDecrypted() const {
  const std::vector<uint8_t> bytes = EncryptDecrypt(hiddenValue, currentCryptoKey);
  std::u16string units;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
  return ToUtf8(units);
}

void FObscuredString::RandomizeCryptoKey() { *this = FObscuredString(GetDecrypted()); }

// XOR undoes itself, so one function serves both ways. The key must not be empty if there are
// bytes, since its size is the divisor.
std::vector<uint8_t> FObscuredString::EncryptDecrypt(const std::vector<uint8_t>& bytes,
                                                     const std::vector<uint8_t>& key) {
  std::vector<uint8_t> result(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) result[i] = bytes[i] ^ key[i % key.size()];
  return result;
}

// Elements never assigned come out as 0.
std::vector<int32_t> ObscuredConverter::UnobscureIntArray(const std::vector<FObscuredInt>& values) {
  return {values.begin(), values.end()};
}

std::vector<bool> ObscuredConverter::UnobscureBoolArray(const std::vector<FObscuredBool>& values) {
  return {values.begin(), values.end()};
}

std::vector<FObscuredInt> ObscuredConverter::ObscureIntArray(const std::vector<int32_t>& values) {
  return {values.begin(), values.end()};
}
