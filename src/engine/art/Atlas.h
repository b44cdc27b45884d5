#pragma once

#include <vector>

#include "engine/gfx/Sprite.h"

/// Packs many small pictures into a few shared textures, so that a screen of icons draws from one or two. A page is
/// added whenever the last one is full; pixels once placed never move.
class Atlas {
 public:
  /// `pageSize` is the side of each page in pixels.
  explicit Atlas(int pageSize = 1024) : pageSize(pageSize) {}

  /// Copies `picture` onto a page. A picture larger than a page gets a page of its own. `texelsPerPixel` says how
  /// many of its pixels make a side of one of the art's own.
  SpritePtr Add(const Bitmap& picture, int texelsPerPixel = 1);

  const std::vector<TexturePtr>& Pages() const { return pages; }
  /// Whether `Add` would place a `width` by `height` picture on the pages it has, without beginning a new one.
  bool HasRoomFor(int width, int height) const;

 private:
  /// Pictures are set out in rows: the current row's top, height and the next free column.
  struct Shelf {
    int y = 0, height = 0, x = 0;
  };

  /// Free space for a `width` by `height` picture on the last page, moving to a new row or page when needed.
  PixelRect Reserve(int width, int height);
  void AddPage();

  int pageSize;
  std::vector<TexturePtr> pages;
  Shelf shelf;
};
