/*
 * Builds the main canvas, with a ground panel for the sideways layout and two black fades, and
 * keeps the ground in step with the screen's orientation. `Build` creates the parts and stores
 * references to them, `Awake` claims the static instance, and `LateUpdate` shows or hides the
 * ground. `SayOnGround` is static and reaches the panel through that instance, doing nothing when
 * there is none.
 */
#include "ui/legacy/UIMainCanvas.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "foundation/Extensions.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/FadeGUI.h"

namespace {

// The nested canvas overrides its sorting, so each fade takes its own place among the canvases
// although both hang under the same parent. The image is black from the start but unseen while the
// group's alpha is 0.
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
  // A second instance removes its whole game object and returns before it can overwrite the
  // reference to the first.
  if (s_instance && s_instance.Get() != this) {
    Destroy(Object());
    return;
  }
  s_instance = *this;
}

void UIMainCanvas::LateUpdate() {
  // `Build` sets this reference only after adding the component, so it can be empty here.
  if (!menuShareGround) return;
  const bool sideways = Input::IsLandscape();
  // Both parts are compared first, so the setters run only when the orientation has changed. The
  // ground's image is merely disabled, which does not hide its child panel; that is why the panel
  // is switched separately.
  if (menuShareGround->Enabled() != sideways) menuShareGround->SetEnabled(sideways);
  if (groundPanel && groundPanel->ActiveSelf() != sideways) groundPanel->SetActive(sideways);
}

void UIMainCanvas::SayOnGround(std::string_view picture, const std::string& words) {
  UIMainCanvas* main = instance();
  if (!main || !main->groundPicture || !main->groundWords) return;
  // Picture and words are hidden independently, so either can stand alone. An empty picture name
  // is never looked up, while empty words are still written, which clears the former text.
  main->groundPicture->Object().SetActive(!picture.empty());
  if (!picture.empty()) kit::ShowPicture(*main->groundPicture, picture);
  kit::Literal(words).ShowOn(*main->groundWords);
  main->groundWords->Object().SetActive(!words.empty());
}

void UIMainCanvas::ClearGround() { SayOnGround({}, {}); }

UIMainCanvas& UIMainCanvas::Build() {
  GameObject& root = kit::MakeCanvas("MainCanvas", BackgroundOrder);
  auto& main = root.AddComponent<UIMainCanvas>();
  // Drawn before the fades, so that the one behind the screens still darkens it.
  GameObject& ground = kit::MakePart(root, "MenuShareGround");
  // The anchors cover the full height and the menus' share of the width from the left; with both
  // offsets at zero the edges lie exactly on them and follow a change of canvas size.
  RectOf(ground).SetAnchors(Vec2(0), Vec2(Theme::LandscapeMenuShare, 1));
  RectOf(ground).SetOffsetMin(Vec2(0));
  RectOf(ground).SetOffsetMax(Vec2(0));
  Image& image = ground.AddComponent<Image>();
  image.SetColor(Theme::Of(Tone::Ink));
  image.SetRaycastTarget(false);
  // Set here, as for the panel below, so that the ground is right from the start and not only
  // after the first `LateUpdate`.
  image.SetEnabled(Input::IsLandscape());
  main.menuShareGround = image;
  // A panel as the menus stand on, inside the share's edges, so that an empty share reads as part of the game.
  GameObject& panel = kit::MakePart(ground, "GroundPanel");
  RectOf(panel).Fill();
  RectTransformExtensions::SetLeftTopRightBottom(RectOf(panel), Theme::Inset, Theme::Inset, Theme::Inset, Theme::Inset);
  Image& face = panel.AddComponent<Image>();
  Theme::Paint(face, Theme::Rounded(), Theme::Of(Tone::Panel));
  face.SetRaycastTarget(false);
  auto column = kit::Column(panel);
  column.Pad(Theme::Inset);
  column.Space();
  main.groundPicture = column.Picture({}, Theme::IconSize * 2);
  main.groundWords = column.Title(kit::Literal(""), Tone::Runic);
  column.Space();
  // Both stay hidden until `SayOnGround` fills them, so the panel stands empty until then.
  main.groundPicture->Object().SetActive(false);
  main.groundWords->Object().SetActive(false);
  panel.SetActive(Input::IsLandscape());
  main.groundPanel = panel;
  main.backgroundFadeGUI = BuildFade(root, "BackgroundFade", BackgroundOrder);
  main.foregroundFadeGUI = BuildFade(root, "ForegroundFade", ForegroundOrder);
  return main;
}
