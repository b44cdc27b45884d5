#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <stdexcept>

namespace {

// A clear pixel between neighbours keeps linear sampling from bleeding one glyph into the next.
constexpr int GAP = 1;

// Its rows as tall as it may grow, so that growing taller copies nothing: the rows not yet drawn on take no memory.
TexturePtr NewTexture(int width, int height, int largestSide) {
  return std::make_shared<Texture>(Bitmap::Clear(width, height, largestSide), Texture::Filter::Linear);
}

}  // namespace

GlyphAtlas::GlyphAtlas(int firstSide, int largestSide) : firstSide(firstSide), largestSide(largestSide) {}

GlyphAtlas::Place GlyphAtlas::Add(const Bitmap& picture) {
  const int width = picture.Width() + GAP, height = picture.Height() + GAP;
  if (width > largestSide || height > largestSide) throw std::length_error("a picture too large for the glyph atlas");
  for (size_t page = 0;; ++page) {
    if (page == pages.size()) pages.push_back({NewTexture(firstSide, firstSide, largestSide)});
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
  const Bitmap& pixels = sheet.texture->Pixels();
  const int width = pixels.Width(), height = pixels.Height();
  if (width >= largestSide && height >= largestSide) return false;
  // The page's texture grows itself, so that whatever shows it shows the larger one and the old pixels go at once.
  // Taller first, into the rows the page reserved: nothing is copied and the pictures keep their places. Only a page
  // as tall as it may be grows wider, into a copy.
  if (height < largestSide) {
    sheet.texture->Grow(width, std::min(height * 2, largestSide));
  } else {
    sheet.texture->Grow(std::min(width * 2, largestSide), height);
  }
  return true;
}
