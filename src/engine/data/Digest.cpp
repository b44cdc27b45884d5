#include "engine/data/Digest.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

// Both digests are worked out here rather than through the crypto library: its first digest starts its whole
// machinery of algorithm providers, which keeps two megabytes of its code in memory for the rest of the game.
namespace {

std::string Hex(const uint8_t* bytes, size_t count, bool upperCase) {
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string hex(count * 2, '0');
  for (size_t i = 0; i < count; ++i) {
    hex[2 * i] = digits[bytes[i] >> 4];
    hex[2 * i + 1] = digits[bytes[i] & 15];
  }
  return hex;
}

/// Feeds `bytes` through `compress` in whole 64-byte blocks, handing it as many at once as there are, then the padding
/// both digests share: a one bit, zeros, and the length in bits, big-endian for SHA-256 and little-endian for MD5.
/// `total` is the length of the whole message, of which `bytes` may be the end.
template <typename Compress>
void Blocks(std::string_view bytes, uint64_t total, bool bigEndianLength, Compress compress) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const size_t whole = bytes.size() / 64;
  if (whole > 0) compress(data, whole);
  const size_t left = bytes.size() % 64;
  std::array<uint8_t, 128> tail{};
  std::memcpy(tail.data(), data + whole * 64, left);
  tail[left] = 0x80;
  const size_t length = left < 56 ? 64 : 128;
  const uint64_t bits = total * 8;
  for (int i = 0; i < 8; ++i) {
    const auto byte = static_cast<uint8_t>(bits >> (8 * i));
    tail[bigEndianLength ? length - 1 - i : length - 8 + i] = byte;
  }
  compress(tail.data(), length / 64);
}

using Sha256State = std::array<uint32_t, 8>;

constexpr Sha256State SHA256_START = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                      0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

alignas(16) constexpr std::array<uint32_t, 64> SHA256_ROUNDS = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

uint32_t LoadBigEndian(const uint8_t* bytes) {
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | uint32_t{bytes[3]};
}

/// The rounds in plain integer arithmetic. The message schedule is kept as a ring of the last 16 words, worked out as
/// the rounds reach them, and the eight working words stay in registers across the unrolled rounds.
void Sha256BlocksPortable(Sha256State& state, const uint8_t* data, size_t blocks) {
  for (; blocks > 0; --blocks, data += 64) {
    std::array<uint32_t, 16> w{};
    for (int i = 0; i < 16; ++i) w[i] = LoadBigEndian(data + 4 * i);
    auto [a, b, c, d, e, f, g, h] = state;
#pragma GCC unroll 64
    for (int i = 0; i < 64; ++i) {
      if (i >= 16) {
        const uint32_t older = w[(i - 15) & 15];
        const uint32_t recent = w[(i - 2) & 15];
        w[i & 15] += (std::rotr(older, 7) ^ std::rotr(older, 18) ^ (older >> 3)) + w[(i - 7) & 15] +
                     (std::rotr(recent, 17) ^ std::rotr(recent, 19) ^ (recent >> 10));
      }
      const uint32_t t1 = h + (std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25)) + (g ^ (e & (f ^ g))) +
                          SHA256_ROUNDS[i] + w[i & 15];
      const uint32_t t2 = (std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22)) + ((a & b) | (c & (a | b)));
      h = g;
      g = f;
      f = e;
      e = d + t1;
      d = c;
      c = b;
      b = a;
      a = t1 + t2;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
  }
}

#if defined(__x86_64__)
/// The rounds on the processor's SHA instructions, four message words to a vector. They keep the working words as
/// two vectors, A B E F and C D G H (highest lane first), and each instruction runs two rounds.
[[gnu::target("sha,sse4.1")]] void Sha256BlocksWithShaInstructions(Sha256State& state, const uint8_t* data,
                                                                   size_t blocks) {
  // Each 32-bit word of the message is big-endian.
  const __m128i byteOrder = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
  const __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[0]));
  const __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[4]));
  const __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
  const __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
  __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
  __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);
  for (; blocks > 0; --blocks, data += 64) {
    const __m128i abefBefore = abef;
    const __m128i cdghBefore = cdgh;
    // The last four vectors of the message schedule, the oldest overwritten by the next.
    std::array<__m128i, 4> words{};
#pragma GCC unroll 16
    for (int group = 0; group < 16; ++group) {
      __m128i& next = words[group % 4];
      if (group < 4) {
        next = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * group)), byteOrder);
      } else {
        const __m128i& last = words[(group + 3) % 4];
        const __m128i& beforeLast = words[(group + 2) % 4];
        const __m128i sixteenAgo = _mm_sha256msg1_epu32(next, words[(group + 1) % 4]);
        next = _mm_sha256msg2_epu32(_mm_add_epi32(sixteenAgo, _mm_alignr_epi8(last, beforeLast, 4)), last);
      }
      __m128i mixed = _mm_add_epi32(next, _mm_load_si128(reinterpret_cast<const __m128i*>(&SHA256_ROUNDS[4 * group])));
      cdgh = _mm_sha256rnds2_epu32(cdgh, abef, mixed);
      mixed = _mm_shuffle_epi32(mixed, 0x0E);
      abef = _mm_sha256rnds2_epu32(abef, cdgh, mixed);
    }
    abef = _mm_add_epi32(abef, abefBefore);
    cdgh = _mm_add_epi32(cdgh, cdghBefore);
  }
  const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
  const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[0]), _mm_blend_epi16(feba, dchg, 0xF0));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[4]), _mm_alignr_epi8(dchg, feba, 8));
}

bool HasShaInstructions() {
  static const bool has = __builtin_cpu_supports("sha") && __builtin_cpu_supports("sse4.1");
  return has;
}
#endif

using Sha256Compress = void (*)(Sha256State&, const uint8_t*, size_t);

Sha256Compress FastestSha256() {
#if defined(__x86_64__)
  if (HasShaInstructions()) return Sha256BlocksWithShaInstructions;
#endif
  return Sha256BlocksPortable;
}

std::string Sha256HexOf(const Sha256State& state) {
  std::array<uint8_t, 32> digest{};
  for (int i = 0; i < 32; ++i) digest[i] = static_cast<uint8_t>(state[i / 4] >> (24 - 8 * (i % 4)));
  return Hex(digest.data(), digest.size(), false);
}

std::string Sha256HexFrom(std::string_view bytes, Sha256Compress compress) {
  Sha256State state = SHA256_START;
  Blocks(bytes, bytes.size(), true,
         [&state, compress](const uint8_t* data, size_t blocks) { compress(state, data, blocks); });
  return Sha256HexOf(state);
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
constexpr std::array<int, 16> MD5_SHIFTS = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

void Md5Block(std::array<uint32_t, 4>& state, const uint8_t* block) {
  std::array<uint32_t, 16> m{};
  for (int i = 0; i < 16; ++i) {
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
      word = (5 * i + 1) % 16;
    } else if (round == 2) {
      f = b ^ c ^ d;
      word = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      word = (7 * i) % 16;
    }
    const uint32_t rotated = std::rotl(a + f + MD5_ROUNDS[i] + m[word], MD5_SHIFTS[round * 4 + i % 4]);
    a = d;
    d = c;
    c = b;
    b += rotated;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) { return Sha256HexFrom(bytes, FastestSha256()); }

std::string Sha256HexPortable(std::string_view bytes) { return Sha256HexFrom(bytes, Sha256BlocksPortable); }

Sha256::Sha256() : state(SHA256_START) {}

void Sha256::Add(std::string_view bytes) {
  const Sha256Compress compress = FastestSha256();
  length += bytes.size();
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t left = bytes.size();
  if (pendingSize > 0) {
    const size_t taken = std::min(left, pending.size() - pendingSize);
    std::memcpy(pending.data() + pendingSize, data, taken);
    pendingSize += taken;
    data += taken;
    left -= taken;
    if (pendingSize < pending.size()) return;
    compress(state, pending.data(), 1);
    pendingSize = 0;
  }
  if (left >= 64) compress(state, data, left / 64);
  pendingSize = left % 64;
  std::memcpy(pending.data(), data + left - pendingSize, pendingSize);
}

std::string Sha256::Hex() const {
  Sha256State finished = state;
  const Sha256Compress compress = FastestSha256();
  Blocks(std::string_view(reinterpret_cast<const char*>(pending.data()), pendingSize), length, true,
         [&finished, compress](const uint8_t* data, size_t blocks) { compress(finished, data, blocks); });
  return Sha256HexOf(finished);
}

std::string Md5Hex(std::string_view bytes) {
  std::array<uint32_t, 4> state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  Blocks(bytes, bytes.size(), false, [&state](const uint8_t* data, size_t blocks) {
    for (; blocks > 0; --blocks, data += 64) Md5Block(state, data);
  });
  std::array<uint8_t, 16> digest{};
  for (int i = 0; i < 16; ++i) digest[i] = static_cast<uint8_t>(state[i / 4] >> (8 * (i % 4)));
  return Hex(digest.data(), digest.size(), true);
}
