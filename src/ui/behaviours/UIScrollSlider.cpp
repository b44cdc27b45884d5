/*
 * Keeps a slider and a vertical list in step: a drag sets the list's position, and the list's
 * change event writes the slider back silently, which ends the loop.
 */
#include "ui/behaviours/UIScrollSlider.h"

#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollView.h"

void UIScrollSlider::Start() {
  if (initOnStart) Activate();
}

void UIScrollSlider::Activate() {
  // The flag is set only once both parts are there, so a call made too early can be repeated,
  // while a later one never subscribes twice.
  if (activated || !targetSlider || !scrollRect) return;
  activated = true;
  targetSlider->OnValueChanged += {this, &UIScrollSlider::SliderMoved};
  scrollRect->OnValueChanged += {this, [this](Vec2) { UpdateData(); }};
  UpdateData();
}

void UIScrollSlider::SliderMoved(float value) {
  if (!scrollRect) return;
  // Only y follows the slider; x stays.
  scrollRect->SetNormalizedPosition(Vec2(scrollRect->NormalizedPosition().x, value));
}

void UIScrollSlider::UpdateData() {
  if (!targetSlider || !scrollRect) return;
  // Without notifying, so that following the list does not move it again.
  targetSlider->SetValueWithoutNotify(targetSlider->Min() +
                                      (targetSlider->Max() - targetSlider->Min()) * scrollRect->NormalizedPosition().y);
  if (!handleImage || !scrollRect->Content()) return;
  const bool overflows = scrollRect->Content()->Size().y > scrollRect->Viewport().Size().y;
  if (handleImage->Enabled() != overflows) handleImage->SetEnabled(overflows);
}
