/*
 * Sends a player with no furnace crafts on record to the bag; one with a craft completes at once.
 * When the pointing step has ended, the lesson turns the open window to the furnace tab and
 * completes.
 */
#include "tutorials/FTETutorial_12.h"

#include "game/RecordsController.h"
#include "tutorials/UIFTEFinger.h"
#include "ui/UITabbedWindow.h"

void FTETutorial_12::Update() {
  switch (state) {
    case TutState::Init:
      if (LeaveIfComplete()) return;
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
      PointAfterTheFrame("bag");
      break;
    case TutState::WaitForMenu:
      if (!StepEnded()) break;
      // With no tabbed window open, the lesson completes all the same.
      if (UITabbedWindow* window = ActiveTabbedWindow()) window->ShowTabIndex(FurnaceTab);
      finger->QuickFadeFinger();
      state = TutState::Wait;
      CompleteTutorial();
      break;
    default:
      break;
  }
}
