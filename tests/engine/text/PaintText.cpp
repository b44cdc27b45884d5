/*
 * Paints laid-out glyphs in software, one quad after another, so later quads cover earlier ones.
 * For each canvas pixel a quad covers, the position is mapped back to the texture, the nearest
 * texel is read and tinted, and the result is composited over the pixel in place.
 */
#include "tests/engine/text/PaintText.h"

namespace {

Color Sample(const Bitmap& pixels, Vec2 uv) {
  // A uv of exactly 1 would land one past the last column, so the index is clamped.
  const int x = std::clamp(ToInt(std::floor(uv.x * pixels.Width())), 0, pixels.Width() - 1);
  const int y = std::clamp(ToInt(std::floor(uv.y * pixels.Height())), 0, pixels.Height() - 1);
  return Color::FromPixel(pixels.At(x, y));
}

void Blend(Pixel& under, Color over) {
  const Color below = Color::FromPixel(under);
  // Colours are not premultiplied, hence the division by the combined alpha below: half over half
  // gives 0.5 + 0.5 * 0.5 = 0.75.
  const float alpha = over.a + below.a * (1 - over.a);
  if (alpha <= 0) return;
  const auto mix = [&](float top, float bottom) { return (top * over.a + bottom * below.a * (1 - over.a)) / alpha; };
  under = Color{mix(over.r, below.r), mix(over.g, below.g), mix(over.b, below.b), alpha}.ToPixel();
}

// Fills the pixels whose centres lie inside the quad, a parallelogram, mapping each back to the texture.
void PaintQuad(Bitmap& canvas, const GlyphQuad& quad, float scale, Vec2 at) {
  const Vec2 origin = quad.corners[0] * scale + at;
  const Vec2 across = (quad.corners[1] - quad.corners[0]) * scale;
  const Vec2 down = (quad.corners[3] - quad.corners[0]) * scale;
  // Zero means the quad has no area, and the divisions below would fail.
  const float determinant = across.x * down.y - across.y * down.x;
  if (determinant == 0) return;
  Vec2 low = origin, high = origin;
  for (const Vec2& corner : quad.corners) {
    low = glm::min(low, corner * scale + at);
    high = glm::max(high, corner * scale + at);
  }
  for (int y = ToInt(std::floor(low.y)); y < ToInt(std::ceil(high.y)); ++y) {
    for (int x = ToInt(std::floor(low.x)); x < ToInt(std::ceil(high.x)); ++x) {
      if (!canvas.Contains(x, y)) continue;
      const Vec2 p = Vec2(x + 0.5f, y + 0.5f) - origin;
      // Solves p = u * across + v * down by Cramer's rule, which holds for slanted quads too.
      const float u = (p.x * down.y - p.y * down.x) / determinant;
      const float v = (across.x * p.y - across.y * p.x) / determinant;
      if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
      const Vec2 uv = quad.Uv().Min() + Vec2(u, v) * quad.Uv().Size();
      Blend(canvas.At(x, y), Sample(quad.texture->Pixels(), uv) * quad.color);
    }
  }
}

}  // namespace

void PaintText(Bitmap& canvas, const TextLayout& layout, float scale, Vec2 at) {
  for (const GlyphQuad& quad : layout.quads) PaintQuad(canvas, quad, scale, at);
}
