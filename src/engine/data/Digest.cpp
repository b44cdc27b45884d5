/*
 * Computes SHA-256 and MD5 digests of a byte string and returns them as hexadecimal text. Each
 * public function sets up the starting state, lets the shared padding routine feed 64-byte blocks
 * to its own block function, and then writes the state out as bytes. The block functions update
 * the state in place, so blocks must arrive in order. The two digests differ in byte order
 * throughout: SHA-256 is big-endian, MD5 little-endian.
 */
#include "engine/data/Digest.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

// Both digests are worked out here rather than through the crypto library: its first digest starts its whole
// machinery of algorithm providers, which keeps two megabytes of its code in memory for the rest of the game.
namespace {

std::string Hex(const uint8_t* bytes, size_t count, bool upperCase) {
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string hex(count * 2, '0');
  for (size_t i = 0; i < count; ++i) {
    // The high half of the byte comes first, so 0x1f is written as "1f".
    hex[2 * i] = digits[bytes[i] >> 4];
    hex[2 * i + 1] = digits[bytes[i] & 15];
  }
  return hex;
}

/// Feeds `bytes` through `compress` 64 bytes at a time, then the padding both digests share: a one bit, zeros, and
/// the length in bits, big-endian for SHA-256 and little-endian for MD5.
template <typename Compress>
void Blocks(std::string_view bytes, bool bigEndianLength, Compress compress) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t left = bytes.size();
  for (; left >= 64; left -= 64, data += 64) compress(data);
  // Holds the last 0 to 63 bytes and their padding, which may need two blocks. It starts zeroed,
  // so the zeros between the one bit and the length are already there.
  std::array<uint8_t, 128> tail{};
  std::memcpy(tail.data(), data, left);
  tail[left] = 0x80;
  // The marker byte and the eight length bytes must fit behind the data: 55 + 1 + 8 is exactly 64,
  // so from 56 bytes on a second block is needed.
  const size_t length = left < 56 ? 64 : 128;
  const uint64_t bits = static_cast<uint64_t>(bytes.size()) * 8;
  for (int i = 0; i < 8; ++i) {
    const auto byte = static_cast<uint8_t>(bits >> (8 * i));
    // For a 3-byte text the length is 24 bits, and that low byte goes to index 63 in big-endian
    // order or to index 56 in little-endian order.
    tail[bigEndianLength ? length - 1 - i : length - 8 + i] = byte;
  }
  // Runs even for empty input, which is still one block of padding.
  compress(tail.data());
  if (length == 128) compress(tail.data() + 64);
}

constexpr std::array<uint32_t, 64> SHA256_ROUNDS = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

void Sha256Block(std::array<uint32_t, 8>& state, const uint8_t* block) {
  std::array<uint32_t, 64> w{};
  for (int i = 0; i < 16; ++i) {
    // Bytes are widened to 32 bits before shifting; otherwise they would become signed ints, and a
    // high byte shifted by 24 would reach the sign bit.
    w[i] = uint32_t{block[4 * i]} << 24 | uint32_t{block[4 * i + 1]} << 16 | uint32_t{block[4 * i + 2]} << 8 |
           uint32_t{block[4 * i + 3]};
  }
  for (int i = 16; i < 64; ++i) {
    const uint32_t s0 = std::rotr(w[i - 15], 7) ^ std::rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const uint32_t s1 = std::rotr(w[i - 2], 17) ^ std::rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    // Each word builds on earlier ones, the nearest two places back, so the loop must run upwards.
    // Sums wrap at 32 bits, as the algorithm requires.
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  // These are copies: the state keeps its old values until the rounds are done, when the results
  // are added to it.
  auto [a, b, c, d, e, f, g, h] = state;
  for (int i = 0; i < 64; ++i) {
    const uint32_t t1 =
        h + (std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25)) + ((e & f) ^ (~e & g)) + SHA256_ROUNDS[i] + w[i];
    const uint32_t t2 = (std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    // The letters move along from the last to the first. In the opposite order one value would
    // overwrite the rest, which is also why t1 and t2 are worked out beforehand.
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  const std::array<uint32_t, 8> added{a, b, c, d, e, f, g, h};
  for (int i = 0; i < 8; ++i) state[i] += added[i];
}

constexpr std::array<uint32_t, 64> MD5_ROUNDS = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
// Four shifts for each of the four rounds, used in turn: step 17 is in round 1 at place 1, so it
// reads index 5 and rotates by 9.
constexpr std::array<int, 16> MD5_SHIFTS = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

void Md5Block(std::array<uint32_t, 4>& state, const uint8_t* block) {
  std::array<uint32_t, 16> m{};
  for (int i = 0; i < 16; ++i) {
    // The first byte is the lowest: 01 02 03 04 reads as 0x04030201.
    m[i] = uint32_t{block[4 * i]} | uint32_t{block[4 * i + 1]} << 8 | uint32_t{block[4 * i + 2]} << 16 |
           uint32_t{block[4 * i + 3]} << 24;
  }
  auto [a, b, c, d] = state;
  for (int i = 0; i < 64; ++i) {
    const int round = i / 16;
    uint32_t f = 0;
    int word = 0;
    if (round == 0) {
      f = (b & c) | (~b & d);
      word = i;
    } else if (round == 1) {
      f = (d & b) | (~d & c);
      // Every round visits all 16 words in an order of its own; this one starts with words 1, 6
      // and 11.
      word = (5 * i + 1) % 16;
    } else if (round == 2) {
      f = b ^ c ^ d;
      word = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      word = (7 * i) % 16;
    }
    // Must be computed before the letters move, as it needs the old value of each.
    const uint32_t rotated = std::rotl(a + f + MD5_ROUNDS[i] + m[word], MD5_SHIFTS[round * 4 + i % 4]);
    a = d;
    d = c;
    c = b;
    // b is still the old value here, already copied to c, so adding gives the new b.
    b += rotated;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
  std::array<uint32_t, 8> state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                   0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  // The state is captured by reference, so each block continues from the result of the one before.
  Blocks(bytes, true, [&state](const uint8_t* block) { Sha256Block(state, block); });
  std::array<uint8_t, 32> digest{};
  // Writes each word from its high byte down: byte 5 is state[1] shifted right by 16.
  for (int i = 0; i < 32; ++i) digest[i] = static_cast<uint8_t>(state[i / 4] >> (24 - 8 * (i % 4)));
  return Hex(digest.data(), digest.size(), false);
}

std::string Md5Hex(std::string_view bytes) {
  std::array<uint32_t, 4> state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  Blocks(bytes, false, [&state](const uint8_t* block) { Md5Block(state, block); });
  std::array<uint8_t, 16> digest{};
  // Writes each word from its low byte up: byte 5 is state[1] shifted right by 8.
  for (int i = 0; i < 16; ++i) digest[i] = static_cast<uint8_t>(state[i / 4] >> (8 * (i % 4)));
  // Upper case here, lower case for SHA-256; code that compares digests as text depends on this.
  return Hex(digest.data(), digest.size(), true);
}
