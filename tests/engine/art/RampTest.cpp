/*
 * Checks a ramp's brightness order, its ends and the lean of its hues, with bases from black to
 * white.
 */
#include <gtest/gtest.h>

#include "engine/art/Ramp.h"
#include "tests/engine/art/ArtFixtures.h"

namespace {

TEST(Ramp, GoesFromDarkToLightAroundItsBase) {
  for (const char* base : {"#000000", "#ffffff", "#7a778c", "#f2b93b", "#4fc6e8", "#e0542a", "#2050ff", "#808080"}) {
    SCOPED_TRACE(base);
    const Ramp ramp = Ramp::From(*Color::Parse(base));
    // Even black and white must spread into steps of strictly rising luminance.
    for (int i = 1; i < Ramp::SIZE; ++i) EXPECT_LT(art_test::Luminance(ramp[i - 1]), art_test::Luminance(ramp[i]));
    // An index one past either end gives the end step instead of reading outside the ramp.
    EXPECT_EQ(ramp[-1], ramp[0]);
    EXPECT_EQ(ramp[Ramp::SIZE], ramp[Ramp::SIZE - 1]);
  }
  // The base colour itself comes back unchanged at BASE.
  EXPECT_EQ(Ramp::From(Color::Hex(0x7a778c))[Ramp::BASE], (Pixel{0x7a, 0x77, 0x8c, 0xff}));
}

TEST(Ramp, ShadowsLeanCoolAndLightsWarm) {
  const Ramp grey = Ramp::From(Color::Hex(0x808080));
  EXPECT_GT(grey[0].b, grey[0].r);
  EXPECT_GT(grey[4].r, grey[4].b);
  // Green lies between yellow and blue, so its shadows turn towards blue and its lights towards yellow.
  const Ramp green = Ramp::From(Color::Hex(0x58a83a));
  const float hue = Color::Hex(0x58a83a).ToHsv().h;
  EXPECT_GT(Color::FromPixel(green[0]).ToHsv().h, hue + 0.01f);
  EXPECT_LT(Color::FromPixel(green[4]).ToHsv().h, hue - 0.01f);
}

}  // namespace
