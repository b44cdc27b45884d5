#include "ui/kit/RestOnRows.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollView.h"
#include "engine/scene/GameObject.h"
#include "ui/kit/Room.h"

namespace kit {

namespace {

bool Laid(const GameObject& part) {
  if (!part.ActiveSelf() || part.IsDoomed()) return false;
  const auto* element = part.GetComponent<LayoutElement>();
  return !(element && element->IgnoreLayout());
}

/// A line's top and bottom, in canvas units down from the content's top.
struct Span {
  float top = 0, bottom = 0;
};

Span SpanOf(GameObject& part, float contentTop, float unitsPerPixel) {
  const Rect shown = ScreenRectOf(RectOf(part));
  return {(contentTop - shown.y - shown.height) * unitsPerPixel, (contentTop - shown.y) * unitsPerPixel};
}

/// The deepest line holding `edge` (units down from the content's top) in a column of lines under `column`: a line
/// that is itself a column of lines is looked into, so that a card of rows rests on its own rows.
std::optional<Span> LineAt(const GameObject& column, float edge, float contentTop, float unitsPerPixel) {
  for (GameObject* part : column.Children()) {
    if (!Laid(*part)) continue;
    const Span span = SpanOf(*part, contentTop, unitsPerPixel);
    if (edge < span.top || edge >= span.bottom) continue;
    // The edge in a gap between a column's lines, or in its padding, cuts none of them.
    const bool lined = part->GetComponent<VerticalLayoutGroup>() &&
                       std::ranges::any_of(part->Children(), [](const GameObject* child) { return Laid(*child); });
    return lined ? LineAt(*part, edge, contentTop, unitsPerPixel) : span;
  }
  return std::nullopt;
}

}  // namespace

void RestOnRows::OnDisable() {
  height.reset();
  pending = false;
}

void RestOnRows::LateUpdate() {
  auto* scroll = Object().GetComponent<ScrollView>();
  RectTransform* content = scroll ? scroll->Content() : nullptr;
  if (!content) return;
  const float now = content->Size().y;
  if (height && std::abs(now - *height) > 0.5f && !scroll->IsDragging()) pending = true;
  height = now;
  if (scroll->IsDragging()) pending = false;
  if (!pending || scroll->Velocity() != Vec2(0)) return;
  const RectTransform& view = RectOf(Object());
  const Rect shownView = ScreenRectOf(view);
  const float most = now - view.Size().y;
  const float at = content->AnchoredPosition().y;
  // Still being brought back inside its limits after the rows shrank.
  if (at < -0.5f || (most > 0 && at > most + 0.5f) || (most <= 0 && at > 0.5f)) return;
  pending = false;
  if (most <= 0 || at <= 0.5f || shownView.height <= 0) return;
  const float unitsPerPixel = view.Size().y / shownView.height;
  const Rect shownContent = ScreenRectOf(*content);
  const std::optional<Span> line = LineAt(content->Object(), at, shownContent.y + shownContent.height, unitsPerPixel);
  if (!line || at - line->top <= 0.5f) return;
  // The nearer whole line, unless the next lies past the list's end: then the cut one comes down whole.
  float rest = at - line->top <= line->bottom - at ? line->top : line->bottom;
  if (rest > most + 0.5f) rest = line->top;
  rest = std::clamp(rest, 0.0f, most);
  content->SetAnchoredPosition(Vec2(content->AnchoredPosition().x, rest));
}

}  // namespace kit
