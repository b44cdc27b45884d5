/*
 * Flies pictures of items into the buttons of the bar and shows short lines with a block's picture
 * and number that fade away. Both come from pools: Start creates these from the templates of
 * RegisterTemplates, and what is spawned must go back in a state the next user can take. Callers
 * give places in window pixels counted from the top left, which ToCanvas turns into offsets from
 * the centre of this canvas, with y going up. Flights to a button look it up through FindButtons,
 * and TweenIntoPopCanvas ends by starting the small pop of AddPopCanvas. Motion and fading are
 * left to tweens, whose last step releases the picture.
 */
#include "ui/legacy/InventoryPop.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Routine.h"
#include "foundation/PoolController.h"
#include "foundation/ResourceManager.h"
#include "mining/BlockData.h"
#include "presentation/audio/AudioManager.h"
#include "ui/GUIUtil.h"
#include "ui/GUIextensions.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Reward.h"
#include "ui/kit/Theme.h"
#include "ui/widgets/UIKillfeedWidget.h"

namespace {

constexpr int PICTURES_AT_ONCE = 10, PICTURES_AT_MOST = 20, LINES_AT_ONCE = 10, LINES_AT_MOST = 10;
// Seconds between the pictures of one call: with a quantity of 3 they start at 0, 0.5 and 1
// second.
constexpr double POP_SPACING = 0.5;
constexpr double POP_SECONDS = 0.7, OVERSIZED_POP_SECONDS = 1.2;
/// A picture flying under another parent: its flight, and when and how fast it shrinks away.
constexpr double PARENTED_FLIGHT_SECONDS = 1, PARENTED_SHRINK_FROM = 0.85, PARENTED_SHRINK_SECONDS = 0.5;

// The anchors sit at the parent's centre, which is the point ToCanvas measures from; the two have
// to change together. Taps pass through the picture to what lies beneath.
void BuildPicture(GameObject& root) {
  RectOf(root).SetAnchors(Vec2(0.5f), Vec2(0.5f));
  auto& image = root.AddComponent<Image>();
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
}

void BuildKillfeedLine(GameObject& root) {
  Theme::Paint(root.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Ink).WithAlpha(0.85f));
  root.GetComponent<Image>()->SetRaycastTarget(false);
  auto& row = root.AddComponent<HorizontalLayoutGroup>();
  row.SetPadding({.left = 10, .right = 16, .top = 6, .bottom = 6});
  row.SetSpacing(8);
  row.SetChildControlSize(true, true);
  row.SetChildForceExpand(false, false);
  row.SetChildAlignment(Alignment::MiddleLeft);
  root.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::Fit::PreferredSize,
                                                ContentSizeFitter::Fit::PreferredSize);
  auto& line = root.AddComponent<UIKillfeedWidget>();
  line.icon = kit::MakePicture(root, "");
  kit::Fix(line.icon->Object(), Vec2(Theme::IconSize * 0.6f), Vec2(0));
  line.textComponent = {kit::MakeLabel(root, "Count", kit::Literal(""), Theme::Text(TextRole::Number, Tone::Picks))};
  line.fadeGroup = root.AddComponent<CanvasGroup>();
  line.fadeGroup->SetBlocksRaycasts(false);
  auto& despawn = root.AddComponent<M8::PoolDespawnDelay>();
  // This has to outlast the fade-out set up in KillFeed, which ends killfeedDelay plus 1.13 times
  // killfeedTime after the line appears; a shorter delay cuts the fade off.
  despawn.delay = InventoryPop::KillfeedLineSeconds;
  // A line taken back a frame before its fade ends must not be faded again once it is handed out anew.
  despawn.despawnCallback += [](GameObject& line) { Tweens::CancelAll(line); };
}

}  // namespace

// The pools of Start refer to these templates by name, so they must be registered before a pool
// builds from them.
void InventoryPop::RegisterTemplates() {
  Resources::RegisterTemplate(PictureTemplate, BuildPicture);
  Resources::RegisterTemplate(KillfeedTemplate, BuildKillfeedLine);
}

// A pool that already exists under the name is kept, so starting a second time does not create it
// twice.
void InventoryPop::Start() {
  if (!M8::PoolController::GetPool(PicturePool)) {
    M8::PoolController::CreatePool(PicturePool).AddType(PictureTemplate, PICTURES_AT_ONCE, PICTURES_AT_MOST, &Object());
  }
  if (!M8::PoolController::GetPool(KillfeedPool)) {
    M8::PoolController::CreatePool(KillfeedPool).AddType(KillfeedTemplate, LINES_AT_ONCE, LINES_AT_MOST, nullptr);
  }
}

// Window y runs down and world y runs up, hence the flip: on a screen 1080 high, 100 from the top
// becomes 980. Taking off the rect's centre makes the result fit a centred anchor whatever the
// pivot of this canvas.
Vec2 InventoryPop::ToCanvas(Vec2 window) const {
  const Vec3 world(window.x, Canvases::ScreenSize().y - window.y, 0);
  const Vec3 local = Object().GetTransform().InverseTransformPoint(world);
  return Vec2(local.x, local.y) - RectOf(const_cast<GameObject&>(Object())).LocalRect().Center();
}

// Fills in the buttons still missing and keeps those found, so it can run before each use. Until
// the HUD exists, or while a picture is absent, the place stays empty and is tried again at the
// next call. The button is the picture's parent, not the picture itself.
void InventoryPop::FindButtons() {
  if (!UIHUDController::Instance) return;
  // The bar's pictures in the order of its mask; the runic counter's is the seventh.
  constexpr std::array<size_t, 6> IMAGE_OF_BUTTON{0, 1, 2, 3, 4, 6};
  const auto& images = UIHUDController::Instance->buttonImages;
  for (size_t button = 0; button < tweenPopLocations.size(); ++button) {
    if (tweenPopLocations[button] || IMAGE_OF_BUTTON[button] >= images.size()) continue;
    if (Image* image = images[IMAGE_OF_BUTTON[button]].Get(); image && image->Object().Parent()) {
      tweenPopLocations[button] = RectOf(*image->Object().Parent());
    }
  }
}

// The result is in canvas units with y at the top edge and going up, so the centre lies at y minus
// half the height: a top at 100 and a bottom at 20 give y 100, height 80 and centre 60. An index
// outside 0 to 5 is clamped, and a button not found gives an empty rect.
Rect InventoryPop::ButtonRect(int buttonIndex) {
  FindButtons();
  const Ref<RectTransform>& button = tweenPopLocations.at(static_cast<size_t>(std::clamp(buttonIndex, 0, 5)));
  if (!button) return {};
  const auto corners = button->WorldCorners();
  const float height = Canvases::ScreenSize().y;
  // ToCanvas expects y counted from the top, so the corner is flipped here and flipped back there.
  const Vec2 topLeft = ToCanvas({corners[1].x, height - corners[1].y});
  const Vec2 bottomRight = ToCanvas({corners[3].x, height - corners[3].y});
  return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y};
}

// Unlike ButtonRect this stays in window pixels with y going down from the top, the form
// TweenIntoPopCanvas takes as its origin. On a screen 1080 high, a top corner at 980 and a bottom
// one at 900 give y 100 and height 80.
Rect InventoryPop::WindowRectOf(const RectTransform& rect) {
  const auto corners = rect.WorldCorners();
  const float height = Canvases::ScreenSize().y;
  return {corners[1].x, height - corners[1].y, corners[3].x - corners[1].x, corners[1].y - corners[3].y};
}

// Null when the pool hands nothing out; callers then skip their flight.
Image* InventoryPop::GetCanvasPop() {
  GameObject* picture = M8::PoolController::Spawn(PicturePool, "InventoryPopPicture", "", &Object());
  if (!picture) return nullptr;
  auto* image = picture->GetComponent<Image>();
  // AddPopCanvas fades a picture to nothing before giving it back, so a reused one would otherwise
  // start out invisible.
  image->SetColor(Color::White);
  return image;
}

void InventoryPop::AddPopCanvas(const SpritePtr& image, int quantity, bool oversized, int buttonIndex) {
  // Each picture is fetched when its turn comes, so the ones still waiting are not seen stacked on the button.
  for (int item = 0; item < quantity; ++item) {
    const double delay = POP_SPACING * item;
    const int index = std::clamp(buttonIndex, 0, 5);
    // The lambda captures nothing and takes its values as parameters, because a coroutine keeps
    // copies of its parameters while captures would be gone with the temporary lambda after the
    // first wait.
    StartRoutine([](InventoryPop* self, SpritePtr image, bool oversized, int index, double delay) -> Routine {
      if (delay > 0) co_await Wait::Seconds(delay);
      Image* picture = self->GetCanvasPop();
      if (!picture) co_return;
      picture->SetSprite(image);
      // Read after the wait, so a button that moved meanwhile is still hit.
      const Rect button = self->ButtonRect(index);
      const Vec2 size = button.Size() * (oversized ? 1.2f : 0.6f);
      const Vec2 centre(button.x + 0.5f * button.width, button.y - 0.5f * button.height);
      // An oversized picture starts one button height above the top edge, a quarter of the way
      // across; an ordinary one starts on the middle of that edge.
      const Vec2 start =
          oversized ? Vec2(button.x + 0.25f * button.width, button.y + button.height) : Vec2(centre.x, button.y);
      const double t = oversized ? OVERSIZED_POP_SECONDS : POP_SECONDS;
      RectTransform& rect = RectOf(picture->Object());
      rect.SetSizeDelta(size);
      rect.SetAnchoredPosition(start);
      GameObject& object = picture->Object();
      Tweens::Value<Vec2>(
          object, [&rect] { return rect.AnchoredPosition(); }, [&rect](Vec2 at) { rect.SetAnchoredPosition(at); },
          centre, t)
          .Ease(Ease::InCirc)
          .OnComplete(Callback<>::Unowned([] { AudioManager::Play(AudioLabel::ItemToInventory, 0); }));
      Tweens::Value<Vec2>(
          object, [&rect] { return rect.SizeDelta(); }, [&rect](Vec2 at) { rect.SetSizeDelta(at); }, Vec2(1), t)
          .Ease(Ease::InCirc);
      // The fade ends at 1.13 t, after the flight and the shrinking are over at t, so the release
      // belongs here. For an ordinary pop of 0.7 seconds it runs from about 0.5 to 0.79.
      Tweens::Number(object, 1, 0, 0.42 * t,
                     [picture](float alpha) { picture->SetColor(Color::White.WithAlpha(alpha)); })
          .Delay(0.71 * t)
          .OnComplete({object, [&object] { M8::PoolController::ReleaseAuto(object); }});
    }(this, image, oversized, index, delay));
  }
}

void InventoryPop::AddPopWithDelay(const SpritePtr& image, float delay) { StartRoutine(PopAfter(image, delay)); }

// The sprite is taken by value since the routine outlives the caller's reference.
Routine InventoryPop::PopAfter(SpritePtr image, float delay) {
  co_await Wait::Seconds(delay);
  AddPopCanvas(image, 1, false, BUTTONINDEX_INVENTORY);
}

// The speed is a duration: both tweens take that many seconds after the delay. The flight ends on
// the middle of the button's top edge at 0.6 of its size, exactly where and how large an ordinary
// pop of AddPopCanvas begins, so the change of picture does not show.
void InventoryPop::TweenIntoPopCanvas(const SpritePtr& image, const Rect& origin, float speed, float delay, Ease easing,
                                      int buttonIndex, const GameObject* leaving) {
  Image* picture = GetCanvasPop();
  if (!picture) return;
  // Seen over the popup it leaves, though another came up over the canvas since; from under a popup it stays there.
  if (auto* layer = Object().GetComponent<kit::RewardLayer>()) layer->RiseFrom(leaving);
  picture->SetSprite(image);
  const int index = std::clamp(buttonIndex, 0, 5);
  const Rect button = ButtonRect(index);
  RectTransform& rect = RectOf(picture->Object());
  // The origin is in window pixels; this canvas counts in its own units.
  rect.SetSizeDelta(origin.Size() / CanvasScale());
  rect.SetAnchoredPosition(ToCanvas(origin.Center()));
  GameObject& object = picture->Object();
  Tweens::Value<Vec2>(
      object, [&rect] { return rect.AnchoredPosition(); }, [&rect](Vec2 at) { rect.SetAnchoredPosition(at); },
      Vec2(button.x + 0.5f * button.width, button.y), speed)
      .Delay(delay)
      .Ease(easing);
  Tweens::Value<Vec2>(
      object, [&rect] { return rect.SizeDelta(); }, [&rect](Vec2 at) { rect.SetSizeDelta(at); }, button.Size() * 0.6f,
      speed)
      .Delay(delay)
      .Ease(easing)
      .OnComplete({*this, [this, &object, image, index] {
                     M8::PoolController::ReleaseAuto(object);
                     AddPopCanvas(image, 1, false, index);
                   }});
}

// Window pixels per canvas unit, so at a scale of 2 a width of 200 pixels becomes 100 units. Falls
// back to 1 where there is no canvas or no positive scale, which keeps the division valid.
float InventoryPop::CanvasScale() const {
  const Canvas* canvas = Object().GetComponent<Canvas>();
  return canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
}

// Origin and destination are window pixels, while startSize is in canvas units and stays unchanged
// in flight. Without a picture the result is null and the callback does not run. The returned rect
// goes back to the pool on landing, just before the callback, so it must not be kept beyond that.
RectTransform* InventoryPop::TweenFromToCanvas(const SpritePtr& image, Vec2 origin, Vec2 destination, Vec2 startSize,
                                               float speed, float delay, Ease easing, Callback<> callback) {
  Image* picture = GetCanvasPop();
  if (!picture) return nullptr;
  picture->SetSprite(image);
  RectTransform& rect = RectOf(picture->Object());
  rect.SetSizeDelta(startSize);
  rect.SetAnchoredPosition(ToCanvas(origin));
  GameObject& object = picture->Object();
  Tweens::Value<Vec2>(
      object, [&rect] { return rect.AnchoredPosition(); }, [&rect](Vec2 at) { rect.SetAnchoredPosition(at); },
      ToCanvas(destination), speed)
      .Delay(delay)
      .Ease(easing)
      .OnComplete({object, [&object, callback] {
                     M8::PoolController::ReleaseAuto(object);
                     callback();
                   }});
  return &rect;
}

// Works in world positions, since the parent may belong to another canvas than this one. The
// button is checked before spawning, so no picture is taken without a place to fly to. The
// flight's length is fixed, whatever speed is passed.
void InventoryPop::TweenIntoPopCanvasWithTransform(const SpritePtr& sprite, const Rect& origin, GameObject& parent,
                                                   float /*speed*/, float delay, Ease easing, int buttonIndex) {
  FindButtons();
  const Ref<RectTransform>& button = tweenPopLocations.at(static_cast<size_t>(std::clamp(buttonIndex, 0, 5)));
  if (!button) return;
  GameObject* spawned = M8::PoolController::Spawn(PicturePool, "InventoryPopPicture", "", &parent);
  if (!spawned) return;
  auto* picture = spawned->GetComponent<Image>();
  picture->SetColor(Color::White);
  picture->SetSprite(sprite);
  // The parent may lay out its children; this one goes its own way.
  spawned->GetOrAddComponent<LayoutElement>().SetIgnoreLayout(true);
  const Canvas* canvas = parent.GetComponentInParent<Canvas>();
  const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
  RectOf(*spawned).SetSizeDelta(origin.Size() / scale);
  Transform& transform = spawned->GetTransform();
  transform.SetPosition(Vec3(origin.Center().x, Canvases::ScreenSize().y - origin.Center().y, 0));
  const auto corners = button->WorldCorners();
  // Corners 0 and 2 are opposite each other, so their mean is the button's centre.
  const Vec3 target = (corners[0] + corners[2]) * 0.5f;
  Tweens::Value<Vec3>(
      *spawned, [&transform] { return transform.Position(); }, [&transform](Vec3 at) { transform.SetPosition(at); },
      target, PARENTED_FLIGHT_SECONDS)
      .Delay(delay)
      .Ease(easing);
  Tweens::Value<Vec3>(
      *spawned, [&transform] { return transform.LocalScale(); }, [&transform](Vec3 at) { transform.SetLocalScale(at); },
      Vec3(0), PARENTED_SHRINK_SECONDS)
      .Delay(PARENTED_SHRINK_FROM)
      .OnComplete({*spawned, [spawned] {
                     // The other flights do not set a scale, so a picture returned at zero would
                     // stay invisible for its next user.
                     spawned->GetTransform().SetLocalScale(Vec3(1));
                     M8::PoolController::ReleaseAuto(*spawned);
                   }});
}

// Both roots are dereferenced unchecked and have to be set before the first line is shown.
RectTransform& InventoryPop::GetKillfeedRootForOrientation() const {
  return GUIextensions::IsLandscape() ? *landscapeKillfeedRoot : *killfeedRoot;
}

void InventoryPop::TweenKillFeedPopCanvas(const BlockData& blockData, int64_t number) {
  StartRoutine(KillFeed(&blockData, number));
}

// The block data is read before the first wait and not after it. The line spends one frame laid
// out but transparent, so it is not seen before its layout has settled.
Routine InventoryPop::KillFeed(const BlockData* blockData, int64_t number) {
  GameObject* spawned =
      M8::PoolController::Spawn(KillfeedPool, "KillfeedLine", "", &GetKillfeedRootForOrientation().Object());
  if (!spawned) co_return;
  // Tracked references, because the line may be destroyed during the wait or while a fade is
  // running.
  Ref<GameObject> line = *spawned;
  Ref<UIKillfeedWidget> widget = *spawned->GetComponent<UIKillfeedWidget>();
  widget->Show(kit::PictureOf(blockData->Icon.Name()), number);
  widget->SetAlpha(0);
  Layout::ForceRebuild(RectOf(*spawned));
  co_await Wait::NextFrame();
  if (!line) co_return;
  // The screen may have turned during the wait.
  RectTransform& root = GetKillfeedRootForOrientation();
  if (line->Parent() != &root.Object()) line->SetParent(&root.Object(), false);
  const auto fade = [widget](float alpha) {
    if (widget) widget->SetAlpha(alpha);
  };
  // With a killfeedTime of 1 the line fades in within 0.1 seconds, and fades out from 0.71 to 1.13
  // seconds, both counted on top of killfeedDelay.
  Tweens::Number(*line, 0, 1, 0.1 * killfeedTime, fade);
  // The line's own despawner takes it back once this has faded it out.
  Tweens::Number(*line, 1, 0, 0.42 * killfeedTime, fade).Delay(killfeedDelay + 0.71 * killfeedTime);
}
