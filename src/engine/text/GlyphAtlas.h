#pragma once

#include <vector>

#include "engine/core/Bitmap.h"
#include "engine/gfx/Sprite.h"

/// Packs small pictures, such as the glyphs of one font at one size, into a few textures.
///
/// A page starts small and its texture grows, holding the same pixels at the same places, so a place stays valid;
/// until a page is full at its largest, then the next page begins. A page's texture stays the same object as it
/// grows: what was laid out on it earlier keeps its places in pixels and works its texture coordinates out again
/// (see `Texture::Resizes`).
class GlyphAtlas {
 public:
  /// Where a picture went.
  struct Place {
    int page = 0;
    PixelRect area;
  };

  /// `firstSide` is the width and height of a new page; pages never grow past `largestSide`.
  explicit GlyphAtlas(int firstSide = 128, int largestSide = 2048);

  /// Throws when the picture is larger than a page can ever be.
  Place Add(const Bitmap& picture);
  /// The page's current texture.
  const TexturePtr& Page(int page) const { return pages.at(page).texture; }
  int PageCount() const { return static_cast<int>(pages.size()); }

 private:
  // A row of pictures of about the same height.
  struct Shelf {
    int y = 0, height = 0, used = 0;
  };
  struct Sheet {
    TexturePtr texture;
    std::vector<Shelf> shelves;
    int bottom = 0;
  };

  bool TryPlace(Sheet& sheet, int width, int height, PixelRect& area);
  bool TryGrow(Sheet& sheet);

  int firstSide;
  int largestSide;
  std::vector<Sheet> pages;
};
