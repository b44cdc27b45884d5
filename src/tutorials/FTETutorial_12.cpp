#include "tutorials/FTETutorial_12.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "game/RecordsController.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "tutorials/TutorialParts.h"
#include "tutorials/UIFTEFinger.h"
#include "tutorials/UITutorialManager.h"
#include "ui/UIScreenManager.h"
#include "ui/UITabbedWindow.h"

namespace {

const TutorialEntity* Definition() {
  const TutorialManagerData* data = TutorialManagerData::Instance();
  return data ? data->FTE12_furancePointer.Get() : nullptr;
}

}  // namespace

bool FTETutorial_12::CreateTutorial(bool force) {
  return UITutorialManager::IsAlive() && UITutorialManager::Instance()->ShowTutorial(TemplateName, force, false);
}

Routine FTETutorial_12::PointAfterTheFrame(std::string button) {
  // The bar has its final layout only once the frame is drawn.
  co_await Wait::EndOfFrame();
  if (GameObject* target = FindOnScreen(button)) finger->ActivateAt(*target, FingerAnimation::SlideInFromBelow);
}

void FTETutorial_12::Update() {
  switch (state) {
    case TutState::Init:
      if (!TutorialController::IsTutorialEnabled(Definition())) {
        KillTutorial();
        return;
      }
      if (RecordsController::GetIntRecord(Record::FurnaceCrafts) < 1) {
        state = TutState::PointAtBackpack;
      } else {
        state = TutState::Wait;
        CompleteTutorial();
      }
      break;
    case TutState::PointAtBackpack:
      state = TutState::WaitForMenu;
      AlphaTweenCanvas(Text.Get(), 1, 0.5);
      StartRoutine(PointAfterTheFrame(InventoryButton));
      break;
    case TutState::WaitForMenu:
      if (UIScreenManager::Instance()->GetActiveScreenName() != "InventoryMenu") break;
      if (UITabbedWindow* window = ActiveTabbedWindow()) window->ShowTabIndex(FurnaceTab);
      finger->QuickFadeFinger();
      state = TutState::Wait;
      CompleteTutorial();
      break;
    default:
      break;
  }
}

void FTETutorial_12::CompleteTutorial() {
  TutorialController::MarkTutorialComplete(Definition());
  if (Tutorials()) CreateAfterDelay(Tutorials()->FTE4_questchest.Get(), 5);
  KillTutorial();
}

void FTETutorial_12::Build(GameObject& object) {
  GameObject& root = TutorialParts::Root(object);
  auto& tutorial = root.AddComponent<FTETutorial_12>();
  tutorial.parent = RectOf(root);
  GameObject& column = TutorialParts::MessageColumn(root);
  tutorial.Text = TutorialParts::Message(column, "Text", "TUTORIAL/FTE12_FURNACE", true);
  tutorial.finger = UIFTEFinger::Build(root);
}
