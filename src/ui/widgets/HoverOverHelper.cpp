#include "ui/widgets/HoverOverHelper.h"

#include <glm/geometric.hpp>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/Pointer.h"
#include "engine/canvas/RectTransform.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Theme.h"

namespace {

/// Canvas units between the finger and the card, so that the finger does not hide it.
constexpr float LIFT = 70;
constexpr int TIP_ORDER = 30;

}  // namespace

GameObject* HoverOverHelper::TipOf(GameObject& part) { return part.Root().Find(TipName); }

void HoverOverHelper::Update() {
  const auto touches = Input::Touches();
  if (touches.empty()) {
    heldTouch = -1;
    if (showing) SetHover(false);
    return;
  }
  const Touch& touch = touches.front();
  // Each press is looked at once, when this part first sees it.
  if (touch.id != seenTouch) {
    seenTouch = touch.id;
    heldTouch = IsUnder(touch.position) ? touch.id : -1;
    heldSince = Time::RealTime();
    pressedAt = touch.position;
  }
  const bool dragged = glm::length(touch.position - pressedAt) > Pointers::DragThreshold;
  if (touch.id != heldTouch || touch.WasReleased() || dragged) {
    if (dragged || touch.WasReleased()) heldTouch = -1;
    if (showing) SetHover(false);
    return;
  }
  if (!showing && Time::RealTime() - heldSince >= HOLD_SECONDS) SetHover(true, touch.position);
}

void HoverOverHelper::OnDisable() {
  heldTouch = -1;
  if (showing) SetHover(false);
}

bool HoverOverHelper::IsUnder(Vec2 window) const {
  const auto hit = Pointers::HitTest(window);
  if (!hit || !hit->object) return false;
  for (const GameObject* at = hit->object; at; at = at->Parent()) {
    if (at == &Object()) return true;
  }
  return false;
}

void HoverOverHelper::SetHover(bool shouldEnable, Vec2 window) {
  showing = shouldEnable;
  GameObject& canvas = Object().Root();
  GameObject* tip = canvas.Find(TipName);
  if (!shouldEnable) {
    if (tip) tip->SetActive(false);
    return;
  }
  if (!tip) tip = &MakeTip(canvas);
  tip->SetActive(true);
  tip->GetComponentInChildren<Label>()->SetText(Terms::Get(TermID));
  GameObject& card = *tip->Find("Card");
  // The card grows away from the nearer edge, so that it stays on the screen.
  const Vec2 screen = Canvases::ScreenSize();
  RectOf(card).SetPivot(Vec2(window.x > screen.x / 2 ? 1.0f : 0.0f, 0));
  const Canvas* root = canvas.GetComponent<Canvas>();
  const float scale = root && root->ScaleFactor() > 0 ? root->ScaleFactor() : 1;
  RectOf(card).SetAnchoredPosition(Vec2(window.x, screen.y - window.y) / scale + Vec2(0, LIFT));
}

GameObject& HoverOverHelper::MakeTip(GameObject& canvas) {
  GameObject& tip = kit::MakePart(canvas, TipName);
  RectOf(tip).Fill();
  // Over the screens of its canvas and whatever else they hold, and over the bar.
  Canvas& layer = tip.AddComponent<Canvas>();
  layer.SetOverrideSorting(true);
  layer.SetSortingOrder(TIP_ORDER);
  GameObject& card = kit::MakePart(tip, "Card");
  RectOf(card).SetAnchors(Vec2(0), Vec2(0));
  Image& back = card.AddComponent<Image>();
  Theme::Paint(back, Theme::Rounded(), Theme::Of(Tone::Ink).WithAlpha(0.92f));
  back.SetRaycastTarget(false);
  auto& row = card.AddComponent<HorizontalLayoutGroup>();
  row.SetPadding({.left = 14, .right = 14, .top = 8, .bottom = 8});
  row.SetChildControlSize(true, true);
  row.SetChildForceExpand(false, false);
  card.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::Fit::PreferredSize,
                                                ContentSizeFitter::Fit::PreferredSize);
  TextStyle style = Theme::Text(TextRole::Heading, Tone::Text);
  style.align = TextAlign::Center;
  style.anchor = TextAnchor::Middle;
  Label& name = kit::MakeLabel(card, "Name", kit::Literal(""), style);
  name.SetRaycastTarget(false);
  return tip;
}
