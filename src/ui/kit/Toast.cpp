#include "ui/kit/Toast.h"

#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Layout.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Theme.h"

namespace kit {

namespace {
constexpr double FADE_SECONDS = 0.2;
/// From the top of the canvas, clear of the header.
constexpr float TOP = 150;
}  // namespace

void Toast::Start() {
  auto* group = &Object().GetOrAddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  const auto fade = [group](float alpha) { group->SetAlpha(alpha); };
  Tweens::Number(*this, 0, 1, FADE_SECONDS, fade).RealTime();
  Tweens::Number(*this, 1, 0, FADE_SECONDS, fade).Delay(FADE_SECONDS + Seconds).RealTime().OnComplete({this, [this] {
                                                                                                         Destroy(
                                                                                                             Object());
                                                                                                       }});
}

Toast& ShowToast(GameObject& canvas, const Words& words) {
  // One toast at a time: a new one takes the place of any still showing, so quick taps do not pile them up.
  for (Toast* shown : canvas.GetComponentsInChildren<Toast>()) {
    if (shown->Object().Parent() == &canvas) Destroy(shown->Object());
  }
  GameObject& part = MakePart(canvas, "Toast");
  RectOf(part).Place(Vec2(0.5f, 1), Vec2(100, 50), Vec2(0, -TOP));
  Theme::Paint(part.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Ink).WithAlpha(0.92f));
  part.GetComponent<Image>()->SetRaycastTarget(false);
  auto& row = part.AddComponent<HorizontalLayoutGroup>();
  row.SetPadding({.left = 22, .right = 22, .top = 12, .bottom = 12});
  part.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::Fit::PreferredSize,
                                                ContentSizeFitter::Fit::PreferredSize);
  MakeLabel(part, "Text", words, Theme::Text(TextRole::Body, Tone::Text));
  part.AddComponent<CanvasGroup>().SetAlpha(0);
  return part.AddComponent<Toast>();
}

}  // namespace kit
