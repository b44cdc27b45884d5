#include <gtest/gtest.h>

#include "engine/art/Tile.h"
#include "tests/engine/art/ArtFixtures.h"

namespace {

using art_test::Luminance;

/// How much two lines of pixels differ, summed along them. `across` compares columns; otherwise rows.
float LineDifference(const Bitmap& tile, int a, int b, bool across) {
  float sum = 0;
  for (int i = 0; i < TILE_SIZE; ++i) {
    sum += across ? std::abs(Luminance(tile.At(a, i)) - Luminance(tile.At(b, i)))
                  : std::abs(Luminance(tile.At(i, a)) - Luminance(tile.At(i, b)));
  }
  return sum;
}

/// Whether laying the tile beside (or below) itself shows a seam: the join between its last and first line must not
/// stand out from the most different pair of neighbouring lines inside it. This catches a cut pattern, such as a
/// shade that drifts across the tile or bands that do not add up; small slips hide among the pattern's own edges.
bool JoinsSeamlessly(const Bitmap& tile, bool across) {
  float inside = 0;
  for (int i = 0; i + 1 < TILE_SIZE; ++i) inside = std::max(inside, LineDifference(tile, i, i + 1, across));
  return LineDifference(tile, TILE_SIZE - 1, 0, across) <= 1.5f * inside;
}

TileRecipe Recipe(Pattern pattern, uint64_t seed) { return {pattern, Ramp::From(Color::Hex(0x7a778c)), seed}; }

constexpr std::string_view PATTERN_NAMES[] = {"cobble",  "grain",  "strata", "planks", "bricks", "crystal",
                                              "foliage", "liquid", "sand",   "ice",    "metal",  "lava",
                                              "grass",   "snow",   "dirt",   "wool"};
constexpr std::string_view OVERLAY_NAMES[] = {"ore", "veins", "spots", "edge", "cracks", "craters", "streaks"};

TEST(Tile, EveryPatternAndOverlayTilesWithoutASeam) {
  // A smooth gradient is what a seam looks like to the check.
  Bitmap gradient(TILE_SIZE, TILE_SIZE);
  for (int y = 0; y < TILE_SIZE; ++y) {
    for (int x = 0; x < TILE_SIZE; ++x) gradient.At(x, y) = {static_cast<uint8_t>(x * 10), 0, 0, 255};
  }
  ASSERT_FALSE(JoinsSeamlessly(gradient, true));

  for (std::string_view name : PATTERN_NAMES) {
    for (uint64_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(fmt::format("{} {}", name, seed));
      TileRecipe recipe = Recipe(*PatternNamed(name), seed);
      EXPECT_TRUE(JoinsSeamlessly(DrawTile(recipe), true));
      EXPECT_TRUE(JoinsSeamlessly(DrawTile(recipe), false));
      for (std::string_view overlay : OVERLAY_NAMES) {
        SCOPED_TRACE(overlay);
        recipe.overlay = TileRecipe::Layer{*OverlayNamed(overlay), Ramp::From(Color::Hex(0xf2b93b))};
        const Bitmap tile = DrawTile(recipe);
        EXPECT_TRUE(JoinsSeamlessly(tile, true));
        // A grass edge hangs from the top, so it only continues sideways.
        if (overlay != "edge") EXPECT_TRUE(JoinsSeamlessly(tile, false));
      }
    }
  }
}

TEST(Tile, TheSeedAloneDecidesThePixels) {
  for (std::string_view name : PATTERN_NAMES) {
    SCOPED_TRACE(name);
    const Pattern pattern = *PatternNamed(name);
    EXPECT_EQ(DrawTile(Recipe(pattern, 5)), DrawTile(Recipe(pattern, 5)));
    EXPECT_NE(DrawTile(Recipe(pattern, 5)), DrawTile(Recipe(pattern, 6)));
  }
  EXPECT_FALSE(PatternNamed("marble"));
  EXPECT_FALSE(OverlayNamed("gems"));
}

TEST(Tile, ACubeShowsThreeFacesLitFromTheTop) {
  const Bitmap tile(TILE_SIZE, TILE_SIZE, {200, 200, 200, 255});
  const Bitmap cube = DrawCube(tile);
  const int w = cube.Width(), h = cube.Height();
  const Pixel top = cube.At(w / 2, h / 4), left = cube.At(w / 4, h * 3 / 4), right = cube.At(w * 3 / 4, h * 3 / 4);
  EXPECT_EQ(top, tile.At(0, 0));
  EXPECT_GT(Luminance(top), Luminance(left));
  EXPECT_GT(Luminance(left), Luminance(right));
  for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) EXPECT_EQ(cube.At(x, y).a, 0);
}

// On the wall an ore's nuggets are a few pixels each; squeezed onto a cube's small faces they would be specks, and
// every ore would look like the same grey stone. Its icon must show the ore plainly.
TEST(Tile, AnOresIconShowsItsOreRatherThanAGreyStone) {
  const Ramp ore = Ramp::From(Color::Hex(0xf2b93b));
  const auto oreShare = [&](const Bitmap& cube) {
    int filled = 0, gold = 0;
    for (int y = 0; y < cube.Height(); ++y) {
      for (int x = 0; x < cube.Width(); ++x) {
        const Pixel p = cube.At(x, y);
        if (p.a == 0) continue;
        ++filled;
        // The side faces are darkened copies, so gold is told by its hue: far more red than blue.
        if (p.r > p.b + 60) ++gold;
      }
    }
    return static_cast<float>(gold) / static_cast<float>(filled);
  };
  for (uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    TileRecipe recipe = Recipe(Pattern::Cobble, seed);
    recipe.overlay = TileRecipe::Layer{Overlay::Ore, ore};
    const float wall = oreShare(DrawCube(DrawTile(recipe))), icon = oreShare(DrawCube(DrawIconTile(recipe)));
    EXPECT_GT(icon, 0.2f);
    EXPECT_GT(icon, 2.5f * wall);
    // The icon changes only the ore: a plain stone's icon is its wall tile.
    TileRecipe plain = Recipe(Pattern::Cobble, seed);
    EXPECT_EQ(DrawIconTile(plain), DrawTile(plain));
  }
}

}  // namespace
