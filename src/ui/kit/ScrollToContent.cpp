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
  if (!rows) return;
  const float wanted = Layout::Sizes(rows->Object(), 1).preferred;
  if (overflowSlider) {
    const bool overflows = wanted > RectOf(Object()).Size().y + 0.5f;
    if (overflowSlider->ActiveSelf() != overflows) {
      overflowSlider->SetActive(overflows);
      // Narrower rows are only taller, so the slider that made room for itself stays while it is needed.
      RectTransform& content = RectOf(rows->Object());
      content.SetOffsetMax(Vec2(overflows ? -sliderRoom : 0, content.OffsetMax().y));
    }
  }
  if (std::abs(wanted - asked) <= 0.5f) return;
  Layout::MarkDirty(RectOf(Object()));
}

}  // namespace kit
