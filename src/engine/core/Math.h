#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

// Vectors start at zero, rotations and matrices at identity. Space is y-up, with +z pointing away from the camera.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2i = glm::ivec2;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// An axis-aligned rectangle; (x, y) is its corner with the least coordinates.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  static Rect FromCorners(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Size() const { return {width, height}; }
  Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  /// Empty when the two do not overlap.
  Rect Intersection(const Rect& other) const {
    return FromCorners(glm::max(Min(), other.Min()), glm::min(Max(), other.Max()));
  }

  bool operator==(const Rect&) const = default;
};

/// A rectangle of whole pixels, y-down.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;

  bool operator==(const PixelRect&) const = default;
};

/// The only way from a floating-point number to an integer: drops the fraction, saturates, and takes NaN as 0.
template <class Integer>
Integer Saturate(double value) {
  using Limits = std::numeric_limits<Integer>;
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  return static_cast<Integer>(value);
}
inline int ToInt(double value) { return Saturate<int>(value); }
inline int64_t ToLong(double value) { return Saturate<int64_t>(value); }

/// Halves go to the even neighbour: 0.5 to 0, 1.5 and 2.5 to 2.
inline double RoundToEven(double value) { return std::nearbyint(value); }
/// Halves go away from zero: 0.5 to 1, -2.5 to -3.
inline double RoundAway(double value) { return std::round(value); }

template <class T>
T Clamp01(T value) {
  return std::clamp(value, T(0), T(1));
}

/// Does not clamp `t`, so that overshooting easings work.
template <class T>
T Lerp(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}

/// Where `value` lies between the two, clamped to 0..1.
inline float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// A rotation by angles in degrees, applied about z, then x, then y.
Quat FromEuler(Vec3 degrees);
/// The inverse of `FromEuler`, each angle in 0..360.
Vec3 ToEuler(Quat rotation);
