#pragma once

#include <array>
#include <cstdint>
#include <span>

/// A subtractive random generator that gives exactly the same sequence for a seed on every device and in every
/// version. Rules that roll again from a stored seed (artifact stats, chest order, scroll placements) depend on it,
/// so its arithmetic must never change.
class Random {
 public:
  /// Seeded from the device's millisecond tick count.
  Random();
  explicit Random(int32_t Seed);
  virtual ~Random() = default;

  /// At least 0 and below 1.
  virtual double Sample();
  /// At least 0 and below 2,147,483,647.
  virtual int32_t Next();
  /// At least 0 and below `maxValue`; throws for a negative one.
  virtual int32_t Next(int32_t maxValue);
  /// At least `minValue` and below `maxValue`; throws when `maxValue` is smaller. A range of one or none gives
  /// `minValue` without drawing.
  virtual int32_t Next(int32_t minValue, int32_t maxValue);
  /// One draw per byte, in order.
  virtual void NextBytes(std::span<uint8_t> buffer);
  virtual double NextDouble() { return Sample(); }

 protected:
  static constexpr int32_t MBIG = 2'147'483'647;
  static constexpr int32_t MSEED = 161'803'398;

  /// The standard form: the second index starts at 21, and a difference of `MBIG` is taken down by one.
  enum class Form { Repeatable, Standard };
  Random(int32_t Seed, Form form);

  /// The next table difference, in 0..MBIG.
  int32_t InternalSample();

 private:
  std::array<int32_t, 56> SeedArray{};
  int32_t inext = 0;
  int32_t inextp = 0;
  Form form;
};

/// The standard form of the generator, for whatever needs a uniform sequence and no stored seed. Differs from `Random`
/// in its seeding, in `Next()`, which returns a draw as it is, and in wide ranges, which take two draws.
class StandardRandom : public Random {
 public:
  /// Seeded from the game's shared randomness, so that a seeded run repeats.
  StandardRandom();
  explicit StandardRandom(int32_t seed) : Random(seed, Form::Standard) {}

  int32_t Next() override { return InternalSample(); }
  using Random::Next;
  int32_t Next(int32_t minValue, int32_t maxValue) override;
};

/// A generator of the standard form that remembers its seed.
class FRandom {
 public:
  explicit FRandom(int32_t seed) : Seed(seed), FixedSeedRandom(seed) {}

  /// Nothing in the game calls it yet.
  float RandomFloat() { return static_cast<float>(FixedSeedRandom.NextDouble()); }
  int32_t RandomInt() { return FixedSeedRandom.Next(); }
  int32_t RandomInt(int32_t min, int32_t max) { return FixedSeedRandom.Next(min, max); }
  /// Nothing in the game calls it yet.
  bool FlipACoin() { return FixedSeedRandom.Next(0, 2) == 1; }

  const int32_t Seed;
  StandardRandom FixedSeedRandom;
};
