/*
 * Produces random numbers by stepping a 64-bit state and mixing its bits, and shapes them into
 * ranges, circles and spheres. Two shared generators start from system entropy; Seed makes both
 * repeatable.
 */
#include "engine/core/Chance.h"

#include <random>

namespace {

uint64_t Entropy() {
  std::random_device device;
  return uint64_t{device()} << 32 | device();
}

}  // namespace

uint64_t Dice::Bits() {
  uint64_t bits = state += 0x9e3779b97f4a7c15;
  bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
  bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
  return bits ^ bits >> 31;
}

// The 24 bits kept fit a float exactly, so the result stays below 1.
float Dice::Value() { return static_cast<float>(Bits() >> 40) / (1 << 24); }

int Dice::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first, since the distance between two ints can overflow an int.
  const auto span = static_cast<uint64_t>(int64_t{max} - min);
  return static_cast<int>(min + static_cast<int64_t>(Bits() % span));
}

Vec2 Dice::InsideUnitCircle() {
  const float angle = Range(0.0f, glm::two_pi<float>());
  // The square root spreads points evenly over the area instead of crowding the centre.
  return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

Vec3 Dice::InsideUnitSphere() {
  const Vec3 direction = OnUnitSphere();
  return direction * std::cbrt(Value());
}

Vec3 Dice::OnUnitSphere() {
  const float z = Range(-1.0f, 1.0f);
  const float angle = Range(0.0f, glm::two_pi<float>());
  return {Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(1 - z * z), z};
}

Dice& Chance::Gameplay() {
  static Dice dice(Entropy());
  return dice;
}

Dice& Chance::Cosmetic() {
  static Dice dice(Entropy());
  return dice;
}

void Chance::Seed(uint64_t seed) {
  Gameplay() = Dice(seed);
  Cosmetic() = Dice(~seed);
}
