/*
 * Fits rectangles and layout elements to the screen and to what surrounds them, as thin layers
 * over RectTransform, LayoutElement and Layout. The scaler is driven by an event: it applies
 * itself at Start and again on each ScreenRescaled until it is destroyed. The anchor reset acts
 * once at Start, and the rest act only when called. A reference left unset makes the call do
 * nothing.
 */
#include "ui/behaviours/UILayoutBehaviours.h"

#include <functional>

#include "engine/anim/Tween.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "foundation/Extensions.h"
#include "ui/GUIextensions.h"

void UILandscapeScaler::Start() {
  if (!rt) rt = Object().GetComponent<RectTransform>();
  // Removing before adding keeps a single subscription should Start run again. It is dropped in
  // OnDestroy, not on disable, so a scaler that hid its own object still hears the next resize and
  // can show it again.
  GUIextensions::ScreenRescaled -= {this, &UILandscapeScaler::Apply};
  GUIextensions::ScreenRescaled += {this, &UILandscapeScaler::Apply};
  Apply();
}

void UILandscapeScaler::OnDestroy() { GUIextensions::ScreenRescaled -= {this, &UILandscapeScaler::Apply}; }

void UILandscapeScaler::Apply() {
  if (!rt) return;
  const Setting& setting = landscapeScalerSettingEntity ? *landscapeScalerSettingEntity : own;
  const bool landscape = GUIextensions::IsLandscape();
  const bool shown = landscape ? setting.activeLandscape : setting.activePortrait;
  if (Object().ActiveSelf() != shown) Object().SetActive(shown);
  if (doResize) {
    rt->SetAnchors(landscape ? setting.landscapeMinAnchor : setting.portraitMinAnchor,
                   landscape ? setting.landscapeMaxAnchor : setting.portraitMaxAnchor);
    // With no size delta the rectangle is exactly the span of its anchors: 0.25 to 0.75 across a
    // parent 1000 wide makes it 500 wide.
    rt->SetSizeDelta(Vec2(0));
  }
  if (setting.shouldCenterScreen) {
    // Read before the anchors meet in one point: from then on the size delta alone is the size,
    // and the stretched size would be lost.
    const Vec2 size = rt->Size();
    rt->SetAnchors(Vec2(0.5f), Vec2(0.5f));
    rt->SetPivot(Vec2(0.5f));
    rt->SetAnchoredPosition(Vec2(0));
    rt->SetSizeDelta(size);
  }
}

void UISetLayoutElementConfig::SetLayoutConfig(int id) {
  if (!target) return;
  const UILayoutConfig* config = nullptr;
  for (const UILayoutConfig& candidate : layoutConfigs) {
    if (candidate.layoutID == id) {
      config = &candidate;
      break;
    }
  }
  if (!config) return;
  Ref<LayoutElement> element = target;
  struct Property {
    bool on;
    float value;
    float (LayoutElement::*read)() const;
    void (LayoutElement::*write)(float);
  };
  const Property properties[] = {
      {config->minWidth, config->minWidthFloat, &LayoutElement::MinWidth, &LayoutElement::SetMinWidth},
      {config->minHeight, config->minHeightFloat, &LayoutElement::MinHeight, &LayoutElement::SetMinHeight},
      {config->prefWidth, config->preferredWidthFloat, &LayoutElement::PreferredWidth,
       &LayoutElement::SetPreferredWidth},
      {config->prefHeight, config->preferredHeightFloat, &LayoutElement::PreferredHeight,
       &LayoutElement::SetPreferredHeight},
      {config->flexWidth, config->flexibleWidthFloat, &LayoutElement::FlexibleWidth, &LayoutElement::SetFlexibleWidth},
      {config->flexHeight, config->flexibleHeightFloat, &LayoutElement::FlexibleHeight,
       &LayoutElement::SetFlexibleHeight},
  };
  for (const Property& property : properties) {
    const float current = ((*element).*property.read)();
    if (!property.on || current == property.value) continue;
    if (!config->withTween) {
      ((*element).*property.write)(property.value);
      continue;
    }
    // Copied out because the tween writes after this call has returned, when `properties` is gone.
    // `element` is captured for a like reason: `target` may be reassigned meanwhile.
    const auto write = property.write;
    Tweens::Number(*element, current, property.value, config->tweenDuration,
                   [element, write](float value) { ((*element).*write)(value); });
  }
}

void UIRectHelper::ChangeRectWidth(float value) {
  if (rectTransformTarget) rectTransformTarget->SetSizeDelta(Vec2(value, rectTransformTarget->SizeDelta().y));
}

void UIResetAnchors::Start() {
  if (!rectTransform) return;
  using namespace RectTransformExtensions;
  RectTransform& rect = *rectTransform;
  // The axes are independent: one left off keeps its authored offsets.
  if (resetX) {
    SetLeft(rect, 0);
    SetRight(rect, 0);
  }
  if (resetY) {
    SetBottom(rect, 0);
    SetTop(rect, 0);
  }
}

void UILayoutRebuilder::ForceRebuildTargetLayout() {
  if (target) Layout::ForceRebuild(*target);
}
void UILayoutRebuilder::ForceRebuildParameterLayout(RectTransform& rect) { Layout::ForceRebuild(rect); }
void UILayoutRebuilder::MarkTargetForRebuild() {
  if (target) Layout::MarkDirty(*target);
}
void UILayoutRebuilder::MarkParameterLayout(RectTransform& rect) { Layout::MarkDirty(rect); }
