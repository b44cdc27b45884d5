#include "engine/canvas/GestureView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

/// Dabs per width of ink along a line: enough that a diagonal shows no notches.
constexpr float DABS_PER_WIDTH = 3;

void AddDab(std::vector<LocalQuad>& quads, Vec2 centre, float width, Color color) {
  const Vec2 half(width / 2);
  quads.push_back(LocalQuad::Box(::Rect::FromCorners(centre - half, centre + half), {0, 0, 1, 1}, nullptr, color));
}

}  // namespace

void AddInk(std::vector<LocalQuad>& quads, std::span<const GestureStroke> strokes, float width, Color color) {
  if (!(width > 0)) return;
  const float spacing = width / DABS_PER_WIDTH;
  for (const GestureStroke& stroke : strokes) {
    if (stroke.empty()) continue;
    AddDab(quads, stroke.front(), width, color);
    // The distance still to go along the line before the next dab.
    float ahead = spacing;
    for (size_t i = 1; i < stroke.size(); ++i) {
      const Vec2 from = stroke[i - 1], to = stroke[i];
      const float length = glm::distance(from, to);
      float along = ahead;
      for (; along <= length; along += spacing) AddDab(quads, from + (to - from) * (along / length), width, color);
      ahead = along - length;
    }
    AddDab(quads, stroke.back(), width, color);
  }
}

void GestureView::Build(std::vector<LocalQuad>& quads) {
  const ::Rect area = Rect().LocalRect();
  if (!pattern || area.IsEmpty()) return;
  Vec2 low(std::numeric_limits<float>::infinity()), high(-std::numeric_limits<float>::infinity());
  for (const GestureStroke& stroke : pattern->strokes) {
    for (const Vec2& point : stroke) {
      low = glm::min(low, point);
      high = glm::max(high, point);
    }
  }
  if (!(low.x <= high.x)) return;
  // The ink stays inside: the shape fits into the rectangle less half a line at each edge.
  const Vec2 room = glm::max(Vec2(area.width, area.height) - inkWidth, Vec2(0));
  const Vec2 extent = high - low;
  // A straight line has no extent across: only its length sets the scale.
  float scale = std::numeric_limits<float>::infinity();
  if (extent.x > 0) scale = std::min(scale, room.x / extent.x);
  if (extent.y > 0) scale = std::min(scale, room.y / extent.y);
  if (!std::isfinite(scale)) scale = 0;
  const Vec2 centre = area.Center(), middle = (low + high) / 2.0f;
  std::vector<GestureStroke> placed;
  placed.reserve(pattern->strokes.size());
  for (const GestureStroke& stroke : pattern->strokes) {
    GestureStroke& line = placed.emplace_back();
    line.reserve(stroke.size());
    for (const Vec2& point : stroke) line.push_back(centre + (point - middle) * scale);
  }
  AddInk(quads, placed, inkWidth, GetColor());
}
