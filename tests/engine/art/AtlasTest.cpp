#include <gtest/gtest.h>

#include "engine/art/Art.h"
#include "engine/art/Atlas.h"

namespace {

TEST(Atlas, AddsPagesAsItFillsAndKeepsEveryPicture) {
  Atlas atlas(64);
  std::vector<std::pair<SpritePtr, Bitmap>> added;
  for (int i = 0; i < 12; ++i) {
    const Bitmap picture(20 + i % 3, 18, {static_cast<uint8_t>(i * 20), 100, 50, 255});
    added.emplace_back(atlas.Add(picture), picture);
  }
  const Bitmap large(100, 70, {1, 2, 3, 255});
  added.emplace_back(atlas.Add(large), large);
  added.emplace_back(atlas.Add(Bitmap(5, 5, {9, 9, 9, 255})), Bitmap(5, 5, {9, 9, 9, 255}));
  // Six of the small ones fit a page; the large one has a page of its own; the last one fits where there is room.
  EXPECT_EQ(atlas.Pages().size(), 3u);
  EXPECT_EQ(added.back().first->texture, atlas.Pages().back());
  EXPECT_EQ(added.back().first->texture->Pixels().Width(), 64);
  for (const auto& [sprite, picture] : added) EXPECT_EQ(sprite->Pixels(), picture);
}

TEST(Art, GivesTheSameSpriteForAnIdEveryTime) {
  const SpritePtr first = Art::Get("blocks/stone");
  EXPECT_EQ(Art::Get("blocks/stone"), first);
  EXPECT_NE(Art::Get("blocks/stone/tile"), first);
  EXPECT_EQ(first->Pixels(), Art::Recipes().Draw("blocks/stone"));
  EXPECT_EQ(first->texture->filter, Texture::Filter::Nearest);
  EXPECT_THROW(Art::Get("blocks/unobtainium"), RecipeError);
}

}  // namespace
