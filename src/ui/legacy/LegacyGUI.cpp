#include "ui/legacy/LegacyGUI.h"

#include "engine/canvas/Layout.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "foundation/ResourceManager.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Reward.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/legacy/GUI_imagePulse.h"
#include "ui/legacy/GUI_pointsHUD.h"
#include "ui/legacy/InventoryPop.h"
#include "ui/legacy/PopupViewController.h"
#include "ui/legacy/UIMainCanvas.h"
#include "ui/legacy/mainGUI.h"

namespace {

/// Where kill-feed lines stack, as a share of the canvas: at the left of the wall, under the middle.
constexpr float KILLFEED_Y = 0.36f;
constexpr float KILLFEED_X = 0.04f;

RectTransform& KillfeedRoot(GameObject& canvas, const char* name, float left) {
  GameObject& root = kit::MakePart(canvas, name);
  RectTransform& rect = RectOf(root);
  rect.SetAnchors(Vec2(left, KILLFEED_Y), Vec2(left, KILLFEED_Y));
  rect.SetPivot(Vec2(0, 1));
  rect.SetSizeDelta(Vec2(240, 300));
  auto& column = root.AddComponent<VerticalLayoutGroup>();
  column.SetSpacing(Theme::Gap / 2);
  column.SetChildAlignment(Alignment::UpperLeft);
  column.SetChildForceExpand(false, false);
  column.SetChildControlSize(false, false);
  return rect;
}

}  // namespace

namespace LegacyGUI {

void RegisterTemplates() {
  InventoryPop::RegisterTemplates();
  ChatBoxController::RegisterTemplates();
}

void Build() {
  GameObject& gui = kit::MakeCanvas("GUI", InventoryPop::CanvasOrder);
  // What comes in, and the words of it, stand under a popup that comes up after it.
  gui.AddComponent<kit::RewardLayer>().order = InventoryPop::CanvasOrder;
  gui.AddComponent<GUI_pointsHUD>();
  gui.AddComponent<mainGUI>();
  auto& pop = gui.AddComponent<InventoryPop>();
  pop.killfeedRoot = KillfeedRoot(gui, "KillfeedRoot", KILLFEED_X);
  pop.landscapeKillfeedRoot = KillfeedRoot(gui, "LandscapeKillfeedRoot", Theme::LandscapeMenuShare + KILLFEED_X);
  GUI_imagePulse::Build(gui);
  GameObject::Create("GUI_popup").AddComponent<PopupViewController>();
  UIMainCanvas::Build();
  ResourceManager::FindGUI();
}

}  // namespace LegacyGUI
