/*
 * Pins down number conversion, rounding and the conventions of rotation with tables of inputs and
 * expected results. The first two tests call plain functions, and the last goes through a
 * GameObject's transform.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

TEST(Saturate, DropsTheFractionAndClampsWhatDoesNotFit) {
  struct Case {
    double value;
    int asInt;
    int64_t asLong;
    uint8_t asByte;
  };
  // NaN becomes 0, and values out of range stop at the nearest limit. 3e9 is too big for an int
  // but fits in 64 bits, and -2.9 is cut to -2 yet gives 0 as a byte, which has no negatives.
  const Case cases[] = {
      {2.9, 2, 2, 2},
      {-2.9, -2, -2, 0},
      {std::nan(""), 0, 0, 0},
      {INF, std::numeric_limits<int>::max(), std::numeric_limits<int64_t>::max(), 255},
      {-INF, std::numeric_limits<int>::min(), std::numeric_limits<int64_t>::min(), 0},
      {1e300, std::numeric_limits<int>::max(), std::numeric_limits<int64_t>::max(), 255},
      {3e9, std::numeric_limits<int>::max(), 3'000'000'000, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ToInt(c.value), c.asInt);
    EXPECT_EQ(ToLong(c.value), c.asLong);
    EXPECT_EQ(Saturate<uint8_t>(c.value), c.asByte);
  }
}

TEST(Rounding, SaysWhereHalvesGo) {
  // Halves such as 2.5 tell the two apart, giving 2 to even and 3 away from zero, while 1.5 gives
  // 2 in both.
  const double halves[] = {0.5, 1.5, 2.5, -0.5, -2.5};
  const double toEven[] = {0, 2, 2, -0.0, -2};
  const double awayFromZero[] = {1, 2, 3, -1, -3};
  for (size_t at = 0; at < std::size(halves); ++at) {
    EXPECT_EQ(RoundToEven(halves[at]), toEven[at]) << halves[at];
    EXPECT_EQ(RoundAway(halves[at]), awayFromZero[at]) << halves[at];
  }
}

TEST(Space, IsYUpLooksAlongZAndReadsAnglesBackInZeroTo360) {
  GameObject& object = GameObject::Create("turned");
  Transform& transform = object.GetTransform();
  EXPECT_EQ(transform.Up(), Vec3(0, 1, 0));
  EXPECT_EQ(transform.Forward(), Vec3(0, 0, 1));
  struct Case {
    Vec3 set;
    Vec3 read;
  };
  const Case cases[] = {
      {{0, 0, -90}, {0, 0, 270}},
      {{0, 370, 0}, {0, 10, 0}},
      {{-30, 45, 0}, {330, 45, 0}},
      {{0, 0, -1e-5f}, {0, 0, 0}},  // noise below zero is not a full turn
  };
  for (const Case& c : cases) {
    transform.SetLocalEulerAngles(c.set);
    const Vec3 read = transform.LocalEulerAngles();
    // Without the special treatment of noise, the last case would read back as about 360, far
    // outside this tolerance.
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(read[axis], c.read[axis], 1e-3) << c.set[axis];
  }
}

}  // namespace
