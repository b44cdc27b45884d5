#include <gtest/gtest.h>

#include "engine/text/GlyphAtlas.h"

namespace {

Bitmap Square(int side, uint8_t shade) { return Bitmap(side, side, {shade, shade, shade, 255}); }

TEST(GlyphAtlas, GrowingKeepsEveryPictureWhereItWas) {
  GlyphAtlas atlas(32, 128);
  std::vector<std::pair<GlyphAtlas::Place, uint8_t>> added;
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

TEST(GlyphAtlas, TexturesGivenOutEarlierStillShowTheirPictures) {
  GlyphAtlas atlas(16, 64);
  const GlyphAtlas::Place first = atlas.Add(Square(12, 7));
  const TexturePtr before = atlas.Page(0);
  atlas.Add(Square(12, 9));
  EXPECT_NE(atlas.Page(0), before);
  EXPECT_GT(atlas.Page(0)->Pixels().Width(), before->Pixels().Width());
  EXPECT_EQ(before->Pixels().Crop(first.area), Square(12, 7));
  EXPECT_THROW(atlas.Add(Square(64, 1)), std::length_error);
}

}  // namespace
