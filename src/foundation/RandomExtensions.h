#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/Random.h"
#include "foundation/ResourceManager.h"

/// Rolls where repeating a sequence does not matter.
namespace RandomExtensions {

/// One generator for the whole run.
StandardRandom& Rand();

/// True with probability `percent`, a fraction in 0..1.
inline bool RollFor(float percent) { return Rand().NextDouble() < percent; }
inline bool RollBool() { return Rand().Next(2) == 1; }
/// -1 or +1.
inline double RollSign() { return RollBool() ? -1.0 : 1.0; }
/// A point on the circle of `radius` around the origin, at an angle drawn from the engine's shared randomness.
Vec2 OnUnitCircle(float radius);

}  // namespace RandomExtensions

namespace ListExtensions {

/// An element drawn by `fRandom` when given, else by the shared generator. Throws for an empty list.
template <class T>
T& RandomElement(std::vector<T>& source, FRandom* fRandom = nullptr) {
  const int32_t count = static_cast<int32_t>(source.size());
  return source.at(fRandom ? fRandom->RandomInt(0, count) : RandomExtensions::Rand().Next(0, count));
}

/// Shuffles in place from the back, one draw per step; a list of one or none draws nothing.
template <class T>
void Shuffle(std::vector<T>& list, Random& random) {
  for (int32_t n = static_cast<int32_t>(list.size()); n > 1; --n) {
    const int32_t k = random.Next(n);
    std::swap(list[k], list[n - 1]);
  }
}
/// With the resource hub's shared generator.
template <class T>
void Shuffle(std::vector<T>& list) {
  Shuffle(list, ResourceManager::rand());
}

}  // namespace ListExtensions

namespace IEnumerableExtensions {

/// An element drawn with probability in proportion to its weight, summed in single precision; the type's default when
/// there is none. With every weight 0 it is the first.
template <class T>
T RandomElementByWeight(const std::vector<T>& sequence, const std::function<float(const T&)>& weightSelector,
                        Random& random) {
  float total = 0;
  for (const T& element : sequence) total += weightSelector(element);
  const float target = total * static_cast<float>(random.NextDouble());
  float running = 0;
  for (const T& element : sequence) {
    running += weightSelector(element);
    if (target <= running) return element;
  }
  return T{};
}
template <class T>
T RandomElementByWeight(const std::vector<T>& sequence, const std::function<float(const T&)>& weightSelector) {
  StandardRandom random;
  return RandomElementByWeight(sequence, weightSelector, random);
}

}  // namespace IEnumerableExtensions

namespace Common {

StandardRandom& SharedRandom();

/// Shuffles from the front, one draw per element, the last one included.
template <class T>
void Shuffle(std::span<T> array, Random& random = SharedRandom()) {
  const size_t length = array.size();
  for (size_t i = 0; i < length; ++i) {
    const size_t j = i + static_cast<size_t>(random.NextDouble() * static_cast<double>(length - i));
    std::swap(array[i], array[j]);
  }
}

}  // namespace Common
