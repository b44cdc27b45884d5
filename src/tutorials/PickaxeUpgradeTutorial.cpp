#include "tutorials/PickaxeUpgradeTutorial.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "tutorials/TutorialParts.h"
#include "tutorials/UIFTEFinger.h"
#include "tutorials/UITutorialManager.h"
#include "ui/UIScreenManager.h"
#include "ui/UITabbedWindow.h"
#include "ui/kit/PriceButton.h"

namespace {

const TutorialEntity* Definition() {
  const TutorialManagerData* data = TutorialManagerData::Instance();
  return data ? data->PickaxeUpgrade.Get() : nullptr;
}

}  // namespace

bool PickaxeUpgradeTutorial::CreateTutorial(bool force) {
  return UITutorialManager::IsAlive() && UITutorialManager::Instance()->ShowTutorial(TemplateName, force, false);
}

void PickaxeUpgradeTutorial::Update() {
  if (state != TutState::Init) return;
  state = TutState::Wait;
  if (!TutorialController::IsTutorialEnabled(Definition())) {
    KillTutorial();
    return;
  }
  if (GameObject* bag = FindOnScreen(InventoryButton)) {
    finger->ActivateAt(*bag, FingerAnimation::Tap);
    finger->rootCG->SetAlpha(0);
  }
  AlphaTweenCanvas(ActionFinger.Get(), 1, 1, actionFingerTween);
  AdvanceStateAfterDelay(TutState::OpenMenu, 1);
}

void PickaxeUpgradeTutorial::PointAtUpgrade() {
  GameObject* upgrade = FindOnScreen("UpgradeBlocks");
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

void PickaxeUpgradeTutorial::CompleteTutorial() {
  TutorialController::MarkTutorialComplete(Definition());
  LogFteStep("PickaxeUpgrade");
  KillTutorial();
}

void PickaxeUpgradeTutorial::Build(GameObject& object) {
  GameObject& root = TutorialParts::Root(object);
  auto& tutorial = root.AddComponent<PickaxeUpgradeTutorial>();
  tutorial.ParentRect = RectOf(root);
  tutorial.rootCG = root.AddComponent<CanvasGroup>();
  tutorial.screenBlocker =
      TutorialParts::ClickArea(root, "ClickArea", {tutorial, &PickaxeUpgradeTutorial::ScreenClick}).Object();
  GameObject& column = TutorialParts::MessageColumn(root);
  CanvasGroup& text = TutorialParts::Message(column, "Text", "TUTORIAL/PICKAXE_UPGRADE", true);
  text.SetAlpha(1);
  UIFTEFinger& finger = UIFTEFinger::Build(root);
  tutorial.finger = finger;
  tutorial.ActionFinger = *finger.rootCG;
  tutorial.ActionFingerLoc = *finger.RootTransform;
}
