#include "tutorials/PickaxeUpgradeTutorial.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/scene/GameObject.h"
#include "tutorials/UIFTEFinger.h"
#include "ui/UIScreenManager.h"
#include "ui/UITabbedWindow.h"
#include "ui/kit/PriceButton.h"

void PickaxeUpgradeTutorial::Update() {
  if (state != TutState::Init) return;
  state = TutState::Wait;
  if (LeaveIfComplete()) return;
  if (GameObject* bag = Target("bag")) PlaceBuiltInFinger(*finger, *bag);
  AlphaTweenCanvas(ActionFinger.Get(), 1, 1, actionFingerTween);
  AdvanceStateAfterDelay(TutState::OpenMenu, 1);
}

void PickaxeUpgradeTutorial::PointAtUpgrade() {
  GameObject* upgrade = Target("pickaxeUpgrade");
  auto* price = upgrade ? upgrade->GetComponent<kit::PriceButton>() : nullptr;
  pickUpgradeButton = price ? Ref<Button>(price->GetButton()) : Ref<Button>();
  if (upgrade && finger) finger->ActivateAt(*upgrade, FingerAnimation::Tap);
  AlphaTweenCanvas(ActionFinger.Get(), 1, 0.5, actionFingerTween);
  state = TutState::UpgradePick;
}

void PickaxeUpgradeTutorial::ScreenClick() {
  switch (state) {
    case TutState::OpenMenu:
      state = TutState::Wait;
      AlphaTweenCanvas(ActionFinger.Get(), 0, 0.5, actionFingerTween);
      UIScreenManager::Instance()->Show("InventoryMenu");
      if (UITabbedWindow* window = ActiveTabbedWindow()) window->ShowTabIndex(PickaxeTab);
      ActionAfterDelay({this, &PickaxeUpgradeTutorial::PointAtUpgrade}, 1);
      break;
    case TutState::UpgradePick:
      state = TutState::Wait;
      AlphaTweenCanvas(ActionFinger.Get(), 0, 0.5, actionFingerTween);
      if (pickUpgradeButton) pickUpgradeButton->Press();
      CompleteTutorial();
      break;
    default:
      break;
  }
}
