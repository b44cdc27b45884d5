#include "ui/kit/ScrollToContent.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollView.h"
#include "engine/scene/GameObject.h"

namespace kit {

const RectTransform* ScrollToContent::Rows() const {
  const auto* scroll = Object().GetComponent<ScrollView>();
  return scroll ? scroll->Content() : nullptr;
}

void ScrollToContent::CalculateLayoutInputVertical() {
  if (const RectTransform* rows = Rows()) asked = Layout::Sizes(rows->Object(), 1).preferred;
}

void ScrollToContent::LateUpdate() {
  const RectTransform* rows = Rows();
  if (!rows) return;
  const float wanted = Layout::Sizes(rows->Object(), 1).preferred;
  if (std::abs(wanted - asked) <= 0.5f) return;
  Layout::MarkDirty(RectOf(Object()));
}

bool ShowSliderWhile(bool overflows, GameObject& slider, RectTransform& rows, float room) {
  if (slider.ActiveSelf() == overflows) return false;
  slider.SetActive(overflows);
  rows.SetOffsetMax(Vec2(overflows ? -room : 0, rows.OffsetMax().y));
  Layout::MarkDirty(rows);
  return true;
}

bool OverflowSlider::RowsGoOnBelow(const RectTransform& rows, float view) {
  // The rows hang from the view's top: how far they have been scrolled up, and how much of them is left under it.
  const float scrolled = rows.AnchoredPosition().y;
  return RunsPast(rows.Size().y - scrolled, view);
}

void OverflowSlider::LateUpdate() {
  const auto* scroll = Object().GetComponent<ScrollView>();
  RectTransform* rows = scroll ? scroll->Content() : nullptr;
  if (!rows || !slider) return;
  // Rows laid out by the list itself (one that makes only the rows in view) have the height it gives them.
  const float wanted = std::max(Layout::Sizes(rows->Object(), 1).preferred, rows->Size().y);
  const float view = RectOf(Object()).Size().y;
  const bool overflows = RunsPast(wanted, view);
  ShowSliderWhile(overflows, *slider, *rows, room);
  if (foot) {
    const bool below = overflows && RowsGoOnBelow(*rows, view);
    if (foot->ActiveSelf() != below) foot->SetActive(below);
    // It lies over the rows only, clear of the slider beside them.
    RectTransform& fade = RectOf(*foot);
    const float right = slider->ActiveSelf() ? -room : 0;
    if (fade.OffsetMax().x != right) fade.SetOffsetMax(Vec2(right, fade.OffsetMax().y));
  }
}

}  // namespace kit
