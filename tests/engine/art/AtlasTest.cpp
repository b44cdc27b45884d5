#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// A long game leaves places behind: a picture that nothing holds gives its place on the page to the next one that
// fits there, a held or kept one never does, and one given up is drawn again, right, when it is asked for once more.
TEST(Art, APictureNothingHoldsGivesItsPlaceToTheNextThatFits) {
  std::vector<std::string> alike;
  std::optional<std::pair<int, int>> size;
  for (const std::string& id : Art::Recipes().Ids()) {
    if (!id.starts_with("blocks/")) continue;
    const Bitmap drawn = Art::Recipes().Draw(id);
    if (!size) size = std::pair(drawn.Width(), drawn.Height());
    if (std::pair(drawn.Width(), drawn.Height()) == *size) alike.push_back(id);
    if (alike.size() == 4) break;
  }
  ASSERT_EQ(alike.size(), 4u) << "four block pictures of one size";
  const auto drawn = [](const std::string& id) { return Art::Recipes().Draw(id); };

  const SpritePtr held = Art::Get(alike[0]);
  // Asked for just before another of its size: it keeps its place though nothing holds it.
  const PixelRect recent = Art::Get(alike[1])->area;
  EXPECT_NE(Art::Get(alike[2])->area, recent);
  const PixelRect keptPlace = Art::Get(alike[1])->area;
  Art::Keep(Art::Get(alike[1]));
  const PixelRect given = Art::Get(alike[2])->area;
  // A picture let go a moment ago may be asked for again soon: its place goes only once many others were drawn
  // since. These are held, and none would fit it.
  std::vector<SpritePtr> others;
  for (const std::string& id : Art::Recipes().Ids()) {
    const Bitmap other = Art::Recipes().Draw(id);
    if (other.Width() > size->first || other.Height() > size->second) others.push_back(Art::Get(id));
    if (others.size() == 100) break;
  }
  ASSERT_EQ(others.size(), 100u);
  const SpritePtr next = Art::Get(alike[3]);
  EXPECT_EQ(next->area, given);
  EXPECT_EQ(next->Pixels(), drawn(alike[3]));

  const SpritePtr kept = Art::Get(alike[1]);
  EXPECT_EQ(kept->area, keptPlace);
  EXPECT_EQ(kept->Pixels(), drawn(alike[1]));
  EXPECT_EQ(held->Pixels(), drawn(alike[0]));
  const SpritePtr back = Art::Get(alike[2]);
  EXPECT_NE(back->area, given);
  EXPECT_EQ(back->Pixels(), drawn(alike[2]));
  EXPECT_EQ(next->Pixels(), drawn(alike[3]));
}

// Once the page is full, a picture too small for a place by the usual measure takes it rather than begin a page that
// would be kept for good; without a page to fill it would have gone to the free end.
TEST(Art, AFullPageGivesAPlaceLetGoToASmallerPictureRatherThanBeginAnother) {
  const std::vector<std::string>& ids = Art::Recipes().Ids();
  std::vector<std::pair<int, int>> sizes;
  for (const std::string& id : ids) {
    const Bitmap drawn = Art::Recipes().Draw(id);
    sizes.emplace_back(drawn.Width(), drawn.Height());
  }
  // A large picture let go.
  size_t large = 0;
  while (large < ids.size() &&
         (sizes[large].first < 64 || sizes[large].second < 64 || sizes[large].first > 128 || sizes[large].second > 128))
    ++large;
  ASSERT_LT(large, ids.size());
  const PixelRect place = Art::Get(ids[large])->area;
  const auto [largeWidth, largeHeight] = sizes[large];
  // Fits in the place, in less than half of it.
  const auto smaller = [&](size_t id) {
    const auto [width, height] = sizes[id];
    return width > 0 && height > 0 && width <= largeWidth && height <= largeHeight &&
           2 * width * height < largeWidth * largeHeight;
  };
  // The page fills with held pictures and their halos, none of which would take the place let go.
  std::vector<SpritePtr> held;
  std::vector<bool> drawn(ids.size());
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t id = 0; id < ids.size(); ++id) {
      if (id == large) continue;
      const auto [width, height] = sizes[id];
      const int reach = pass * 2 * Art::HALO_REACH * Art::Recipes().PixelSize(ids[id]);
      if (width + reach <= largeWidth && height + reach <= largeHeight && !smaller(id)) continue;
      if (!Art::SharedAtlas().HasRoomFor(width + reach, height + reach)) continue;
      held.push_back(pass == 0 ? Art::Get(ids[id]) : Art::Halo(ids[id]));
      if (pass == 0) drawn[id] = true;
    }
  }
  size_t small = 0;
  while (small < ids.size() &&
         (drawn[small] || !smaller(small) || Art::SharedAtlas().HasRoomFor(sizes[small].first, sizes[small].second)))
    ++small;
  ASSERT_LT(small, ids.size()) << "a picture the full page has no room for";
  ASSERT_EQ(Art::SharedAtlas().Pages().size(), 1u);

  const SpritePtr sprite = Art::Get(ids[small]);
  EXPECT_EQ(Art::SharedAtlas().Pages().size(), 1u);
  EXPECT_EQ(std::pair(sprite->area.x, sprite->area.y), std::pair(place.x, place.y));
  EXPECT_EQ(sprite->Pixels(), Art::Recipes().Draw(ids[small]));
  EXPECT_EQ(sprite->texture->Pixels().At(place.x + place.width - 1, place.y + place.height - 1).a, 0)
      << "what the small picture leaves of the place is clear";
}

}  // namespace
