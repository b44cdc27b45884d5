#include "ui/legacy/GUI_imagePulse.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "ui/GUIUtil.h"
#include "ui/GUIextensions.h"
#include "ui/UIScreenManager.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Reward.h"
#include "ui/kit/Theme.h"

namespace {

constexpr Vec2 REFERENCE_SCREEN{540, 960};
constexpr float SIZE_SHARE = 0.8f;
/// The most of the screen's height the picture takes, with the count under it still on screen and off the bar.
constexpr float MOST_HEIGHT_SHARE = 0.55f;
constexpr double FADE_IN_SECONDS = 0.6, GROW_SECONDS = 1, FADE_OUT_SECONDS = 0.8;

}  // namespace

GUI_imagePulse& GUI_imagePulse::Build(GameObject& gui) {
  // A layer of its own, the size of the screen, that sorts apart from the canvas it hangs from.
  GameObject& layer = kit::MakePart(gui, "ImagePulseLayer");
  RectOf(layer).SetAnchors(Vec2(0), Vec2(1));
  RectOf(layer).SetSizeDelta(Vec2(0));
  auto& canvas = layer.AddComponent<Canvas>();
  canvas.SetOverrideSorting(true);
  canvas.SetSortingOrder(CanvasOrder);
  GameObject& holder = kit::MakePart(layer, "ImagePulse");
  RectTransform& rect = RectOf(holder);
  rect.SetAnchors(Vec2(0.5f), Vec2(0.5f));
  rect.SetSizeDelta(Vec2(1));
  auto& pulse = holder.AddComponent<GUI_imagePulse>();
  Image& picture = holder.AddComponent<Image>();
  picture.SetPreserveAspect(true);
  picture.SetRaycastTarget(false);
  picture.SetColor(Color::White.WithAlpha(0));
  pulse.image = picture;
  // A long name shrinks its letters rather than run past the wall.
  TextStyle style = Theme::OnWorld(TextRole::Title, Tone::Picks);
  style.autoSize = true;
  Label& count = kit::MakeLabel(holder, "Count", kit::Literal(""), style);
  RectTransform& countRect = RectOf(count.Object());
  countRect.SetAnchors(Vec2(0.5f, 0), Vec2(0.5f, 0));
  countRect.SetPivot(Vec2(0.5f, 1));
  countRect.SetSizeDelta(Vec2(REFERENCE_SCREEN.x * SIZE_SHARE, Theme::IconSize));
  pulse.countText = count;
  return pulse;
}

void GUI_imagePulse::ShowIndicatorSprite(const SpritePtr& sprite, int64_t withCount, std::string_view what) {
  ShowIndicatorSpriteWithSize(sprite, REFERENCE_SCREEN * SIZE_SHARE, withCount, what);
}

std::string GUI_imagePulse::CountText(int64_t count, std::string_view what) {
  if (count < 1) return {};
  const std::string number = GUIUtil::Amount(static_cast<double>(count));
  if (what.empty()) return number;
  return Terms::Get("UI/Gained", {{"NUM", number}, {"NAME", std::string(what)}});
}

void GUI_imagePulse::StandOverScreens(bool over) {
  GameObject* layer = Object().Parent();
  if (auto* canvas = layer ? layer->GetComponent<Canvas>() : nullptr)
    canvas->SetSortingOrder(over ? OverScreensOrder : CanvasOrder);
  // A popup that comes up while the gain stands over the screens waits until it has gone, rather than open under it.
  if (!UIScreenManager::IsAlive() || std::exchange(holdingQueue, over) == over) return;
  if (over) {
    UIScreenManager::Instance()->HoldModalQueue(Object());
  } else {
    UIScreenManager::Instance()->ReleaseModalQueue(Object());
  }
}

void GUI_imagePulse::ShowIndicatorSpriteWithSize(const SpritePtr& sprite, Vec2 size, int64_t withCount,
                                                 std::string_view what) {
  if (!image || !countText) return;
  // A gain that comes while a popup is up was collected there.
  bool fromPopup = false;
  if (UIScreenManager::IsAlive()) {
    for (const Ref<UIScreen>& screen : UIScreenManager::Instance()->ActiveScreens())
      fromPopup = fromPopup || (screen && screen->IsModal());
  }
  StandOverScreens(fromPopup);
  Image& picture = *image;
  RectTransform& rect = RectOf(picture.Object());
  Tweens::CancelAll(picture.Object());
  flyTo.clear();
  picture.SetColor(Color::White.WithAlpha(0));
  rect.SetSizeDelta(Vec2(1));
  rect.SetAnchoredPosition(Vec2(0));
  // It bounces out of the middle of the wall: sideways the menus hold the left share of the screen, over the picture.
  const bool sideways = GUIextensions::IsLandscape();
  const float middle = sideways ? Theme::LandscapeMenuShare + (1 - Theme::LandscapeMenuShare) / 2 : 0.5f;
  rect.SetAnchors(Vec2(middle, 0.5f), Vec2(middle, 0.5f));
  // The picture keeps its shape, so the box grows to the shape itself: the count then stands just under what is
  // drawn, rather than under a taller box, low over the ability bar and the menus.
  if (sprite && sprite->Size().x > 0 && sprite->Size().y > 0) {
    const float aspect = sprite->Size().x / sprite->Size().y;
    size = size.x / size.y > aspect ? Vec2(size.y * aspect, size.y) : Vec2(size.x, size.x / aspect);
  }
  // On a short screen (sideways) it leaves room under it for the count, and stays within the wall's width.
  if (const RectTransform* parent = rect.ParentRect()) {
    const float most = std::max(1.0f, parent->Size().y * MOST_HEIGHT_SHARE);
    if (size.y > most) size *= most / size.y;
    const float wide = std::max(1.0f, parent->Size().x * (sideways ? 1 - Theme::LandscapeMenuShare : 1) * SIZE_SHARE);
    if (size.x > wide) size *= wide / size.x;
    // The count and its name take the wall's width under the picture, however narrow the picture.
    RectOf(countText->Object()).SetSizeDelta(Vec2(wide, Theme::IconSize));
  }
  countText->SetText(CountText(withCount, what));
  countText->SetColor(countText->GetColor().WithAlpha(1));
  picture.SetSprite(sprite);

  Ref<Image> held = picture;
  Ref<Label> count = *countText;
  const auto alpha = [held, count](float value) {
    held->SetColor(held->GetColor().WithAlpha(value));
    count->SetColor(count->GetColor().WithAlpha(value));
  };
  Tweens::Number(picture.Object(), 0, 1, FADE_IN_SECONDS, alpha).Ease(Ease::OutCirc);
  Tweens::Value<Vec2>(
      picture.Object(), [&rect] { return rect.SizeDelta(); }, [&rect](Vec2 value) { rect.SetSizeDelta(value); }, size,
      GROW_SECONDS)
      .Ease(Ease::OutBounce);
  Tweens::Number(picture.Object(), 1, 0, FADE_OUT_SECONDS, alpha)
      .Delay(HOLD_SECONDS)
      .Ease(Ease::OutCirc)
      .OnComplete({this, [this, count] {
                     count->SetText("");
                     StandOverScreens(false);
                   }});
  Tweens::Call(picture.Object(), HOLD_SECONDS, {this, [this] { LeaveForCounter(); }});
}

void GUI_imagePulse::FlyAwayTo(std::string_view counter, int pieces) {
  flyTo = counter;
  flyPieces = pieces;
}

void GUI_imagePulse::LeaveForCounter() {
  if (flyTo.empty() || !image) return;
  kit::FlyToCounter(RectOf(image->Object()), std::exchange(flyTo, {}), image->GetSprite(), flyPieces);
}
