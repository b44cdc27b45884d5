/*
 * Collects the strokes one finger draws on the pad and matches them with the patterns once the
 * drawing has rested. Lifting the finger starts a wait in `Update`; a press before it runs out
 * adds a stroke to the same drawing, otherwise `Recognize` runs. The ink then fades until `Clear`
 * empties the pad.
 */
#include "engine/canvas/GestureRecognizer.h"

#include "engine/canvas/Controls.h"
#include "engine/canvas/GestureView.h"
#include "engine/scene/Time.h"

namespace {

/// Seconds the ink takes to fade once its drawing was recognised.
constexpr float FADE_SECONDS = 0.35f;
/// Canvas units a finger must move before the stroke takes another point.
constexpr float MIN_STEP = 2;

}  // namespace

void GestureRecognizer::AddPattern(GesturePatternPtr pattern) {
  if (pattern) patterns.push_back(std::move(pattern));
}

void GestureRecognizer::RemovePattern(std::string_view name) {
  std::erase_if(patterns, [&](const GesturePatternPtr& pattern) { return !pattern || pattern->name == name; });
}

void GestureRecognizer::Recognize() {
  // A tap skips the matching, but listeners still hear of it, as no match with a score of 1.
  const GestureMatch match = IsTap() ? GestureMatch{} : MatchGesture(strokes, patterns, tolerance);
  waiting = false;
  finger = -1;
  fading = true;
  // Raised last, so that a listener may call `Clear` without the state above being set after it.
  OnRecognized(match);
}

void GestureRecognizer::Clear() {
  strokes.clear();
  waiting = false;
  finger = -1;
  fading = false;
  inkAlpha = 1;
}

bool GestureRecognizer::IsTap() const {
  bool any = false;
  Vec2 low(0), high(0);
  for (const GestureStroke& stroke : strokes) {
    for (const Vec2& point : stroke) {
      // The first point sets both corners, so the starting zeros never stretch the box.
      low = any ? glm::min(low, point) : point;
      high = any ? glm::max(high, point) : point;
      any = true;
    }
  }
  return !any || (high.x - low.x < minimumSize && high.y - low.y < minimumSize);
}

void GestureRecognizer::Follow(const PointerEvent& event) {
  if (event.id != finger || strokes.empty()) return;
  // A finger that slides off the pad draws along its edge.
  const ::Rect area = Rect().LocalRect();
  const Vec2 point = glm::clamp(ScreenToLocal(Rect(), event.ScreenPosition()), area.Min(), area.Max());
  GestureStroke& stroke = strokes.back();
  // Measured from the last point kept, so slow movement adds up until it counts.
  if (stroke.empty() || glm::distance(stroke.back(), point) >= MIN_STEP) stroke.push_back(point);
}

void GestureRecognizer::OnPointerDown(PointerEvent& event) {
  // -1 stands for no finger; a second one is ignored until the first lifts.
  if (finger >= 0) return;
  // A drawing already recognised gives way to the next one.
  if (fading) Clear();
  finger = event.id;
  waiting = false;
  strokes.emplace_back();
  Follow(event);
}

void GestureRecognizer::OnDrag(PointerEvent& event) { Follow(event); }

void GestureRecognizer::OnPointerUp(PointerEvent& event) {
  if (event.id != finger) return;
  Follow(event);
  finger = -1;
  waiting = true;
  idle = 0;
}

void GestureRecognizer::Update() {
  if (fading) {
    inkAlpha -= static_cast<float>(Time::UnscaledDeltaTime()) / FADE_SECONDS;
    if (inkAlpha <= 0) Clear();
  }
  if (!waiting) return;
  idle += Time::UnscaledDeltaTime();
  if (idle >= recognizeDelay) Recognize();
}

void GestureRecognizer::OnDisable() { Clear(); }

void GestureRecognizer::Build(std::vector<LocalQuad>& quads) {
  if (strokes.empty()) return;
  AddInk(quads, strokes, inkWidth, GetColor().WithAlpha(GetColor().a * inkAlpha));
}
