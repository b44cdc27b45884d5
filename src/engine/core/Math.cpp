#include "engine/core/Math.h"

Quat FromEuler(Vec3 degrees) {
  const Vec3 angles = glm::radians(degrees);
  return glm::angleAxis(angles.y, Vec3(0, 1, 0)) * glm::angleAxis(angles.x, Vec3(1, 0, 0)) *
         glm::angleAxis(angles.z, Vec3(0, 0, 1));
}

Vec3 ToEuler(Quat rotation) {
  const glm::mat3 m = glm::mat3_cast(rotation);
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  // Looking straight up or down, y and z turn about the same axis; y takes it all.
  const bool locked = std::abs(sinX) > 0.99999f;
  Vec3 degrees =
      glm::degrees(Vec3(std::asin(sinX), locked ? std::atan2(-m[0][2], m[0][0]) : std::atan2(m[2][0], m[2][2]),
                        locked ? 0 : std::atan2(m[0][1], m[1][1])));
  for (int axis = 0; axis < 3; ++axis) {
    // Rounding noise just below zero must not read as a full turn.
    degrees[axis] = degrees[axis] < -1e-3f ? degrees[axis] + 360 : std::max(degrees[axis], 0.0f);
  }
  return degrees;
}
