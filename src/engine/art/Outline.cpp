#include "engine/art/Outline.h"

#include <algorithm>
#include <cmath>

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

Bitmap Halo(const Bitmap& picture, int radius) {
  radius = std::max(radius, 0);
  Bitmap result(picture.Width() + 2 * radius, picture.Height() + 2 * radius);
  const auto filled = [&](int x, int y) { return picture.Contains(x, y) && IsFilled(picture.At(x, y)); };
  for (int y = 0; y < result.Height(); ++y) {
    for (int x = 0; x < result.Width(); ++x) {
      // (x, y) here is (x - radius, y - radius) in the picture.
      const int px = x - radius, py = y - radius;
      if (filled(px, py)) continue;
      // The nearest filled pixel, by rounded distance; a ring a step.
      int nearest = radius + 1;
      for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
          if (!filled(px + dx, py + dy)) continue;
          const int distance = static_cast<int>(std::lround(std::sqrt(static_cast<double>(dx * dx + dy * dy))));
          nearest = std::min(nearest, distance);
        }
      }
      if (nearest > radius) continue;
      const int alpha = 255 * (radius + 1 - nearest) / radius;
      result.At(x, y) = Pixel{255, 255, 255, static_cast<uint8_t>(alpha)};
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
