#include "tutorials/FTETutorial_7.h"

#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ui/UIChestStoreTab.h"
#include "chests_bosses/chests/ui/UIChestWidget.h"
#include "economy/offers/ui/UISpecialofferUpsell.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "tutorials/TutorialParts.h"
#include "tutorials/UIFTEFinger.h"
#include "tutorials/UITutorialManager.h"
#include "ui/UIScreenManager.h"

namespace {

const TutorialEntity* Definition() {
  const TutorialManagerData* data = TutorialManagerData::Instance();
  return data ? data->FTE7_cheststore.Get() : nullptr;
}

}  // namespace

bool FTETutorial_7::CreateTutorial(bool force) {
  return UITutorialManager::IsAlive() && UITutorialManager::Instance()->ShowTutorial(TemplateName, force, false);
}

void FTETutorial_7::Start() {
  ChestController& chests = *ChestController::Instance();
  chests.OnChestOpenEvent -= {this, &FTETutorial_7::OpenedFreeChest};
  chests.OnChestOpenEvent += {this, &FTETutorial_7::OpenedFreeChest};
  UIScreen* menu = UIScreenManager::Instance()->GetActiveScreen();
  if (!menu || menu->ScreenName() != "ChestScreen") return;
  UIChestStoreTab* tab = menu->Object().GetComponentInChildren<UIChestStoreTab>(true);
  OnOpenChestMenu(tab && tab->freeChestWidget ? &tab->freeChestWidget->Object() : nullptr);
  state = TutState::ChestOpening;
  GiveADayOfChestTime();
}

void FTETutorial_7::OnDestroy() {
  if (ChestController::IsAlive())
    ChestController::Instance()->OnChestOpenEvent -= {this, &FTETutorial_7::OpenedFreeChest};
}

void FTETutorial_7::GiveADayOfChestTime() {
  if (ChestController::IsAlive()) ChestController::Instance()->UpdateTimersFromResume(Clock::UnbiasedUtc() - DAY);
}

void FTETutorial_7::PointAtChestButton() {
  if (GameObject* chests = FindOnScreen(ChestButton)) finger->ActivateAt(*chests, FingerAnimation::SlideInFromBelow);
}

void FTETutorial_7::Update() {
  switch (state) {
    case TutState::Init:
      if (!TutorialController::IsTutorialEnabled(Definition())) {
        state = TutState::Wait;
        KillTutorial();
        return;
      }
      if (TutorialController::TopBiomeOrder() > 0) {
        CompleteTutorial();
        return;
      }
      ChestController::Instance()->ResetFreeChestTimer();
      [[fallthrough]];
    case TutState::Wait:
      PointAtChestButton();
      state = TutState::ChestOpening;
      GiveADayOfChestTime();
      break;
    default:
      break;
  }
  HideBehindMenus(Text.Get());
  // The finger follows the bar button while the chest menu is shut.
  if (!isChestUIOpened && state == TutState::ChestOpening && finger->Object().ActiveSelf()) {
    if (GameObject* chests = FindOnScreen(ChestButton)) finger->PointAt(*chests);
  }
}

void FTETutorial_7::OnOpenChestMenu(GameObject* freeChestButton) {
  isChestUIOpened = true;
  if (!TutorialController::IsTutorialEnabled(Definition()) || !freeChestButton) return;
  finger->ActivateAt(*freeChestButton, FingerAnimation::SlideInFromBelow);
  LogFteStep("OpenChestMenu");
}

void FTETutorial_7::OnCloseChestMenu() {
  isChestUIOpened = false;
  if (TutorialController::IsTutorialEnabled(Definition()) && state != TutState::ChestOpened) PointAtChestButton();
}

void FTETutorial_7::OpenedFreeChest() {
  if (state != TutState::ChestOpening) return;
  state = TutState::ChestOpened;
  if (GameObject* runic = FindOnScreen(RunicButton)) finger->ActivateAt(*runic, FingerAnimation::SlideInFromBelow);
  finger->SetupClickBlocker({this, &FTETutorial_7::ScreenClick});
  timeStarted = Clock::RealTime();
  LogFteStep("FreeChestOpened");
}

void FTETutorial_7::ScreenClick() {
  if (Clock::RealTime() - timeStarted <= 0.5) return;
  finger->Hide();
  UIScreenManager::Instance()->Show("UIStoreScreen");
  UISpecialofferUpsell::ShowOffer();
  LogFteStep("SpecialOfferShown");
  CompleteTutorial();
}

void FTETutorial_7::CompleteTutorial() {
  TutorialController::MarkTutorialComplete(Definition());
  // Unforced: a tutorial on screen by then keeps its place, and the skill tutorial waits for the next start.
  AfterDelayOutlivingTutorial(Callback<>::Unowned([] {
                                if (UITutorialManager::IsAlive())
                                  UITutorialManager::Instance()->ShowTutorial("FTETutorial_3", false, false);
                              }),
                              15);
  KillTutorial();
}

void FTETutorial_7::Build(GameObject& object) {
  GameObject& root = TutorialParts::Root(object);
  auto& tutorial = root.AddComponent<FTETutorial_7>();
  tutorial.parent = RectOf(root);
  GameObject& column = TutorialParts::MessageColumn(root);
  tutorial.Text = TutorialParts::Message(column, "Text", "TUTORIAL/FTE7_FREE_CHEST", true);
  tutorial.finger = UIFTEFinger::Build(root);
}
