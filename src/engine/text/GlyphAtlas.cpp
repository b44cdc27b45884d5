#include "engine/text/GlyphAtlas.h"

#include <stdexcept>

namespace {

// A clear pixel between neighbours keeps linear sampling from bleeding one glyph into the next.
constexpr int GAP = 1;

TexturePtr NewTexture(int width, int height) {
  return std::make_shared<Texture>(Bitmap(width, height), Texture::Filter::Linear);
}

}  // namespace

GlyphAtlas::GlyphAtlas(int firstSide, int largestSide) : firstSide(firstSide), largestSide(largestSide) {}

GlyphAtlas::Place GlyphAtlas::Add(const Bitmap& picture) {
  const int width = picture.Width() + GAP, height = picture.Height() + GAP;
  if (width > largestSide || height > largestSide) throw std::length_error("a picture too large for the glyph atlas");
  for (size_t page = 0;; ++page) {
    if (page == pages.size()) pages.push_back({NewTexture(firstSide, firstSide)});
    Sheet& sheet = pages[page];
    PixelRect area;
    while (!TryPlace(sheet, width, height, area)) {
      if (!TryGrow(sheet)) break;
    }
    if (area.width == 0) continue;
    area.width = picture.Width();
    area.height = picture.Height();
    sheet.texture->Paste(picture, area.x, area.y);
    return {static_cast<int>(page), area};
  }
}

bool GlyphAtlas::TryPlace(Sheet& sheet, int width, int height, PixelRect& area) {
  const Bitmap& pixels = sheet.texture->Pixels();
  // The lowest shelf that is tall enough but not wastefully so.
  Shelf* best = nullptr;
  for (Shelf& shelf : sheet.shelves) {
    const bool fits = shelf.height >= height && shelf.height <= height + height / 3 + 2;
    if (fits && shelf.used + width <= pixels.Width() && (!best || shelf.height < best->height)) best = &shelf;
  }
  if (!best) {
    if (sheet.bottom + height > pixels.Height() || width > pixels.Width()) return false;
    best = &sheet.shelves.emplace_back(Shelf{sheet.bottom, height, 0});
    sheet.bottom += height;
  }
  area = {best->used, best->y, width, height};
  best->used += width;
  return true;
}

bool GlyphAtlas::TryGrow(Sheet& sheet) {
  const Bitmap& old = sheet.texture->Pixels();
  if (old.Width() >= largestSide && old.Height() >= largestSide) return false;
  // Width first: existing shelves get longer, so the pictures already in keep their places.
  const bool wider = old.Width() <= old.Height() && old.Width() < largestSide;
  TexturePtr grown = NewTexture(wider ? old.Width() * 2 : old.Width(), wider ? old.Height() : old.Height() * 2);
  grown->Paste(old, 0, 0);
  sheet.texture = std::move(grown);
  return true;
}
