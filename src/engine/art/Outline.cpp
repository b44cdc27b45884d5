#include "engine/art/Outline.h"

Bitmap Outlined(const Bitmap& picture, Pixel ink) {
  Bitmap result(picture.Width() + 2, picture.Height() + 2);
  result.Paste(picture, 1, 1);
  const auto filled = [&](int x, int y) { return picture.Contains(x, y) && IsFilled(picture.At(x, y)); };
  for (int y = 0; y < result.Height(); ++y) {
    for (int x = 0; x < result.Width(); ++x) {
      // (x, y) here is (x - 1, y - 1) in the picture.
      if (filled(x - 1, y - 1)) continue;
      if (filled(x - 2, y - 1) || filled(x, y - 1) || filled(x - 1, y - 2) || filled(x - 1, y)) result.At(x, y) = ink;
    }
  }
  return result;
}

Bitmap ScaledUp(const Bitmap& picture, int factor) {
  factor = std::max(factor, 1);
  Bitmap result(picture.Width() * factor, picture.Height() * factor);
  for (int y = 0; y < result.Height(); ++y) {
    for (int x = 0; x < result.Width(); ++x) result.At(x, y) = picture.At(x / factor, y / factor);
  }
  return result;
}
