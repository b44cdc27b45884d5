#pragma once

#include <cstdint>
#include <iterator>
#include <stdexcept>

#include "engine/core/Math.h"

/// A small, fast generator of uniform random numbers that gives the same sequence for a seed everywhere.
class Dice {
 public:
  explicit Dice(uint64_t seed) : state(seed) {}

  uint64_t Bits();
  /// At least 0 and below 1.
  float Value();
  /// From `min` up to but excluding `max`; `min` when the range is empty.
  int Range(int min, int max);
  float Range(float min, float max) { return min + (max - min) * Value(); }
  Vec2 InsideUnitCircle();
  Vec3 InsideUnitSphere();
  Vec3 OnUnitSphere();

  /// One element of `items`. Throws when there is none.
  template <class Items>
  auto& Pick(Items& items) {
    if (std::empty(items)) throw std::out_of_range("nothing to pick from");
    return *std::next(std::begin(items), Range(0, static_cast<int>(std::size(items))));
  }

 private:
  uint64_t state;
};

/// The game's shared randomness. Main thread only.
namespace Chance {

/// For whatever can change the game's outcome.
Dice& Gameplay();
/// For what is only seen or heard, so that drawing or not drawing never changes a roll.
Dice& Cosmetic();
/// Without this call, both start from the machine's entropy.
void Seed(uint64_t seed);

inline float Value() { return Gameplay().Value(); }
inline int Range(int min, int max) { return Gameplay().Range(min, max); }
inline float Range(float min, float max) { return Gameplay().Range(min, max); }
template <class Items>
auto& Pick(Items& items) {
  return Gameplay().Pick(items);
}

}  // namespace Chance
