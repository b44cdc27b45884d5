#include "tutorials/FTETutorial_7.h"

#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ui/UIChestStoreTab.h"
#include "chests_bosses/chests/ui/UIChestWidget.h"
#include "economy/offers/ui/UISpecialofferUpsell.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Label.h"
#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "tutorials/TutorialController.h"
#include "tutorials/UIFTEFinger.h"
#include "ui/UIScreenManager.h"

void FTETutorial_7::Start() {
  TutorialOverlay::Start();
  ChestController::Instance()->OnChestOpenEvent += {this, &FTETutorial_7::OpenedFreeChest};
  UIScreen* menu = UIScreenManager::Instance()->GetActiveScreen();
  if (!menu || menu->ScreenName() != "ChestScreen") return;
  UIChestStoreTab* tab = menu->Object().GetComponentInChildren<UIChestStoreTab>(true);
  OnOpenChestMenu(tab && tab->freeChestWidget ? &tab->freeChestWidget->Object() : nullptr);
  state = TutState::ChestOpening;
  GiveADayOfChestTime();
}

void FTETutorial_7::GiveADayOfChestTime() {
  if (ChestController::IsAlive()) ChestController::Instance()->UpdateTimersFromResume(Clock::UnbiasedUtc() - DAY);
}

void FTETutorial_7::Update() {
  switch (state) {
    case TutState::Init:
      if (LeaveIfComplete()) return;
      if (TutorialController::TopBiomeOrder() > 0) {
        CompleteTutorial();
        return;
      }
      ChestController::Instance()->ResetFreeChestTimer();
      [[fallthrough]];
    case TutState::Wait:
      SlideInAt("chests");
      state = TutState::ChestOpening;
      GiveADayOfChestTime();
      break;
    default:
      break;
  }
  HideBehindMenus(Text.Get());
  // The finger follows the bar button while the chest menu is shut.
  if (!isChestUIOpened && state == TutState::ChestOpening && finger->Object().ActiveSelf()) {
    if (GameObject* chests = Target("chests")) finger->PointAt(*chests);
  }
}

void FTETutorial_7::OnOpenChestMenu(GameObject* freeChestButton) {
  isChestUIOpened = true;
  // Once the free chest is open the finger has moved on to the runic counter, which the words now speak of: the
  // chest menu opened again leaves it there.
  if (state == TutState::ChestOpened) return;
  if (!TutorialController::IsTutorialEnabled(Definition()) || !freeChestButton) return;
  finger->ActivateAt(*freeChestButton, FingerAnimation::SlideInFromBelow);
  LogFteStep("OpenChestMenu");
}

void FTETutorial_7::OnCloseChestMenu() {
  isChestUIOpened = false;
  if (TutorialController::IsTutorialEnabled(Definition()) && state != TutState::ChestOpened) SlideInAt("chests");
}

void FTETutorial_7::OpenedFreeChest() {
  if (state != TutState::ChestOpening) return;
  state = TutState::ChestOpened;
  // The chest is open: the words move on with the finger to the runic counter.
  if (Label* words = Text ? Text->Object().GetComponentInChildren<Label>() : nullptr) {
    words->SetTerm(Term("runicCounter"));
  }
  SlideInAt("runic");
  finger->SetupClickBlocker({this, &FTETutorial_7::ScreenClick});
  timeStarted = Clock::RealTime();
  LogFteStep("FreeChestOpened");
}

void FTETutorial_7::ScreenClick() {
  if (Clock::RealTime() - timeStarted <= 0.5) return;
  finger->Hide();
  UIScreenManager::Instance()->Show("UIStoreScreen");
  // Only an offer the player can take comes up: where nothing is sold the store's own note says so.
  UISpecialofferUpsell::ShowOffer();
  LogFteStep("SpecialOfferShown");
  CompleteTutorial();
}
