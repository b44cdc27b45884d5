#include "ui/legacy/UIMainCanvas.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/scene/GameObject.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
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

UIMainCanvas& UIMainCanvas::Build() {
  GameObject& root = kit::MakeCanvas("MainCanvas", BackgroundOrder);
  auto& main = root.AddComponent<UIMainCanvas>();
  main.backgroundFadeGUI = BuildFade(root, "BackgroundFade", BackgroundOrder);
  main.foregroundFadeGUI = BuildFade(root, "ForegroundFade", ForegroundOrder);
  return main;
}
