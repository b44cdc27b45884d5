#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Bitmap.h"

/// Pixels that the renderer can sample. They live in memory and reach the graphics card when first drawn, so textures
/// can be made and changed without a GL context.
class Texture {
 public:
  enum class Filter { Nearest, Linear };
  enum class Wrap { Clamp, Repeat };

  explicit Texture(Bitmap pixels, Filter filter = Filter::Nearest, Wrap wrap = Wrap::Clamp)
      : filter(filter), wrap(wrap), pixels(std::move(pixels)) {}

  const Bitmap& Pixels() const { return pixels; }
  /// Replaces the pixels under `patch`, whose top left goes to (x, y).
  void Paste(const Bitmap& patch, int x, int y) {
    pixels.Paste(patch, x, y);
    ++revision;
    changes.push_back(
        {revision, {std::clamp(y, 0, pixels.Height()), std::clamp(y + patch.Height(), 0, pixels.Height())}});
    if (changes.size() > KEPT_CHANGES) changes.erase(changes.begin());
  }
  /// Makes the picture `width` by `height`, no smaller than it is, with every pixel where it was and the new part
  /// clear: taller alone, into rows its pixels reserved, it moves nothing; wider, its old pixels are freed at once.
  /// Texture coordinates worked out from the old size point elsewhere now: whoever keeps them works them out again when
  /// `Resizes` has moved.
  void Grow(int width, int height) {
    if (width <= pixels.Width() && height <= pixels.Height()) return;
    if (width <= pixels.Width()) {
      pixels.GrowTaller(height);
    } else {
      Bitmap grown(width, std::max(height, pixels.Height()));
      grown.Paste(pixels, 0, 0);
      pixels = std::move(grown);
    }
    ++revision;
    // A copy taken before is of another size: it must be taken whole.
    changes.clear();
    ++resizes;
  }
  /// Goes up each time any texture changes its size.
  static uint64_t Resizes() { return resizes; }

  /// Goes up with every change.
  int Revision() const { return revision; }

  /// Rows from the top, the first one in and the first one past.
  struct Rows {
    int top = 0, bottom = 0;
  };
  /// The rows that every change after `since` falls in, so that a copy taken at that revision needs only those
  /// again; none when the changes since then are too many to be remembered, and the whole picture must be taken.
  std::optional<Rows> RowsChangedSince(int since) const {
    if (since >= revision) return Rows{};
    if (changes.empty() || changes.front().revision > since + 1) return std::nullopt;
    Rows rows{pixels.Height(), 0};
    for (const Change& change : changes) {
      if (change.revision <= since) continue;
      rows.top = std::min(rows.top, change.rows.top);
      rows.bottom = std::max(rows.bottom, change.rows.bottom);
    }
    if (rows.top >= rows.bottom) return Rows{};
    return rows;
  }

  const Filter filter;
  const Wrap wrap;

 private:
  struct Change {
    int revision;
    Rows rows;
  };
  /// A few frames' worth of pictures added to a page.
  static constexpr size_t KEPT_CHANGES = 32;

  Bitmap pixels;
  int revision = 0;
  /// The latest changes, oldest first.
  std::vector<Change> changes;
  static inline uint64_t resizes = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

/// A picture: a part of a texture.
struct Sprite {
  TexturePtr texture;
  PixelRect area;
  /// Texels to a side of one of the art's own pixels: a picture drawn larger by a whole number keeps that number, so
  /// that it can be shown at whole steps of its own pixels.
  int texelsPerPixel = 1;

  Vec2 Size() const { return Vec2(area.width, area.height); }
  Bitmap Pixels() const { return texture->Pixels().Crop(area); }
};

using SpritePtr = std::shared_ptr<const Sprite>;

/// Screen pixels to each of pixel art's own pixels where its place asks for `scale` of them: the nearer whole number,
/// but no more than a seventh above what was asked, so that the picture stays within its place. 0 when the place is
/// too small to show every pixel whole. Above a few pixels to one the unevenness of a fraction no longer shows, and
/// the scale is kept as asked.
inline float WholePixelScale(float scale) {
  constexpr float mostGrowth = 1.15f, largest = 6;
  if (scale > largest) return scale;
  float whole = std::round(scale);
  if (whole > scale * mostGrowth) whole = std::floor(scale);
  return whole;
}
