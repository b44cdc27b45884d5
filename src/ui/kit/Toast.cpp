#include "ui/kit/Toast.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Layout.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Theme.h"

namespace kit {

namespace {
constexpr double FADE_SECONDS = 0.2;
/// From the top of the canvas, clear of the header.
constexpr float TOP = 150;
/// Between the toast's sides and its text.
constexpr int PAD_ACROSS = 22;
/// Between a toast and the thing it stands beside.
constexpr float BESIDE_GAP = 6;
}  // namespace

void Toast::Start() {
  FitTheRoom();
  auto* group = &Object().GetOrAddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  const auto fade = [group](float alpha) { group->SetAlpha(alpha); };
  Tweens::Number(*this, 0, 1, FADE_SECONDS, fade).RealTime();
  Tweens::Number(*this, 1, 0, FADE_SECONDS, fade).Delay(FADE_SECONDS + Seconds).RealTime().OnComplete({this, [this] {
                                                                                                         Destroy(
                                                                                                             Object());
                                                                                                       }});
}

void Toast::LateUpdate() {
  if (beside) StandBeside();
}

void Toast::StandBeside() {
  const Canvas* canvas = Object().GetComponentInParent<Canvas>();
  if (!canvas || canvas->ScaleFactor() <= 0) return;
  // World points of a screen canvas are window pixels from its bottom left; the toast is anchored there.
  const float scale = canvas->ScaleFactor();
  const auto corners = beside->WorldCorners();
  const Vec2 room = Canvases::ScreenSize() / scale;
  RectTransform& rect = RectOf(Object());
  const Vec2 size = rect.Size();
  const float top = corners[1].y / scale, bottom = corners[0].y / scale;
  const bool above = top + BESIDE_GAP + size.y <= room.y - Theme::Margin;
  rect.SetPivot(Vec2(0.5f, above ? 0 : 1));
  const float half = size.x / 2;
  const float centre = (corners[0].x + corners[2].x) / 2 / scale;
  const float x = std::clamp(centre, std::min(half + Theme::Margin, room.x / 2),
                             std::max(room.x - half - Theme::Margin, room.x / 2));
  rect.SetAnchoredPosition(Vec2(x, above ? top + BESIDE_GAP : bottom - BESIDE_GAP));
}

void Toast::FitTheRoom() {
  // A long text wraps within the room there is rather than run off it; measured once the canvas has its scale.
  const Label* text = Object().GetComponentInChildren<Label>();
  const Canvas* canvas = Object().GetComponentInParent<Canvas>();
  if (!text || !canvas || canvas->ScaleFactor() <= 0) return;
  const Vec2 screen = Canvases::ScreenSize();
  const float pixels = screen.x > screen.y ? screen.x * (1 - Theme::LandscapeMenuShare) : screen.x;
  const float room = pixels / canvas->ScaleFactor() - 2 * Theme::Margin;
  if (text->PreferredWidth() + 2 * PAD_ACROSS <= room) return;
  if (auto* fitter = Object().GetComponent<ContentSizeFitter>()) {
    fitter->SetFit(ContentSizeFitter::Fit::Unconstrained, ContentSizeFitter::Fit::PreferredSize);
  }
  RectOf(Object()).SetSizeDelta(Vec2(room, RectOf(Object()).SizeDelta().y));
}

Toast& ShowToast(GameObject& canvas, const Words& words) {
  // One toast at a time: a new one takes the place of any still showing, so quick taps do not pile them up.
  for (Toast* shown : canvas.GetComponentsInChildren<Toast>()) {
    if (shown->Object().Parent() == &canvas) Destroy(shown->Object());
  }
  GameObject& part = MakePart(canvas, "Toast");
  // As a popup does: sideways it stands over the wall, clear of the menus' column it may have come from.
  const Vec2 screen = Canvases::ScreenSize();
  const float across = screen.x > screen.y ? (1 + Theme::LandscapeMenuShare) / 2 : 0.5f;
  RectOf(part).Place(Vec2(across, 1), Vec2(100, 50), Vec2(0, -TOP));
  RectOf(part).SetPivot(Vec2(0.5f, 1));
  Theme::Paint(part.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Ink).WithAlpha(0.92f));
  part.GetComponent<Image>()->SetRaycastTarget(false);
  auto& row = part.AddComponent<HorizontalLayoutGroup>();
  row.SetPadding({.left = PAD_ACROSS, .right = PAD_ACROSS, .top = 12, .bottom = 12});
  part.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::Fit::PreferredSize,
                                                ContentSizeFitter::Fit::PreferredSize);
  MakeLabel(part, "Text", words, Theme::Text(TextRole::Body, Tone::Text));
  part.AddComponent<CanvasGroup>().SetAlpha(0);
  return part.AddComponent<Toast>();
}

Toast& ShowToastBeside(GameObject& canvas, const Words& words, RectTransform& near) {
  Toast& toast = ShowToast(canvas, words);
  RectTransform& rect = RectOf(toast.Object());
  rect.SetAnchorMin(Vec2(0));
  rect.SetAnchorMax(Vec2(0));
  toast.beside = near;
  toast.StandBeside();
  return toast;
}

}  // namespace kit
