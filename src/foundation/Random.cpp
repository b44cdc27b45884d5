/*
 * Draws numbers from a table that the constructor fills from the seed. Each draw goes through
 * InternalSample, which steps two indices round the table, subtracts one entry from the other and
 * stores the result back, so a value depends on the seed and on how many draws came before. Sample
 * scales that result to a fraction, which the range methods stretch over their width.
 */
#include "foundation/Random.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Chance.h"
#include "engine/core/Clock.h"

namespace {

// 32-bit signed arithmetic that wraps, as the seeding relies on for the largest seeds.
int32_t Minus(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t Plus(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

int32_t TickCount() {
  return static_cast<int32_t>(static_cast<uint32_t>(std::fmod(Clock::UpTime() * 1000, 4294967296.0)));
}

}  // namespace

Random::Random() : Random(TickCount()) {}

Random::Random(int32_t Seed) : Random(Seed, Form::Repeatable) {}

Random::Random(int32_t Seed, Form form) : form(form) {
  // The smallest seed has no absolute value; it counts as the one above it.
  const int32_t magnitude = Seed == INT32_MIN ? INT32_MAX : std::abs(Seed);
  // A seed and its negative give the same sequence. The largest magnitude gives -1,985,680,249,
  // which still fits in 32 bits.
  int32_t mj = MSEED - magnitude;
  SeedArray[55] = mj;
  int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so slots 1 to 54 are filled once each, in the order 21, 42, 8, 29
    // and so on; slot 0 stays unused.
    const int ii = 21 * i % 55;
    SeedArray[ii] = mk;
    mk = Minus(mj, mk);
    if (mk < 0) mk = Plus(mk, MBIG);
    mj = SeedArray[ii];
  }
  for (int pass = 0; pass < 4; ++pass) {
    for (int i = 1; i < 56; ++i) {
      SeedArray[i] = Minus(SeedArray[i], SeedArray[1 + (i + 30) % 55]);
      if (SeedArray[i] < 0) SeedArray[i] = Plus(SeedArray[i], MBIG);
    }
  }
  inext = 0;
  inextp = form == Form::Standard ? 21 : 31;
}

int32_t Random::InternalSample() {
  if (++inext >= 56) inext = 1;
  if (++inextp >= 56) inextp = 1;
  int32_t r = Minus(SeedArray[inext], SeedArray[inextp]);
  if (form == Form::Standard && r == MBIG) --r;
  if (r < 0) r = Plus(r, MBIG);
  SeedArray[inext] = r;
  return r;
}

double Random::Sample() { return InternalSample() * (1.0 / MBIG); }

int32_t Random::Next() { return static_cast<int32_t>(Sample() * 2147483647.0); }

int32_t Random::Next(int32_t maxValue) {
  if (maxValue < 0) throw std::out_of_range("Max value is less than min value.");
  return static_cast<int32_t>(Sample() * maxValue);
}

int32_t Random::Next(int32_t minValue, int32_t maxValue) {
  if (maxValue < minValue) throw std::out_of_range("Min value is greater than max value.");
  const uint32_t diff = static_cast<uint32_t>(maxValue) - static_cast<uint32_t>(minValue);
  if (diff <= 1) return minValue;
  // The offset is added in 64 bits because a wide range can exceed int32_t: from -10 to 10, a
  // sample of 0.75 gives 15, hence 5.
  return static_cast<int32_t>(minValue + static_cast<int64_t>(Sample() * diff));
}

void Random::NextBytes(std::span<uint8_t> buffer) {
  for (uint8_t& byte : buffer) byte = static_cast<uint8_t>(Sample() * 256);
}

StandardRandom::StandardRandom() : StandardRandom(static_cast<int32_t>(Chance::Gameplay().Bits())) {}

int32_t StandardRandom::Next(int32_t minValue, int32_t maxValue) {
  if (maxValue < minValue) throw std::out_of_range("Min value is greater than max value.");
  const int64_t range = static_cast<int64_t>(maxValue) - minValue;
  // Unlike the base method, this draws even for an empty range, so the sequence still moves on.
  if (range <= INT32_MAX) return static_cast<int32_t>(static_cast<int64_t>(Sample() * range) + minValue);
  int32_t first = InternalSample();
  if (InternalSample() % 2 == 0) first = -first;
  // The signed draw lies within ±2,147,483,646; shifting it gives 0 to 4,294,967,292, so the
  // quotient stays below 1.
  const double sample = (first + 2147483646.0) / 4294967293.0;
  return static_cast<int32_t>(static_cast<int64_t>(sample * range) + minValue);
}
