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

Bitmap Halo(const Bitmap& picture, int pixelSize, int reach) {
  pixelSize = std::max(pixelSize, 1);
  reach = std::max(reach, 0);
  // Worked out on the art's own grid, so the band is as chunky as the picture it surrounds.
  const int width = picture.Width() / pixelSize, height = picture.Height() / pixelSize;
  const auto filled = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < width && y < height &&
           IsFilled(picture.At(x * pixelSize + pixelSize / 2, y * pixelSize + pixelSize / 2));
  };
  Bitmap halo(width + 2 * reach, height + 2 * reach);
  for (int y = 0; y < halo.Height(); ++y) {
    for (int x = 0; x < halo.Width(); ++x) {
      int nearest = reach + 1;
      for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
          const int distance = std::max(std::abs(dx), std::abs(dy));
          // The corners of the square are left out, so the band follows the outline in a curve.
          if (distance > 1 && std::abs(dx) == std::abs(dy)) continue;
          if (distance < nearest && filled(x - reach + dx, y - reach + dy)) nearest = distance;
        }
      }
      if (nearest <= reach) halo.At(x, y) = Pixel{255, 255, 255, nearest < reach ? uint8_t{255} : uint8_t{128}};
    }
  }
  return ScaledUp(halo, pixelSize);
}
