#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/art/Glyph.h"
#include "engine/core/Paths.h"
#include "engine/text/Font.h"

namespace {

namespace fs = std::filesystem;

/// A letter from a small font, held whole, and an emoji picture from far into a large file read a part at a time.
TEST(FontFile, GlyphsAreReadFromAnywhereInTheFile) {
  Font letters(Paths::Asset("fonts/LeagueSpartan-Bold.otf"));
  const uint32_t glyph = letters.GlyphIndex(U'A');
  ASSERT_NE(glyph, 0u);
  const Glyph& a = letters.Raster(glyph, 48);
  EXPECT_TRUE(a.visible);
  EXPECT_GT(a.area.width, 20);
  EXPECT_GT(a.area.height, 20);
  const EmojiFont emoji(Paths::Asset("fonts/NotoColorEmoji.ttf"));
  ASSERT_TRUE(emoji.Has("\xF0\x9F\x92\x8E"));
  const Bitmap gem = emoji.Render("\xF0\x9F\x92\x8E");
  EXPECT_GT(gem.Width(), 64);
  int opaque = 0;
  for (int y = 0; y < gem.Height(); ++y) {
    for (int x = 0; x < gem.Width(); ++x) opaque += gem.At(x, y).a > 128;
  }
  EXPECT_GT(opaque, gem.Width() * gem.Height() / 4) << "the picture itself, not an empty box";
}

TEST(FontFile, AMissingCutShortOrUnreadableFileIsRefused) {
  const fs::path folder = fs::path(testing::TempDir());
  // The first kilobyte of a real font: its table directory promises far more than is there.
  std::ifstream whole(Paths::Asset("fonts/LeagueSpartan-Bold.otf"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
  std::ofstream(folder / "cut-font.otf", std::ios::binary) << bytes.substr(0, 1024);
  for (const fs::path& file : {folder / "no-such-font.otf", folder / "cut-font.otf", folder}) {
    EXPECT_THROW(Font{file}, std::runtime_error) << file;
    EXPECT_THROW(EmojiFont{file}, std::runtime_error) << file;
  }
}

}  // namespace
