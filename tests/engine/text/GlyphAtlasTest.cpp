/*
 * Fills glyph atlases with plain squares and checks that a place handed out by Add stays right
 * while pages grow or new ones start. Distinct shades reveal a picture that was moved or
 * overwritten.
 */
#include <gtest/gtest.h>

#include "engine/text/GlyphAtlas.h"

namespace {

Bitmap Square(int side, uint8_t shade) { return Bitmap(side, side, {shade, shade, shade, 255}); }

TEST(GlyphAtlas, GrowingKeepsEveryPictureWhereItWas) {
  GlyphAtlas atlas(32, 128);
  std::vector<std::pair<GlyphAtlas::Place, uint8_t>> added;
  // The squares have sides of 10 to 13 and cover about 20,000 pixels together, more than the
  // 16,384 of one 128 by 128 page, so a second page is needed.
  for (int i = 0; i < 150; ++i) {
    const auto shade = static_cast<uint8_t>(i + 1);
    added.emplace_back(atlas.Add(Square(10 + i % 4, shade)), shade);
  }
  EXPECT_GT(atlas.PageCount(), 1) << "a full page at its largest starts another";
  for (const auto& [place, shade] : added) {
    const Bitmap& pixels = atlas.Page(place.page)->Pixels();
    EXPECT_LE(pixels.Width(), 128);
    EXPECT_EQ(pixels.Crop(place.area), Square(place.area.width, shade)) << int(shade);
  }
}

// Whatever was given the page's texture shows the grown page, and no second copy of its pixels is made: growing
// taller moves nothing, and only a page as tall as it may be grows wider.
TEST(GlyphAtlas, APageGrowsInItsOwnTexture) {
  GlyphAtlas atlas(16, 64);
  const GlyphAtlas::Place first = atlas.Add(Square(12, 7));
  const TexturePtr page = atlas.Page(0);
  const Pixel* pixels = page->Pixels().Data();
  const uint64_t resizes = Texture::Resizes();
  const GlyphAtlas::Place second = atlas.Add(Square(12, 9));
  EXPECT_EQ(atlas.Page(0), page);
  // Two squares of 12 do not fit side by side in 16, so the second goes below, and the 24 rows
  // need a height of 32.
  EXPECT_EQ(page->Pixels().Width(), 16);
  EXPECT_EQ(page->Pixels().Height(), 32);
  EXPECT_EQ(page->Pixels().Data(), pixels) << "grown taller in place";
  EXPECT_EQ(Texture::Resizes(), resizes + 1);
  atlas.Add(Square(12, 9));
  EXPECT_EQ(page->Pixels().Height(), 64);
  for (int i = 0; i < 2; ++i) atlas.Add(Square(12, 9));
  EXPECT_EQ(page->Pixels().Width(), 32) << "then wider";
  EXPECT_EQ(page->Pixels().Height(), 64);
  EXPECT_EQ(page->Pixels().Crop(first.area), Square(12, 7));
  EXPECT_EQ(page->Pixels().Crop(second.area), Square(12, 9));
  EXPECT_EQ(page->Pixels().At(15, 63), Pixel{}) << "the new part is clear";
  // A picture as large as the largest page is refused with an exception.
  EXPECT_THROW(atlas.Add(Square(64, 1)), std::length_error);
}

}  // namespace
