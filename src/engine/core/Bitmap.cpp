/*
 * Copies pixels between pictures a row at a time, clipped to both, and saves them as PNG.
 */
#include "engine/core/Bitmap.h"

#include <stb/stb_image_write.h>

#include <stdexcept>

void Bitmap::Paste(const Bitmap& source, int x, int y) {
  const int left = std::max(x, 0);
  const int right = std::min(x + source.width, width);
  if (left >= right) return;
  for (int row = std::max(y, 0); row < std::min(y + source.height, height); ++row) {
    std::copy_n(&source.At(left - x, row - y), right - left, &At(left, row));
  }
}

Bitmap Bitmap::Crop(PixelRect area) const {
  Bitmap part(area.width, area.height);
  // Negating the corner brings the area's top left to (0, 0). Whatever part of the area lies
  // outside this picture stays clear.
  part.Paste(*this, -area.x, -area.y);
  return part;
}

void Bitmap::SavePng(const std::filesystem::path& file) const {
  if (!stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4)) {
    throw std::runtime_error("cannot write " + file.string());
  }
}
