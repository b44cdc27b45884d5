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

void OverflowSlider::LateUpdate() {
  const auto* scroll = Object().GetComponent<ScrollView>();
  RectTransform* rows = scroll ? scroll->Content() : nullptr;
  if (!rows || !slider) return;
  // Rows laid out by the list itself (one that makes only the rows in view) have the height it gives them.
  const float wanted = std::max(Layout::Sizes(rows->Object(), 1).preferred, rows->Size().y);
  ShowSliderWhile(RunsPast(wanted, RectOf(Object()).Size().y), *slider, *rows, room);
}

}  // namespace kit
