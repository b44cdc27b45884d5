#include "presentation/particles/ParticleTextures.h"

#include <algorithm>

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
