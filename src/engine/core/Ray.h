#pragma once

#include "engine/core/Math.h"

/// A half-line: where it starts and the way it goes. Cameras hand out rays whose direction has length 1; ray casts
/// accept any length and measure distances in world units all the same.
struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};

  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};
