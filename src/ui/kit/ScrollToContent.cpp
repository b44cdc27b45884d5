#include "ui/kit/ScrollToContent.h"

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
  if (!rows || std::abs(Layout::Sizes(rows->Object(), 1).preferred - asked) <= 0.5f) return;
  Layout::MarkDirty(RectOf(Object()));
}

}  // namespace kit
