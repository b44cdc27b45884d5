/*
 * Keeps two separate shared generators, each built and seeded on its first use, and turns a random
 * angle into a point.
 */
#include "foundation/RandomExtensions.h"

#include "engine/core/Chance.h"

StandardRandom& RandomExtensions::Rand() {
  static StandardRandom rand;
  return rand;
}

Vec2 RandomExtensions::OnUnitCircle(float radius) {
  constexpr float PI = 3.1415927f;
  const float angle = Chance::Range(0.0f, 360.0f) * (PI / 180);
  return Vec2(std::cos(angle), std::sin(angle)) * radius;
}

StandardRandom& Common::SharedRandom() {
  static StandardRandom random;
  return random;
}
