/*
 * Places pictures left to right in rows on the last page, with an empty strip left of and above
 * each. Reserve may append a page, so Add calls it before using pages.back(). Rows once left are
 * not revisited.
 */
#include "engine/art/Atlas.h"

#include <algorithm>

namespace {

/// Kept empty around every picture, so that a filter or rounding at draw time never picks up a neighbour.
constexpr int GAP = 1;

}  // namespace

SpritePtr Atlas::Add(const Bitmap& picture, int texelsPerPixel) {
  texelsPerPixel = std::max(texelsPerPixel, 1);
  const int width = picture.Width(), height = picture.Height();
  // The gap counts too: on a 1024 page a side of 1023 still fits.
  if (width + GAP > pageSize || height + GAP > pageSize) {
    auto page = std::make_shared<Texture>(picture, Texture::Filter::Nearest);
    // The page being filled stays last.
    pages.insert(pages.empty() ? pages.end() : pages.end() - 1, page);
    return std::make_shared<const Sprite>(Sprite{page, {0, 0, width, height}, texelsPerPixel});
  }
  const PixelRect area = Reserve(width, height);
  pages.back()->Paste(picture, area.x, area.y);
  return std::make_shared<const Sprite>(Sprite{pages.back(), area, texelsPerPixel});
}

// Repeats the tests of Reserve without moving the shelf, so the two must change together.
bool Atlas::HasRoomFor(int width, int height) const {
  if (pages.empty() || width + GAP > pageSize || height + GAP > pageSize) return false;
  if (shelf.x + GAP + width <= pageSize) return shelf.y + GAP + height <= pageSize;
  return shelf.y + shelf.height + GAP + height <= pageSize;
}

PixelRect Atlas::Reserve(int width, int height) {
  if (pages.empty()) AddPage();
  // Must precede the height test, which needs the new row's top. Row height includes the gap:
  // after a first row 30 pixels high, y becomes 31 and pictures start at 32.
  if (shelf.x + GAP + width > pageSize) shelf = {shelf.y + shelf.height, 0, 0};
  if (shelf.y + GAP + height > pageSize) {
    AddPage();
    shelf = {};
  }
  const PixelRect area{shelf.x + GAP, shelf.y + GAP, width, height};
  shelf.x += GAP + width;
  // Nothing lies below the current row yet, so a taller picture can still deepen it.
  shelf.height = std::max(shelf.height, GAP + height);
  return area;
}

void Atlas::AddPage() {
  pages.push_back(std::make_shared<Texture>(Bitmap(pageSize, pageSize), Texture::Filter::Nearest));
}
