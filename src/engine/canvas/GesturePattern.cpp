#include "engine/canvas/GesturePattern.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace {

/// Every drawing is compared as this many points, spread evenly along its strokes.
constexpr int POINTS = 32;

using Cloud = std::array<Vec2, POINTS>;

float Length(std::span<const GestureStroke> strokes) {
  float length = 0;
  for (const GestureStroke& stroke : strokes) {
    for (size_t i = 1; i < stroke.size(); ++i) length += glm::distance(stroke[i - 1], stroke[i]);
  }
  return length;
}

/// `POINTS` points an equal way apart along the strokes, the jumps between strokes not counted.
std::vector<Vec2> Resample(std::span<const GestureStroke> strokes, float length) {
  const float step = length / (POINTS - 1);
  std::vector<Vec2> points;
  points.reserve(POINTS);
  float carried = 0;
  for (const GestureStroke& stroke : strokes) {
    if (stroke.size() < 2) continue;
    if (points.empty()) points.push_back(stroke.front());
    Vec2 from = stroke.front();
    for (size_t i = 1; i < stroke.size(); ++i) {
      const Vec2 to = stroke[i];
      float gap = glm::distance(from, to);
      while (carried + gap >= step && gap > 0 && points.size() < POINTS) {
        from += (to - from) * ((step - carried) / gap);
        points.push_back(from);
        gap = glm::distance(from, to);
        carried = 0;
      }
      carried += gap;
      from = to;
    }
  }
  // Rounding can leave the last point out.
  while (points.size() < POINTS) points.push_back(points.back());
  return points;
}

/// The drawing as points of a shape one unit across at its widest, centred on their mean; none without length.
std::optional<Cloud> Normalize(std::span<const GestureStroke> strokes) {
  const float length = Length(strokes);
  if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
  const std::vector<Vec2> points = Resample(strokes, length);
  Vec2 low = points.front(), high = points.front(), sum(0);
  for (const Vec2& point : points) {
    low = glm::min(low, point);
    high = glm::max(high, point);
    sum += point;
  }
  const float size = std::max(high.x - low.x, high.y - low.y);
  if (!(size > 0)) return std::nullopt;
  const Vec2 centre = sum / static_cast<float>(POINTS);
  Cloud cloud;
  for (int i = 0; i < POINTS; ++i) cloud[i] = (points[i] - centre) / size;
  return cloud;
}

/// Pairs each point of `a`, from `first` on, with the nearest point of `b` not yet taken, and gives the mean distance.
/// The first pairs weigh most, since later ones have less to choose from.
float PairedDistance(const Cloud& a, const Cloud& b, int first) {
  std::array<bool, POINTS> taken{};
  float sum = 0, weights = 0;
  for (int k = 0; k < POINTS; ++k) {
    const Vec2 point = a[(first + k) % POINTS];
    int nearest = 0;
    float best = std::numeric_limits<float>::infinity();
    for (int j = 0; j < POINTS; ++j) {
      if (taken[j]) continue;
      const float distance = glm::distance(point, b[j]);
      if (distance < best) {
        best = distance;
        nearest = j;
      }
    }
    taken[nearest] = true;
    const float weight = 1 - static_cast<float>(k) / POINTS;
    sum += weight * best;
    weights += weight;
  }
  return sum / weights;
}

/// Greedy pairing depends on where it starts, so it starts from a few places, both ways round, and keeps the best.
float Distance(const Cloud& a, const Cloud& b) {
  const int stride = static_cast<int>(std::sqrt(static_cast<float>(POINTS)));
  float best = std::numeric_limits<float>::infinity();
  for (int first = 0; first < POINTS; first += stride) {
    best = std::min({best, PairedDistance(a, b, first), PairedDistance(b, a, first)});
  }
  return best;
}

}  // namespace

GestureMatch MatchGesture(std::span<const GestureStroke> drawing, std::span<const GesturePatternPtr> patterns,
                          float tolerance) {
  GestureMatch match;
  const std::optional<Cloud> drawn = Normalize(drawing);
  if (!drawn) return match;
  float nearest = std::numeric_limits<float>::infinity();
  for (const GesturePatternPtr& pattern : patterns) {
    if (!pattern) continue;
    const std::optional<Cloud> shape = Normalize(pattern->strokes);
    if (!shape) continue;
    const float distance = Distance(*drawn, *shape);
    if (distance < nearest) {
      nearest = distance;
      match.pattern = pattern;
    }
  }
  const float score = nearest / tolerance;
  if (score < 1) {
    match.score = score;
  } else {
    match.pattern = nullptr;
  }
  return match;
}
