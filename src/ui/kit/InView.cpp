#include "ui/kit/InView.h"

#include <algorithm>
#include <optional>

#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollView.h"
#include "engine/scene/GameObject.h"
#include "ui/kit/FoldingLeadIn.h"
#include "ui/kit/RestOnRows.h"

namespace kit {

namespace {

/// Screen rectangle, y up, from a rectangle's world corners.
Rect WorldRect(const RectTransform& rect) {
  const auto corners = rect.WorldCorners();
  return Rect::FromCorners(Vec2(corners[0]), Vec2(corners[2]));
}

/// Whether the parts above `scroll` have folded into its top, the page being too short for them and the list.
bool LeadInFolded(const ScrollView& scroll) {
  const auto* fold = scroll.Object().GetComponent<FoldingLeadIn>();
  return fold && fold->Folded();
}

}  // namespace

namespace {

/// Scrolls `scroll` just far enough to show `item` (a screen rectangle, y up) whole, as `ScrollIntoView` does.
void ScrollToShow(ScrollView& scroll, const Rect& item) {
  RectTransform* content = scroll.Content();
  if (!content || !scroll.Vertical() || content->Pivot().y != 1) return;
  const Rect view = WorldRect(scroll.Viewport());
  const Rect all = WorldRect(*content);
  const float localHeight = content->Size().y;
  if (view.height <= 0 || localHeight <= 0 || all.height <= 0) return;
  float shift = 0;
  if (item.y + item.height > view.y + view.height || item.height > view.height) {
    shift = view.y + view.height - (item.y + item.height);
  } else if (item.y < view.y || LeadInFolded(scroll)) {
    shift = view.y - item.y;
  }
  const float unitsPerPixel = localHeight / all.height;
  const float farthest = std::max(0.0f, localHeight - scroll.Viewport().Size().y);
  const Vec2 at = content->AnchoredPosition();
  float rest = std::clamp(at.y + shift * unitsPerPixel, 0.0f, farthest);
  // Brought up from below, the item may stand a little higher so that the line over it is not cut at the top: the
  // list rests on the next whole line while the item stays whole under it.
  if (shift > 0) {
    const float itemTop = (all.y + all.height - item.y - item.height) * unitsPerPixel;
    if (const std::optional<CutLine> cut = LineCutAt(*content, rest)) {
      if (cut->bottom <= itemTop + 0.5f && cut->bottom <= farthest + 0.5f) rest = std::min(cut->bottom, farthest);
    }
  }
  content->SetAnchoredPosition(Vec2(at.x, rest));
  scroll.StopMovement();
}

}  // namespace

void ScrollIntoView(GameObject& target) {
  if (auto* scroll = target.GetComponentInParent<ScrollView>()) ScrollToShow(*scroll, WorldRect(RectOf(target)));
}

void OpenWithInView(const std::vector<GameObject*>& rows) {
  GameObject* first = rows.empty() ? nullptr : rows.front();
  auto* scroll = first ? first->GetComponentInParent<ScrollView>() : nullptr;
  if (!scroll) return;
  auto* opening = scroll->Object().GetComponent<OpensWithInView>();
  if (!opening) opening = &scroll->Object().AddComponent<OpensWithInView>();
  opening->Hold(rows);
}

void OpensWithInView::Hold(const std::vector<GameObject*>& rows) {
  held.clear();
  for (GameObject* row : rows) {
    if (row) held.emplace_back(*row);
  }
  framesLeft = SETTLE_FRAMES;
  // Opened outside the frame's run (a routine at its end), the list is laid out and placed here and now as well.
  if (RectTransform* rect = Object().GetComponent<RectTransform>()) Layout::ForceRebuild(*rect);
  Place();
}

void OpensWithInView::Place() {
  auto* scroll = Object().GetComponent<ScrollView>();
  if (!scroll) return;
  // All the rows together where they fit in the view, else the last given alone.
  std::optional<Rect> together, last;
  for (const Ref<GameObject>& row : held) {
    if (!row || !row->ActiveInHierarchy()) continue;
    last = WorldRect(RectOf(*row));
    together = together
                   ? Rect::FromCorners(glm::min(together->Min(), last->Min()), glm::max(together->Max(), last->Max()))
                   : *last;
  }
  if (!last) return;
  ScrollToShow(*scroll, together->height <= WorldRect(scroll->Viewport()).height ? *together : *last);
}

void OpensWithInView::OnGUI() {
  if (framesLeft <= 0) return;
  const auto* scroll = Object().GetComponent<ScrollView>();
  if (!scroll || scroll->IsDragging() || scroll->Velocity() != Vec2(0)) {
    framesLeft = 0;
    return;
  }
  --framesLeft;
  Place();
}

void OpensWithInView::OnDisable() { framesLeft = 0; }

}  // namespace kit
