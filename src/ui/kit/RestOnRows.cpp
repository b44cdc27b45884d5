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

using Span = CutLine;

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

std::optional<CutLine> LineCutAt(RectTransform& content, float at) {
  const Rect shown = ScreenRectOf(content);
  if (shown.height <= 0 || content.Size().y <= 0) return std::nullopt;
  // Lines are measured down from the content's top, wherever it stands now.
  const std::optional<Span> line =
      LineAt(content.Object(), at, shown.y + shown.height, content.Size().y / shown.height);
  if (!line || at - line->top <= 0.5f) return std::nullopt;
  return line;
}

void RestOnRows::OnDisable() {
  height.reset();
  pending = false;
}

void RestOnRows::LateUpdate() {
  auto* scroll = Object().GetComponent<ScrollView>();
  RectTransform* content = scroll ? scroll->Content() : nullptr;
  if (!content) return;
  const float now = content->Size().y;
  // Only rows that go or shrink move what the player sees: a row opened under the player's finger stays where it is.
  if (height && now < *height - 0.5f && !scroll->IsDragging()) pending = true;
  height = now;
  if (scroll->IsDragging()) pending = false;
  if (!pending || scroll->Velocity() != Vec2(0)) return;
  const RectTransform& view = RectOf(Object());
  const float most = now - view.Size().y;
  const float at = content->AnchoredPosition().y;
  // Still being brought back inside its limits after the rows shrank.
  if (at < -0.5f || (most > 0 && at > most + 0.5f) || (most <= 0 && at > 0.5f)) return;
  pending = false;
  if (most <= 0 || at <= 0.5f) return;
  const std::optional<CutLine> line = LineCutAt(*content, at);
  if (!line) return;
  // The nearer whole line, unless the next lies past the list's end: then the cut one comes down whole.
  float rest = at - line->top <= line->bottom - at ? line->top : line->bottom;
  if (rest > most + 0.5f) rest = line->top;
  rest = std::clamp(rest, 0.0f, most);
  content->SetAnchoredPosition(Vec2(content->AnchoredPosition().x, rest));
}

}  // namespace kit
