#include "presentation/particles/ParticleTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

/// A picture `size` pixels across, white with the opacity `alpha` gives for each point of the square from (-1, -1) at
/// the bottom left to (1, 1).
TexturePtr Painted(int size, const std::function<float(float x, float y)>& alpha) {
  Bitmap pixels(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = (x + 0.5f) / size * 2 - 1, v = 1 - (y + 0.5f) / size * 2;
      pixels.At(x, y) = Color::White.WithAlpha(std::clamp(alpha(u, v), 0.0f, 1.0f)).ToPixel();
    }
  }
  return std::make_shared<Texture>(std::move(pixels));
}

}  // namespace

TexturePtr ParticleTextures::SoftDot() {
  static const TexturePtr dot = [] {
    constexpr int SIZE = 12;
    Bitmap pixels(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
      for (int x = 0; x < SIZE; ++x) {
        const float dx = (x + 0.5f) / SIZE * 2 - 1, dy = (y + 0.5f) / SIZE * 2 - 1;
        const float fade = std::clamp(1 - (dx * dx + dy * dy), 0.0f, 1.0f);
        pixels.At(x, y) = Color::White.WithAlpha(fade).ToPixel();
      }
    }
    return std::make_shared<Texture>(std::move(pixels));
  }();
  return dot;
}

TexturePtr ParticleTextures::Square() {
  static const TexturePtr square = Painted(4, [](float, float) { return 1.0f; });
  return square;
}

TexturePtr ParticleTextures::FlameTongue() {
  static const TexturePtr tongue = Painted(12, [](float x, float y) {
    // As wide as a disc at the foot, narrowing to a point at the top.
    const float halfWidth =
        y < -0.3f ? std::sqrt(std::max(0.0f, 0.49f - (y + 0.3f) * (y + 0.3f))) : 0.7f * (1 - y) / 1.3f;
    return halfWidth <= 0 ? 0.0f : 1.4f * (1 - std::abs(x) / halfWidth);
  });
  return tongue;
}

TexturePtr ParticleTextures::Star() {
  static const TexturePtr star = Painted(12, [](float x, float y) {
    const float arms = 1 - std::min(std::abs(x), std::abs(y)) * 6 - std::max(std::abs(x), std::abs(y)) * 0.6f;
    const float heart = 1 - (x * x + y * y) * 4;
    return std::max(arms, heart);
  });
  return star;
}
