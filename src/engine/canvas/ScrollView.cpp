/*
 * Scrolls a content rectangle by changing its anchored position, from drags, wheel steps and a
 * per-frame update. Limits come from OffsetFor, which compares the bounds of content and viewport,
 * both in the viewport's space. Drag and wheel handlers move the content at once; LateUpdate then
 * springs it back, lets it coast or, during a drag, measures its speed, and last raises the event
 * if the normalized position changed. The velocity, the drag flag and the previous position carry
 * over between frames.
 */
#include "engine/canvas/ScrollView.h"

#include <cmath>
#include <limits>

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/scene/Time.h"

namespace {

/// How far content pulled `over` past its edge actually goes: less and less as it is pulled further.
float RubberDelta(float over, float viewSize) {
  // A pull of 100 in a view of 200 gives 1 - 1 / 1.275, about 0.216, so the content goes about 43.
  // However long the pull, the result stays below the view's size.
  return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

/// Moves `current` towards `target` like a critically damped spring that takes about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float deltaTime) {
  // The floor keeps an elasticity of zero from causing a division by zero in omega.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * deltaTime;
  // The polynomial approximates exp(x), so the decay stays between 0 and 1 even on long frames.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * deltaTime;
  speed = (speed - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0) == (result > target)) {
    result = target;
    speed = deltaTime > 0 ? (result - target) / deltaTime : 0;
  }
  return result;
}

}  // namespace

void ScrollView::SetContent(RectTransform* rect) {
  content = rect;
  // Otherwise a speed measured during a drag would count the distance between the old and the new
  // content as movement.
  if (rect) previousPosition = rect->AnchoredPosition();
}

void ScrollView::SetViewport(RectTransform* rect) { viewport = rect; }

RectTransform& ScrollView::Viewport() const { return viewport ? *viewport : RectOf(Object()); }

void ScrollView::SetDirections(bool across, bool up) {
  horizontal = across;
  vertical = up;
}

ScrollView::Bounds ScrollView::ViewBounds() const {
  const ::Rect rect = Viewport().LocalRect();
  return {rect.Min(), rect.Max()};
}

ScrollView::Bounds ScrollView::ContentBounds() const {
  if (!content) return {};
  const Mat4 toView = Viewport().GetTransform().WorldToLocal() * content->GetTransform().LocalToWorld();
  const ::Rect rect = content->LocalRect();
  Bounds bounds{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
  for (Vec2 corner : {rect.Min(), rect.Max(), Vec2(rect.x, rect.y + rect.height), Vec2(rect.x + rect.width, rect.y)}) {
    const Vec2 at(toView * Vec4(corner, 0, 1));
    bounds.min = glm::min(bounds.min, at);
    bounds.max = glm::max(bounds.max, at);
  }
  // Content smaller than the view is treated as the view's size, placed by its pivot.
  const Bounds view = ViewBounds();
  const Vec2 pivot = content->Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = view.Size()[axis] - bounds.Size()[axis];
    if (excess <= 0) continue;
    // With a view 300 tall, content 100 tall and a pivot y of 1, the whole excess of 200 goes
    // below, so the content rests at the top.
    bounds.min[axis] -= excess * pivot[axis];
    bounds.max[axis] += excess * (1 - pivot[axis]);
  }
  return bounds;
}

Vec2 ScrollView::OffsetFor(Vec2 delta) const {
  Vec2 offset(0);
  if (movement == Movement::Unrestricted || !content) return offset;
  const Bounds view = ViewBounds(), bounds = ContentBounds();
  const Vec2 min = bounds.min + delta, max = bounds.max + delta;
  // The bounds are at least as large as the view, so on each axis at most one edge can lie inside
  // it. With a view from 0 to 300 and the content's top brought down to 250, offset.y is 50.
  if (horizontal) {
    if (min.x > view.min.x) {
      offset.x = view.min.x - min.x;
    } else if (max.x < view.max.x) {
      offset.x = view.max.x - max.x;
    }
  }
  if (vertical) {
    if (max.y < view.max.y) {
      offset.y = view.max.y - max.y;
    } else if (min.y > view.min.y) {
      offset.y = view.min.y - min.y;
    }
  }
  return offset;
}

// The content must be set, which the callers check. A direction that is switched off keeps its
// position, whatever was asked for.
void ScrollView::MoveContentTo(Vec2 position) {
  const Vec2 now = content->AnchoredPosition();
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  if (position != now) content->SetAnchoredPosition(position);
}

Vec2 ScrollView::LocalCursor(const PointerEvent& event) const {
  return ScreenToLocal(Viewport(), event.ScreenPosition());
}

void ScrollView::OnInitializePotentialDrag(PointerEvent&) { velocity = Vec2(0); }

void ScrollView::OnBeginDrag(PointerEvent& event) {
  if (!content || !IsActiveAndEnabled()) return;
  // From where the finger went down, so the content stays under it and does not lag by the drag threshold.
  const Vec2 press = event.pressPosition;
  pointerStart = ScreenToLocal(Viewport(), Vec2(press.x, Canvases::ScreenSize().y - press.y));
  contentStart = content->AnchoredPosition();
  dragging = true;
}

void ScrollView::OnDrag(PointerEvent& event) {
  if (!dragging || !content) return;
  // Measured from the start of the drag and not from the last event, so the resistance below does
  // not build up from event to event.
  Vec2 position = contentStart + (LocalCursor(event) - pointerStart);
  const Vec2 offset = OffsetFor(position - content->AnchoredPosition());
  position += offset;
  if (movement == Movement::Elastic) {
    const Bounds view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
      // The offset has already put the content back at its edge and points against the pull, so
      // subtracting lets it out again by the damped distance.
      if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], view.Size()[axis]);
    }
  }
  MoveContentTo(position);
}

void ScrollView::OnEndDrag(PointerEvent&) { dragging = false; }

void ScrollView::OnScroll(Vec2 delta) {
  if (!content) return;
  // Turning the wheel away from the player shows what lies further up, so the content moves down.
  Vec2 step(delta.x, -delta.y);
  if (vertical && !horizontal && std::abs(delta.x) > std::abs(delta.y)) step = Vec2(0, delta.x);
  if (horizontal && !vertical && std::abs(delta.y) > std::abs(delta.x)) step = Vec2(delta.y, 0);
  Vec2 position = content->AnchoredPosition() + step * scrollSensitivity;
  // Elastic content may pass its edge here; LateUpdate brings it back.
  if (movement == Movement::Clamped) position += OffsetFor(position - content->AnchoredPosition());
  MoveContentTo(position);
}

void ScrollView::OnDisable() {
  dragging = false;
  velocity = Vec2(0);
}

void ScrollView::LateUpdate() {
  if (!content) return;
  const float deltaTime = static_cast<float>(Time::UnscaledDeltaTime());
  const Vec2 offset = OffsetFor(Vec2(0));
  if (!dragging && deltaTime > 0 && (offset != Vec2(0) || velocity != Vec2(0))) {
    Vec2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movement == Movement::Elastic && offset[axis] != 0) {
        float speed = velocity[axis];
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, deltaTime);
        velocity[axis] = std::abs(speed) < 1 ? 0 : speed;
      } else if (inertia) {
        // Raising the rate to the frame time makes coasting independent of the frame rate: at
        // 0.135, a speed of 1000 is down to 135 after a second, however many frames that took.
        velocity[axis] *= std::pow(decelerationRate, deltaTime);
        if (std::abs(velocity[axis]) < 1) velocity[axis] = 0;
        position[axis] += velocity[axis] * deltaTime;
      } else {
        velocity[axis] = 0;
      }
    }
    if (movement == Movement::Clamped) position += OffsetFor(position - content->AnchoredPosition());
    MoveContentTo(position);
  }
  if (dragging && inertia && deltaTime > 0) {
    const Vec2 measured = (content->AnchoredPosition() - previousPosition) / deltaTime;
    // With frames of 0.02 seconds, a fifth of the gap to the new measurement is closed each time,
    // which evens out jerky drags. The cap at 1 keeps long frames from overshooting it.
    velocity = Lerp(velocity, measured, std::min(1.0f, deltaTime * 10));
  }
  if (!horizontal) velocity.x = 0;
  if (!vertical) velocity.y = 0;
  previousPosition = content->AnchoredPosition();
  NotifyIfMoved();
}

void ScrollView::NotifyIfMoved() {
  const Vec2 now = NormalizedPosition();
  // Since the normalized position is compared, a change in the size of the content or viewport can
  // raise the event too.
  if (now == lastNotified) return;
  lastNotified = now;
  OnValueChanged(now);
}

Vec2 ScrollView::NormalizedPosition() const {
  if (!content) return Vec2(0);
  const Bounds view = ViewBounds(), bounds = ContentBounds();
  Vec2 result(0);
  for (int axis = 0; axis < 2; ++axis) {
    const float spare = bounds.Size()[axis] - view.Size()[axis];
    if (spare > 0) result[axis] = (view.min[axis] - bounds.min[axis]) / spare;
  }
  return result;
}

void ScrollView::SetNormalizedPosition(Vec2 target) {
  if (!content) return;
  const Bounds view = ViewBounds(), bounds = ContentBounds();
  Vec2 position = content->AnchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    const float spare = bounds.Size()[axis] - view.Size()[axis];
    // The inverse of NormalizedPosition: with 500 to spare, a target of 1 puts the content's lower
    // edge 500 below the view's, which shows its top. Targets outside 0..1 are not clamped.
    const float wanted = view.min[axis] - target[axis] * spare;
    position[axis] += wanted - bounds.min[axis];
  }
  MoveContentTo(position);
  velocity = Vec2(0);
}

::Rect ScrollView::VisibleContentRect() const {
  if (!content) return {};
  const Mat4 toContent = content->GetTransform().WorldToLocal() * Viewport().GetTransform().LocalToWorld();
  const ::Rect view = Viewport().LocalRect();
  const Vec2 a(toContent * Vec4(view.Min(), 0, 1)), b(toContent * Vec4(view.Max(), 0, 1));
  return ::Rect::FromCorners(glm::min(a, b), glm::max(a, b));
}
