#include "ui/legacy/UIMainCanvas.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/FadeGUI.h"

namespace {

FadeGUI& BuildFade(GameObject& parent, const std::string& name, int order) {
  GameObject& object = kit::MakePart(parent, name);
  RectOf(object).Fill();
  auto& canvas = object.AddComponent<Canvas>();
  canvas.SetOverrideSorting(true);
  canvas.SetSortingOrder(order);
  auto& fade = object.AddComponent<FadeGUI>();
  fade.cGroup = object.AddComponent<CanvasGroup>();
  fade.cGroup->SetAlpha(0);
  // A flash is only seen; taps go on to what lies under it.
  fade.cGroup->SetBlocksRaycasts(false);
  fade.cGroup->SetInteractable(false);
  fade.FadeImage = object.AddComponent<Image>();
  fade.FadeImage->SetColor(Color::Black);
  fade.FadeImage->SetRaycastTarget(false);
  return fade;
}

}  // namespace

void UIMainCanvas::Awake() {
  if (s_instance && s_instance.Get() != this) {
    Destroy(Object());
    return;
  }
  s_instance = *this;
}

void UIMainCanvas::LateUpdate() {
  if (!menuShareGround) return;
  const bool sideways = Input::IsLandscape();
  if (menuShareGround->Enabled() != sideways) menuShareGround->SetEnabled(sideways);
}

UIMainCanvas& UIMainCanvas::Build() {
  GameObject& root = kit::MakeCanvas("MainCanvas", BackgroundOrder);
  auto& main = root.AddComponent<UIMainCanvas>();
  // Drawn before the fades, so that the one behind the screens still darkens it.
  GameObject& ground = kit::MakePart(root, "MenuShareGround");
  RectOf(ground).SetAnchors(Vec2(0), Vec2(Theme::LandscapeMenuShare, 1));
  RectOf(ground).SetOffsetMin(Vec2(0));
  RectOf(ground).SetOffsetMax(Vec2(0));
  Image& image = ground.AddComponent<Image>();
  image.SetColor(Theme::Of(Tone::Ink));
  image.SetRaycastTarget(false);
  image.SetEnabled(Input::IsLandscape());
  main.menuShareGround = image;
  main.backgroundFadeGUI = BuildFade(root, "BackgroundFade", BackgroundOrder);
  main.foregroundFadeGUI = BuildFade(root, "ForegroundFade", ForegroundOrder);
  return main;
}
