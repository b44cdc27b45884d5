#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

/// A picture in memory, row by row from the top.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Pixel fill = {})
      : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {}

  int Width() const { return width; }
  int Height() const { return height; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

  /// The position must lie inside.
  Pixel& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Pixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  Pixel* Data() { return pixels.data(); }
  const Pixel* Data() const { return pixels.data(); }

  /// Copies `source` over this picture with its top left at (x, y), cutting off what does not fit.
  void Paste(const Bitmap& source, int x, int y);
  Bitmap Crop(PixelRect area) const;
  /// Throws when the file cannot be written.
  void SavePng(const std::filesystem::path& file) const;

  bool operator==(const Bitmap&) const = default;

 private:
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;
};
