#include "ui/popups/UITextInfoModal.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "ui/GUIextensions.h"
#include "ui/behaviours/UIHiddenUnderScreens.h"
#include "ui/kit/FloatingWord.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Room.h"
#include "ui/kit/Theme.h"

namespace {

/// Where a toast stands when no height is asked for: clear of the header.
constexpr float DEFAULT_HEIGHT_SHARE = 0.8f;
/// The lowest height, as a share of the screen's, that words over the wall go down to for a place clear of the wall's
/// panels, and the step they go down by.
constexpr float LOWEST_CLEAR_SHARE = 0.25f, CLEAR_STEP_SHARE = 0.025f;
/// Between a toast's panel and its text.
constexpr int PAD_ACROSS = 22, PAD_ENDS = 12;

void BuildToast(GameObject& root, bool centreInLandscape) {
  auto& toast = root.AddComponent<UITextInfoModal>();
  // Like the HUD, it stays out of the active list, so it never holds the modal queue or the back key.
  toast.isHud = true;
  toast.ignoreUIScreenManagerScreenStack = true;
  toast.canvasLayer = UIScreenManager::ScreenLayer::Overlayer;
  RectTransform& rect = RectOf(root);
  rect.SetPivot(Vec2(0.5f));
  auto& background = root.AddComponent<Image>();
  Theme::Paint(background, Theme::Rounded(), Theme::Of(Tone::Ink).WithAlpha(0.92f));
  background.SetRaycastTarget(false);
  auto& row = root.AddComponent<HorizontalLayoutGroup>();
  row.SetPadding({.left = PAD_ACROSS, .right = PAD_ACROSS, .top = PAD_ENDS, .bottom = PAD_ENDS});
  root.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::Fit::PreferredSize,
                                                ContentSizeFitter::Fit::PreferredSize);
  Label& text = kit::MakeLabel(root, "InfoText", kit::Literal(""), Theme::OnWorld(TextRole::Body, Tone::Text));
  auto& group = root.AddComponent<CanvasGroup>();
  group.SetBlocksRaycasts(false);
  toast.Wire(group, background, text, centreInLandscape);
}

}  // namespace

void UITextInfoModal::Wire(CanvasGroup& fullModal, Image& background, Label& infoText, bool centre) {
  FullModal = fullModal;
  // It holds for a moment and goes.
  kit::FloatingWord::On(fullModal).passing = true;
  BackgroundImg = background;
  InfoText = infoText;
  centreInLandscape = centre;
  FullModal->SetAlpha(0);
  fade = 0;
  defaultBackgroundColor = BackgroundImg->GetColor();
}

UITextInfoModal* UITextInfoModal::CreateModal(const std::string& message, bool withBackground,
                                              const std::string& screenToUse) {
  return CreateModal(message, std::nullopt, withBackground, screenToUse);
}

UITextInfoModal* UITextInfoModal::CreateModal(const std::string& message, std::optional<float> yLoc,
                                              bool withBackground, const std::string& screenToUse) {
  auto* toast = UIScreenManager::Instance()->Show<UITextInfoModal>(screenToUse);
  if (toast) toast->Initalize(message, withBackground, yLoc);
  return toast;
}

void UITextInfoModal::Initalize(const std::string& message, bool background, std::optional<float> yLoc) {
  StopAllRoutines();
  if (!FullModal) return;
  // On its panel it is a short note; without, it is a word of cheer over the wall, in the look of the tutorials' own.
  BackgroundImg->SetColor(background ? defaultBackgroundColor : Theme::MessageBackdrop());
  InfoText->SetStyle(background ? Theme::OnWorld(TextRole::Body, Tone::Text) : Theme::Message(true));
  if (auto* row = Object().GetComponent<HorizontalLayoutGroup>()) {
    const int across = background ? PAD_ACROSS : Theme::MessagePadding;
    const int ends = background ? PAD_ENDS : Theme::MessagePadding;
    row->SetPadding({.left = across, .right = across, .top = ends, .bottom = ends});
  }
  InfoText->SetText(message);
  // Placed by its anchor, as shares of the screen, so it stands right however far the layout has got.
  const float height = std::clamp(yLoc.value_or(DEFAULT_HEIGHT_SHARE), 0.0f, 1.0f);
  float across = 0.5f;
  // In landscape the menus take the left of the screen, so a toast sits over the middle of the wall beside them.
  if (GUIextensions::IsLandscape() && !centreInLandscape) across = (1 + Theme::LandscapeMenuShare) / 2;
  RectTransform& rect = RectOf(Object());
  rect.SetAnchors(Vec2(across, height), Vec2(across, height));
  rect.SetAnchoredPosition(Vec2(0));
  hideUnderScreens = false;
  // Words over the wall at no height of their own take the first height from there down that covers no panel of the
  // wall, once they are laid out and about to show.
  standClear = !background && !yLoc;
  // Words over the wall wait for others passing there to go, so that two never read at once; a note on its panel
  // shows now.
  if (!background && kit::FloatingWord::AnyPassingBut(&FullModal->Object())) {
    Tweens::Cancel(fadeTween);
    fade = 0;
    StartRoutine(ShowWhenClear(kit::FloatingWord::LongestWait));
    return;
  }
  FadeTo(1, FADE_SECONDS);
  StartRoutine(DelayedDismiss(HOLD_SECONDS));
}

Routine UITextInfoModal::ShowWhenClear(double longestWait) {
  const double giveUpAt = Time::RealTime() + longestWait;
  while (Time::RealTime() < giveUpAt && FullModal && kit::FloatingWord::AnyPassingBut(&FullModal->Object()))
    co_await Wait::NextFrame{};
  FadeTo(1, FADE_SECONDS);
  StartRoutine(DelayedDismiss(HOLD_SECONDS));
}

void UITextInfoModal::FadeTo(float alpha, double seconds) {
  Tweens::Cancel(fadeTween);
  fadeTween = Tweens::Number(*this, fade, alpha, seconds, [this](float value) { fade = value; });
}

void UITextInfoModal::StandClear() {
  standClear = false;
  RectTransform& rect = RectOf(Object());
  const Rect placed = kit::ScreenRectOf(rect);
  if (placed.width < 1 || placed.height < 1) return;
  const float screen = Canvases::ScreenSize().y;
  const std::vector<Rect> panels = kit::PanelsInSight();
  const Vec2 anchor = rect.AnchorMin();
  for (float height = anchor.y; height >= LOWEST_CLEAR_SHARE; height -= CLEAR_STEP_SHARE) {
    Rect there = placed;
    there.y += (height - anchor.y) * screen;
    const bool covers =
        std::ranges::any_of(panels, [&there](const Rect& panel) { return !panel.Intersection(there).IsEmpty(); });
    if (covers) continue;
    rect.SetAnchors(Vec2(anchor.x, height), Vec2(anchor.x, height));
    return;
  }
}

void UITextInfoModal::LateUpdate() {
  if (!FullModal) return;
  if (standClear && fade > 0) StandClear();
  const bool hidden = hideUnderScreens && UIHiddenUnderScreens::IsCovered(Object());
  FullModal->SetAlpha(hidden ? 0.0f : fade);
}

Routine UITextInfoModal::DelayedDismiss(double delay) {
  co_await Wait::Seconds(delay);
  FadeTo(0, FADE_SECONDS);
  co_await Wait::Seconds(REMOVE_AFTER_SECONDS);
  RemoveSelf();
}

void UITextInfoModal::RegisterTemplates() {
  const std::string& folder = UIScreenManager::PREFAB_LOCATION;
  Resources::RegisterTemplate(folder + DefaultScreen, [](GameObject& root) { BuildToast(root, false); });
  Resources::RegisterTemplate(folder + LandscapeCenterScreen, [](GameObject& root) { BuildToast(root, true); });
}
