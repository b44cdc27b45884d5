/*
 * Puts up and takes down a dimmed cover with a turning hourglass, using the screen manager's
 * active screen as the only record of whether it is up. Raise and Lower are not counted: after
 * several calls to Raise, one Lower removes the cover.
 */
#include "ui/popups/UILoadingTakeover.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Theme.h"

namespace {

/// Degrees a second that the spinner turns.
constexpr float SPIN_SPEED = 180;

void BuildLoadingTakeover(GameObject& root) {
  auto& cover = root.AddComponent<UILoadingTakeover>();
  cover.isModal = true;
  cover.canvasLayer = UIScreenManager::ScreenLayer::Overlayer;
  // The dimmed cover takes every tap, so nothing beneath it reacts.
  Theme::Paint(root.AddComponent<Image>(), Theme::Rounded(), Theme::Of(Tone::Ink).WithAlpha(0.85f));
  RectOf(root).Fill(-Theme::Corner);
  // Update finds this part by its name, so the two must change together.
  GameObject& spinner = kit::MakePart(root, "Spinner");
  RectOf(spinner).Place(Vec2(0.5f), Vec2(Theme::IconSize * 1.5f));
  Image& hourglass = kit::MakePicture(spinner, "ui/hourglass");
  RectOf(hourglass.Object()).Fill();
  hourglass.SetRaycastTarget(false);
}

}  // namespace

void UILoadingTakeover::Raise() {
  auto manager = UIScreenManager::Instance();
  if (manager->GetActiveScreen<UILoadingTakeover>()) return;
  manager->Show<UILoadingTakeover>();
}

void UILoadingTakeover::Lower() {
  // Checked first so that Instance() isn't asked for once the manager is gone.
  if (!UIScreenManager::IsAlive()) return;
  if (auto* cover = UIScreenManager::Instance()->GetActiveScreen<UILoadingTakeover>()) cover->Remove();
}

void UILoadingTakeover::Update() {
  if (GameObject* spinner = Object().Find("Spinner")) {
    // Unscaled time keeps the spinner turning while game time is slowed or stopped. At 180 degrees
    // a second, a frame of 0.1 seconds turns it by 18.
    spinner->GetTransform().Rotate(Vec3(0, 0, -SPIN_SPEED * static_cast<float>(Time::UnscaledDeltaTime())));
  }
}

void UILoadingTakeover::RegisterTemplate() {
  Resources::RegisterTemplate(UIScreenManager::PREFAB_LOCATION + "UILoadingTakeover", BuildLoadingTakeover);
}
