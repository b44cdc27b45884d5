#include "mining/biomes/ui/UIBiomeIntro.h"

#include <algorithm>
#include <cmath>

#include "chests_bosses/chests/ui/UIChestDiscover.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "foundation/SmallBehaviours.h"
#include "mining/BiomeData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/ui/UIBiomeSelectScreen.h"
#include "presentation/helpers/ColorHelpers.h"
#include "ui/GUIextensions.h"
#include "ui/UIScreenManager.h"
#include "ui/hud/UIBlockName.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Words.h"

namespace {

/// Over the quest tracker and under the menus, which cover it.
constexpr int CANVAS_ORDER = static_cast<int>(UIScreenManager::ScreenLayer::UnderLayer) + 6;
/// The banner hangs from this height of the screen (0 at the bottom), over the open wall between the quest tracker
/// (under the next goal) and the pickaxe's head; taps go through it to the wall.
constexpr float HANG_AT = 0.52f;
constexpr float BANNER_WIDTH = 340;
constexpr float FADE_SECONDS = 0.5f;
/// The drifting wall behind the name: its margin inside the banner, the width one tile takes, its drift in tiles a
/// second, and how strongly it shows through the banner's colour.
constexpr float BACKDROP_INSET = 5, BACKDROP_TILE_SPAN = 60, BACKDROP_DRIFT = 1.0f / 12, BACKDROP_OPACITY = 0.45f;
/// A first arrival: how much longer the banner stays, how far it pops, and the stars it throws.
constexpr float CELEBRATION_STALL = 3.5f, POP_SCALE = 1.25f;
constexpr double POP_SECONDS = 0.18, STAR_SECONDS = 1.1;
constexpr int STARS = 10;
constexpr float STAR_SIDE = 30, STAR_REACH = 150;

}  // namespace

void UIBiomeTimer::SetupTimeToTickdown(const BiomeData& biome) {
  biomeData = &biome;
  ticking = true;
  lastTimeShown = -1;
  Object().SetActive(true);
  if (canvasGroup) canvasGroup->SetAlpha(0);
  Fade(1);
}

void UIBiomeTimer::Update() {
  if (!ticking || !biomeData) return;
  const int32_t remaining = BiomeController::GetTimeRemainingBiome(*biomeData);
  if (remaining == lastTimeShown) return;
  if (remaining < 1) {
    ticking = false;
    Fade(0);
  }
  lastTimeShown = remaining;
  if (countText) kit::Words("BIOMES/TimeLeft", {{"NUM", std::to_string(remaining)}}).ShowOn(*countText);
}

void UIBiomeTimer::Fade(float to) {
  if (!canvasGroup) return;
  CanvasGroup& group = *canvasGroup;
  auto fade = Tweens::Number(*this, group.Alpha(), to, FADE_SECONDS, [&group](float alpha) { group.SetAlpha(alpha); });
  if (to <= 0) fade.OnComplete({this, [this] { Object().SetActive(false); }});
}

void UIBiomeIntro::RegisterTemplate() { Resources::RegisterTemplate(std::string(TEMPLATE), Build); }

void UIBiomeIntro::Build(GameObject& root) {
  root.AddComponent<Canvas>().SetSortingOrder(CANVAS_ORDER);
  root.AddComponent<CanvasScaler>().SetReferenceSize({540, 960});
  root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::Canvas);
  auto& intro = root.AddComponent<UIBiomeIntro>();

  GameObject& banner = kit::MakePart(root, "Banner");
  intro.rootCanvasGroup = banner.AddComponent<CanvasGroup>();
  intro.rootCanvasGroup->SetBlocksRaycasts(false);
  RectTransform& rect = RectOf(banner);
  rect.SetAnchors({0.5f, HANG_AT}, {0.5f, HANG_AT});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({BANNER_WIDTH, 0});
  Theme::Paint(banner.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Panel).WithAlpha(0.92f));
  banner.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::Fit::Unconstrained,
                                                  ContentSizeFitter::Fit::PreferredSize);
  intro.targetTransform = rect;
  // Behind the name, the biome's own wall drifts slowly past, dimmed so that the name stays easy to read.
  GameObject& backdrop = kit::MakePart(banner, "Backdrop");
  backdrop.AddComponent<LayoutElement>().SetIgnoreLayout(true);
  RectOf(backdrop).Fill(BACKDROP_INSET);
  auto& wall = backdrop.AddComponent<RawImage>();
  wall.SetColor(Theme::Of(Tone::Card).WithAlpha(BACKDROP_OPACITY));
  wall.SetRaycastTarget(false);
  wall.SetUvRect({0, 0, (BANNER_WIDTH - 2 * BACKDROP_INSET) / BACKDROP_TILE_SPAN, 1});
  auto& drift = backdrop.AddComponent<RawImageOffsetHelper>();
  drift.rawImage = wall;
  drift.OffsetRate = {BACKDROP_DRIFT, 0};
  backdrop.SetActive(false);
  intro.backdrop = wall;
  auto column = kit::Column(banner);
  column.Pad(8);
  Label& name = column.Heading(kit::Literal(""), Tone::Picks);
  TextStyle centred = name.Style();
  centred.align = TextAlign::Center;
  name.SetStyle(centred);
  intro.targetText = name;

  auto subtitle = column.Row();
  subtitle.Object().SetName("Subtitle");
  intro.subtitleCanvasGroup = subtitle.Object().AddComponent<CanvasGroup>();
  intro.subtitleImages.emplace_back(subtitle.Picture("ui/star", Theme::IconSize * 0.4f));
  intro.subtitleText = subtitle.Caption(kit::Literal(""), Tone::Text);
  subtitle.Object().SetActive(false);

  // The countdown stays up above the banner's place while the biome's time runs, when the banner has gone.
  GameObject& timer = kit::MakePart(root, "Countdown");
  RectTransform& timerRect = RectOf(timer);
  timerRect.SetAnchors({0.5f, HANG_AT}, {0.5f, HANG_AT});
  timerRect.SetPivot({0.5f, 0});
  timerRect.SetSizeDelta({BANNER_WIDTH, Theme::IconSize * 0.5f});
  timerRect.SetAnchoredPosition({0, 2 * intro.animDist});
  Theme::Paint(timer.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Panel).WithAlpha(0.92f));
  intro.timerParent = timer;
  timer.SetActive(false);

  intro.twilightData = {{TimeOfDay::Day, "ui/sparkle", "BIOMES/Daytime"},
                        {TimeOfDay::Night, "ui/star", "BIOMES/Nighttime"}};
}

void UIBiomeIntro::Awake() {
  if (rootCanvasGroup) rootCanvasGroup->SetAlpha(0);
  if (subtitleCanvasGroup) subtitleCanvasGroup->SetAlpha(0);
  Instance = *this;
}

void UIBiomeIntro::Start() { StartRoutine(Subscribe()); }

Routine UIBiomeIntro::Subscribe() {
  co_await Wait::NextFrame();
  if (BiomeController::IsAlive()) {
    BiomeController& biomes = *BiomeController::Instance();
    biomes.BiomeChange += {this, &UIBiomeIntro::OnBiomeChange};
    biomes.DayNightChange += {this, &UIBiomeIntro::OnDayNightChange};
    biomes.OnBiomeUnlock -= {this, &UIBiomeIntro::OnBiomeUnlock};
    biomes.OnBiomeUnlock += {this, &UIBiomeIntro::OnBiomeUnlock};
  }
  GUIextensions::ScreenLandscapeSwap += {this, [this] { Place(animDist); }};
  Place(animDist);
  ShowName();
}

void UIBiomeIntro::OnDestroy() {
  if (BiomeController::IsAlive()) {
    BiomeController& biomes = *BiomeController::Instance();
    biomes.BiomeChange -= {this, &UIBiomeIntro::OnBiomeChange};
    biomes.DayNightChange -= {this, &UIBiomeIntro::OnDayNightChange};
    biomes.OnBiomeUnlock -= {this, &UIBiomeIntro::OnBiomeUnlock};
  }
}

UIBiomeTimer* UIBiomeIntro::Timer() {
  if (!uiBiomeTimer && timerParent) {
    auto& timer = timerParent->AddComponent<UIBiomeTimer>();
    timer.canvasGroup = timerParent->AddComponent<CanvasGroup>();
    Label& count = kit::Column(*timerParent).Caption(kit::Literal(""), Tone::Warning);
    TextStyle centred = count.Style();
    centred.align = TextAlign::Center;
    count.SetStyle(centred);
    timer.countText = count;
    uiBiomeTimer = timer;
  }
  return uiBiomeTimer.Get();
}

bool UIBiomeIntro::BannerShows() {
  const UIBiomeIntro* banner = Instance.Get();
  return banner && banner->rootCanvasGroup && banner->Object().ActiveInHierarchy() &&
         banner->rootCanvasGroup->Alpha() > 0.01f;
}

void UIBiomeIntro::ShowName() {
  const Biome* here = BiomeController::CurrentBiome();
  if (here && here->biomeLocation && targetText) kit::Literal(here->GetBiomeNameTranslated()).ShowOn(*targetText);
  if (!backdrop) return;
  const SpritePtr tile = here && here->biomeLocation ? BiomeWallTile(*here->biomeLocation) : nullptr;
  if (tile) backdrop->SetSprite(tile);
  backdrop->Object().SetActive(tile != nullptr);
}

void UIBiomeIntro::OnBiomeUnlock(const BiomeData& biome, bool first) {
  // The player arrives once the travel's transition has played; the moment waits for that.
  if (first) newlyOpened = &biome;
}

void UIBiomeIntro::OnBiomeChange() {
  ShowName();
  const Biome* here = BiomeController::CurrentBiome();
  if (here && newlyOpened && here->biomeLocation == newlyOpened) {
    newlyOpened = nullptr;
    StartRoutine(CelebrateWhenSeen());
    return;
  }
  const bool dayNight = here && here->biomeLocation && here->biomeLocation->isDayNightEnabled;
  SetDayNightEnabled(dayNight);
  if (dayNight) {
    OnDayNightChange();
    return;
  }
  TweenIn();
  RestartTweenOut();
}

Routine UIBiomeIntro::CelebrateWhenSeen() {
  // A popup that greets the new biome lies over the banner; the moment waits until it has gone.
  const auto popupUp = [] {
    if (!UIScreenManager::IsAlive()) return false;
    for (const Ref<UIScreen>& screen : UIScreenManager::Instance()->ActiveScreens()) {
      if (screen && !screen->IsDoomed() && screen->IsModal()) return true;
    }
    return false;
  };
  TweenIn();
  RestartTweenOut();
  co_await Wait::Until([popupUp] { return !popupUp(); });
  Celebrate();
}

void UIBiomeIntro::Celebrate() {
  ShowSubtitle("BIOMES/NewBiome", "ui/star");
  TweenIn();
  Tweens::Cancel(waitTweenOut);
  waitTweenOut = Tweens::Call(*this, animTime + CELEBRATION_STALL, {this, &UIBiomeIntro::TweenOut});
  if (!targetTransform) return;
  GameObject& banner = targetTransform->Object();
  auto& transform = banner.GetTransform();
  transform.SetLocalScale(Vec3(1));
  Tweens::Value<Vec3>(
      banner, [&transform] { return transform.LocalScale(); }, [&transform](Vec3 at) { transform.SetLocalScale(at); },
      Vec3(POP_SCALE), POP_SECONDS)
      .Delay(animTime * 0.5)
      .PingPong(1)
      .Ease(Ease::OutQuad);
  // Stars burst out from the middle of the banner, on the canvas beside it (the banner lays its own children out),
  // and fade as they go.
  GameObject* canvas = banner.Parent();
  if (!canvas) return;
  const Vec2 anchor = targetTransform->AnchorMin();
  const Vec2 centre(0, -animDist - 0.5f * targetTransform->Size().y);
  for (int star = 0; star < STARS; ++star) {
    Image& image = kit::MakePicture(*canvas, "ui/star");
    RectTransform& rect = RectOf(image.Object());
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(Vec2(STAR_SIDE));
    rect.SetAnchoredPosition(centre);
    const float angle = 6.2831853f * (static_cast<float>(star) + 0.5f) / STARS;
    const Vec2 away = Vec2(std::cos(angle) * 1.4f, std::sin(angle)) * STAR_REACH;
    GameObject& object = image.Object();
    auto& spent = object.AddComponent<DestroyableObject>();
    Tweens::Number(object, 0, 1, STAR_SECONDS,
                   [&rect, &image, away, centre](float k) {
                     rect.SetAnchoredPosition(centre + away * k);
                     image.SetColor(Color::White.WithAlpha(1 - k * k));
                   })
        .Delay(animTime * 0.5)
        .Ease(Ease::OutCubic)
        .OnComplete({spent, &DestroyableObject::DestroyMe});
  }
}

void UIBiomeIntro::OnDayNightChange() {
  const Biome* here = BiomeController::CurrentBiome();
  if (!here || !here->biomeLocation || !here->biomeLocation->isDayNightEnabled || !BiomeController::IsAlive()) return;
  ShowName();
  const TimeOfDay now = BiomeController::Instance()->CurrentTimeOfDay();
  const auto found = std::ranges::find(twilightData, now, &TwilightData::timeOfDay);
  if (found != twilightData.end()) ShowSubtitle(found->subtitleKey, found->iconSprite);
  TweenIn();
  RestartTweenOut();
}

void UIBiomeIntro::SetupCustomMessage(const std::string& keyTerm, const std::string& sprite) {
  ShowSubtitle(keyTerm, sprite);
  TweenIn();
  RestartTweenOut();
}

void UIBiomeIntro::ShowSubtitle(const std::string& term, const std::string& sprite) {
  if (subtitleText) kit::Words(term).ShowOn(*subtitleText);
  SetDayNightEnabled(true);
  if (sprite.empty()) return;
  for (const Ref<Image>& image : subtitleImages) {
    if (image) image->SetSprite(kit::PictureOf(sprite));
  }
}

void UIBiomeIntro::SetDayNightEnabled(bool enabled) {
  if (!subtitleCanvasGroup) return;
  subtitleCanvasGroup->SetAlpha(enabled ? 1.0f : 0.0f);
  // Hidden, it takes no room in the banner either.
  subtitleCanvasGroup->Object().SetActive(enabled);
}

void UIBiomeIntro::Place(float y) {
  if (!targetTransform) return;
  const bool landscape = Input::IsLandscape();
  // In landscape the menus take the left of the screen, so the banner keeps to the middle of the wall beside them.
  // There the wall is short and wide: the banner takes its width, less a margin each side, so that its words run on
  // one line and it needs less of the wall's height.
  const float x = landscape ? Theme::LandscapeMenuShare + (1 - Theme::LandscapeMenuShare) / 2 : 0.5f;
  const float wall = RectOf(Object()).Size().x * (landscape ? 1 - Theme::LandscapeMenuShare : 1);
  const float width = landscape ? std::max(BANNER_WIDTH, wall - 2 * Theme::Margin) : BANNER_WIDTH;
  if (targetTransform->SizeDelta().x != width) {
    targetTransform->SetSizeDelta({width, targetTransform->SizeDelta().y});
    if (backdrop) backdrop->SetUvRect({0, 0, (width - 2 * BACKDROP_INSET) / BACKDROP_TILE_SPAN, 1});
  }
  const float drop = DropIntoFreeRoom(y);
  targetTransform->SetAnchors({x, HANG_AT}, {x, HANG_AT});
  targetTransform->SetAnchoredPosition({0, y - drop});
  if (timerParent) {
    RectOf(*timerParent).SetAnchors({x, HANG_AT}, {x, HANG_AT});
    RectOf(*timerParent).SetAnchoredPosition({0, 2 * animDist - drop});
  }
}

float UIBiomeIntro::DropIntoFreeRoom(float y) const {
  // The banner keeps to the open wall between the quest tracker hanging from the top and the block's name over the
  // ability bar at the foot: it would hide the tracker's skip buttons, and the bar's slots, drawn over it, would hide
  // its words. Where the room is too short for it, the bar wins: the banner then lies over the tracker's foot.
  const float height = RectOf(const_cast<GameObject&>(Object())).Size().y;
  const float hang = height * (1 - HANG_AT) - y;
  // Both canvases are scaled alike, so their units match; the countdown, when there is one, stands above the banner.
  const bool counting = timerParent && timerParent->ActiveSelf();
  const float top = hang - (counting ? 2 * animDist + Theme::IconSize * 0.5f : 0);
  const float bottom = hang + targetTransform->Size().y;
  float ceiling = 0;
  const UIChestDiscover* tracker = UIChestDiscover::GetInstance(true);
  if (!tracker) tracker = UIChestDiscover::GetInstance(false);
  if (tracker && tracker->backgroundTransform && tracker->backgroundTransform->ActiveInHierarchy()) {
    const RectTransform& panel = RectOf(*tracker->backgroundTransform);
    ceiling = -panel.AnchoredPosition().y + panel.Size().y + Theme::Gap;
  }
  const float floor = height - UIBlockName::Top(Input::IsLandscape()) - Theme::Gap / 2;
  const float drop = std::max(0.0f, ceiling - top);
  return std::min(drop, floor - bottom);
}

void UIBiomeIntro::TweenIn() {
  Tweens::Cancel(moving);
  Tweens::Cancel(fading);
  Place(animDist);
  moving = Tweens::Number(*this, animDist, -animDist, animTime, [this](float y) { Place(y); }).Ease(Ease::OutExpo);
  if (rootCanvasGroup) {
    CanvasGroup& group = *rootCanvasGroup;
    fading = Tweens::Number(*this, group.Alpha(), 1, animTime * 0.25, [&group](float a) { group.SetAlpha(a); });
  }
}

void UIBiomeIntro::TweenOut() {
  waitTweenOut = -1;
  Tweens::Cancel(moving);
  Tweens::Cancel(fading);
  const float from = targetTransform ? targetTransform->AnchoredPosition().y : -animDist;
  moving = Tweens::Number(*this, from, animDist, animTime, [this](float y) { Place(y); })
               .Ease(Ease::OutExpo)
               .OnComplete({this, [this] { SetDayNightEnabled(false); }});
  if (rootCanvasGroup) {
    CanvasGroup& group = *rootCanvasGroup;
    fading = Tweens::Number(*this, group.Alpha(), 0, animTime * 0.25, [&group](float a) { group.SetAlpha(a); });
  }
}

void UIBiomeIntro::RestartTweenOut() {
  Tweens::Cancel(waitTweenOut);
  waitTweenOut = Tweens::Call(*this, animTime + stallTime, {this, &UIBiomeIntro::TweenOut});
}
