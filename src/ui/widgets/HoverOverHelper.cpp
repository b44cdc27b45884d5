/*
 * Press-and-hold name card. Update watches the first touch and, once it has rested long enough on
 * this part, has SetHover find or build the one card of the root canvas and hand it the term.
 * SetText then sizes the text and tries positions through PlaceAt until the card fits. Parts share
 * that card, so each one remembers in `showing` whether it opened it.
 */
#include "ui/widgets/HoverOverHelper.h"

#include <algorithm>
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

// Swaps each space for a line break, so "Iron Ore" becomes two lines and the card stays narrow.
std::string OneWordALine(std::string text) {
  std::ranges::replace(text, ' ', '\n');
  return text;
}

}  // namespace

GameObject* HoverOverHelper::TipOf(GameObject& part) { return part.Root().Find(TipName); }

void HoverOverHelper::Update() {
  const auto touches = Input::Touches();
  if (touches.empty()) {
    heldTouch = -1;
    // Only the part that opened the shared card hides it. Without this test every idle part would
    // close the card another one has just shown.
    if (showing) SetHover(false);
    return;
  }
  const Touch& touch = touches.front();
  // Each press is looked at once, when this part first sees it.
  if (touch.id != seenTouch) {
    // Recorded even when the press lands elsewhere, so a finger that slides onto this part later
    // does not start a hold.
    seenTouch = touch.id;
    heldTouch = IsUnder(touch.position) ? touch.id : -1;
    heldSince = Time::RealTime();
    pressedAt = touch.position;
  }
  const bool dragged = glm::length(touch.position - pressedAt) > Pointers::DragThreshold;
  if (touch.id != heldTouch || touch.WasReleased() || dragged) {
    // Dropping the hold makes a drag final: a finger that returns to its starting point does not
    // bring the card back until a new press.
    if (dragged || touch.WasReleased()) heldTouch = -1;
    if (showing) SetHover(false);
    return;
  }
  if (!showing && Time::RealTime() - heldSince >= HOLD_SECONDS) SetHover(true, touch.position);
}

// Hiding is otherwise done from Update, so a part disabled while its card shows has to take the
// card down here.
void HoverOverHelper::OnDisable() {
  heldTouch = -1;
  if (showing) SetHover(false);
}

// The hit may be a child, such as a label inside the part, so the walk goes up the parents until
// it meets this object or runs out.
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
  HoverOver* card = tip ? tip->GetComponent<HoverOver>() : &MakeTip(canvas);
  if (!card) return;
  card->Object().SetActive(true);
  card->SetText(TermID, window);
}

void HoverOver::SetText(const std::string& term, Vec2 window) {
  GameObject* card = Object().Find("Card");
  if (!textMesh || !card) return;
  TextStyle style = textMesh->Style();
  // An earlier long name may have left the shared label shrunk, so each name starts again from the
  // full size.
  style.size = defaultFontSize;
  textMesh->SetStyle(style);
  textMesh->SetText(OneWordALine(Terms::Get(term)));
  // PlaceAt reads the card's width straight away, so the layout has to be brought up to date with
  // the new text first.
  Layout::ForceRebuild(RectOf(*card));
  const Canvas* root = Object().Root().GetComponent<Canvas>();
  const float scale = root && root->ScaleFactor() > 0 ? root->ScaleFactor() : 1;
  const Vec2 screen = Canvases::ScreenSize();
  // Window y runs down and canvas y runs up. On a screen 1080 high at scale 2, the window point
  // (600, 800) becomes (300, 140).
  const Vec2 finger = Vec2(window.x, screen.y - window.y) / scale;
  calculatedOffset = defaultOffset;
  if (PlaceAt(finger, false) || PlaceAt(finger, true)) return;
  // Too wide for either side: smaller until it fits, never under the smallest text.
  while (style.size > Theme::SmallestText) {
    // The clamp lets the last step land exactly on the smallest size, which ends the loop. If even
    // that is too wide, the card stays as the last PlaceAt left it, growing left.
    style.size = std::max(Theme::SmallestText, style.size - 2);
    textMesh->SetStyle(style);
    Layout::ForceRebuild(RectOf(*card));
    if (PlaceAt(finger, false) || PlaceAt(finger, true)) return;
  }
}

// Moves the card even when the answer is false, so the last call decides where it stands. Only the
// horizontal extent is tested. With room 1000, width 200 and x 900, growing right would end at
// 1100 and fails; growing left spans 700 to 900 and fits.
bool HoverOver::PlaceAt(Vec2 point, bool growLeft) {
  RectTransform& card = RectOf(*Object().Find("Card"));
  card.SetPivot(Vec2(growLeft ? 1.0f : 0.0f, 0));
  card.SetAnchoredPosition(point + calculatedOffset);
  const float width = card.Size().x;
  const float room = RectOf(Object()).Size().x;
  const float left = growLeft ? point.x + calculatedOffset.x - width : point.x + calculatedOffset.x;
  return left >= 0 && left + width <= room;
}

HoverOver& HoverOverHelper::MakeTip(GameObject& canvas) {
  GameObject& tip = kit::MakePart(canvas, TipName);
  RectOf(tip).Fill();
  // Over the screens of its canvas and whatever else they hold, and over the bar.
  Canvas& layer = tip.AddComponent<Canvas>();
  layer.SetOverrideSorting(true);
  layer.SetSortingOrder(TIP_ORDER);
  GameObject& card = kit::MakePart(tip, "Card");
  // Anchored to the lower left corner, so that the anchored position is in the same coordinates as
  // the finger point SetText computes.
  RectOf(card).SetAnchors(Vec2(0), Vec2(0));
  Image& back = card.AddComponent<Image>();
  Theme::Paint(back, Theme::Rounded(), Theme::Of(Tone::Ink).WithAlpha(0.92f));
  // The card and its label take no hits, so they cannot come between the finger and the part that
  // IsUnder looks for.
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
  auto& hover = tip.AddComponent<HoverOver>();
  hover.textMesh = name;
  hover.defaultOffset = Vec2(0, LIFT);
  hover.defaultFontSize = style.size;
  return hover;
}
