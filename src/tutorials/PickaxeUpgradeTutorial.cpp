/*
 * Teaches a pickaxe upgrade in two clicks. Update runs its steps once, placing the finger on the
 * bag, and a second later the first click is accepted. That click opens the inventory at the
 * pickaxe tab with an upgradable pickaxe in hand; after another second PointAtUpgrade moves the
 * finger, and the second click presses the button and completes. In between the state is Wait, in
 * which ScreenClick ignores clicks.
 */
#include "tutorials/PickaxeUpgradeTutorial.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/scene/GameObject.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePowerController.h"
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

// Pickaxes that picks could level are passed over, as are custom ones. With sort orders 3, 7 and 5
// upgradable and 7 payable in picks, the one at 5 is returned; on a tie the first found stays.
PickaxeData* PickaxeUpgradeTutorial::UpgradableForBlocks() {
  PickaxeData* best = nullptr;
  for (PickaxeData* pickaxe : PickaxeController::GetAllPickaxeDatas()) {
    if (!pickaxe || pickaxe->isCustomPickaxe || !PickaxeController::IsUpgradableNow(*pickaxe) ||
        PickaxeController::CanUpgradeWithPicks(*pickaxe)) {
      continue;
    }
    if (!best || pickaxe->sortOrderIndex > best->sortOrderIndex) best = pickaxe;
  }
  return best;
}

void PickaxeUpgradeTutorial::ShowAnUpgradablePickaxe() {
  const PickaxeData* active = PickaxeController::ActivePickaxe();
  // The pickaxe in hand stays when it already meets the test that UpgradableForBlocks applies to
  // the others.
  if (active && PickaxeController::IsUpgradableNow(*active) && !PickaxeController::CanUpgradeWithPicks(*active)) return;
  // The pickaxe in hand after the prestige may wait for a later prestige to level: the tab then shows no upgrade, so
  // the strongest one that a block price levels now is taken in hand instead.
  if (PickaxePowerController::IsActive()) return;
  if (PickaxeData* upgradable = UpgradableForBlocks())
    PickaxeGO_Controller::setActivePickaxe(*upgradable, true, false, true);
}

void PickaxeUpgradeTutorial::PointAtUpgrade() {
  GameObject* upgrade = Target("pickaxeUpgrade");
  auto* price = upgrade ? upgrade->GetComponent<kit::PriceButton>() : nullptr;
  pickUpgradeButton = price ? Ref<Button>(price->GetButton()) : Ref<Button>();
  if (upgrade && finger) finger->ActivateAt(*upgrade, FingerAnimation::Tap);
  AlphaTweenCanvas(ActionFinger.Get(), 1, 0.5, actionFingerTween);
  // The step moves on even when no upgrade button was found: the next click then presses nothing
  // but still completes, so the player is not held here.
  state = TutState::UpgradePick;
}

void PickaxeUpgradeTutorial::ScreenClick() {
  switch (state) {
    case TutState::OpenMenu:
      state = TutState::Wait;
      AlphaTweenCanvas(ActionFinger.Get(), 0, 0.5, actionFingerTween);
      UIScreenManager::Instance()->Show("InventoryMenu");
      // The pickaxe is changed before the tab is shown and well before PointAtUpgrade looks up the
      // upgrade button.
      ShowAnUpgradablePickaxe();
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
