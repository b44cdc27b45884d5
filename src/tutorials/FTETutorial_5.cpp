#include "tutorials/FTETutorial_5.h"

#include "abilities/Ability.h"
#include "abilities/AbilityController.h"
#include "abilities/AbilityEntity.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/AbilitySaveData.h"
#include "abilities/ui/UIAbilityButton.h"
#include "abilities/ui/UIAbilityButtonv3.h"
#include "abilities/ui/UIAbilityInfoPopup.h"
#include "abilities/ui/UIAbilityScreen.h"
#include "abilities/ui/UIAbilityTab.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "tutorials/TutorialController.h"
#include "tutorials/UIFTEFinger.h"
#include "ui/UIScreenManager.h"
#include "ui/UITabbedWindow.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Toast.h"

void FTETutorial_5::Update() {
  if (!fetched) {
    fetched = true;
    const AbilityManagerData* abilities = AbilityManagerData::Instance();
    if (abilities && AbilityController::IsAlive()) {
      if (Ability* drill = AbilityController::Instance()->GetAbilityForEntity(abilities->drillAbility.Get()))
        drillAbility = *drill;
    }
  }
  if (WaitForDrill()) return;
  Step();
}

bool FTETutorial_5::WaitForDrill() {
  if (drillAbility && drillAbility->IsUnlocked()) return false;
  m_checkForTutorial -= static_cast<float>(Time::DeltaTime());
  if (m_checkForTutorial > 0) return true;
  m_checkForTutorial = CHECK_TUT_DELAY;
  if (TutorialController::CheckAndCreateIncompleteTutBefore(Definition())) KillTutorial();
  return true;
}

void FTETutorial_5::Step() {
  switch (state) {
    case TutState::Init:
      state = TutState::Wait;
      if (LeaveIfComplete()) return;
      ClearHudMask();
      // A game closed after the drill went into a slot but before it was used goes on from the bar: the hero
      // menu would show it with no Equip button left to point at.
      if (DrillEquipped()) {
        SetBlocker(true);
        state = TutState::PointAtAbility;
        return;
      }
      state = TutState::FingerToMenu;
      break;
    case TutState::FingerToMenu:
      state = TutState::Wait;
      SlideInAt("hero");
      Say("TUTORIAL/FTE5_OPEN_HERO");
      AdvanceStateAfterDelay(TutState::OpenMenu, 1);
      ActionAfterDelay({this, [this] { SetBlocker(true); }}, 1);
      break;
    case TutState::WaitForAbilityInfo: {
      state = TutState::Wait;
      UIAbilityInfoPopup* popup = UIScreenManager::Instance()->GetActiveScreen<UIAbilityInfoPopup>();
      if (DrillEquipped()) {
        ToRootAndPointAtAbility();
        return;
      }
      if (!popup || !popup->equipButton) {
        CompleteTutorial();
        return;
      }
      infoPopup = *popup;
      fteFinger->ActivateAt(popup->equipButton->Object(), FingerAnimation::FadeIn);
      fteFinger->LiftAbovePopups(true);
      Say("TUTORIAL/FTE5_EQUIP");
      state = TutState::EquipButton;
      break;
    }
    case TutState::WaitForMenuClose:
      if (Input::WasPointerPressed()) menuTouched = true;
      if (StepEnded()) state = TutState::PointAtAbility;
      break;
    case TutState::PointAtAbility:
      PointAtAbility();
      break;
    case TutState::WaitForAbilityComplete:
      WaitForAbilityComplete();
      break;
    case TutState::WaitForStoreClose:
      if (hasSignaledForComplete) break;
      if (InLandscape()) {
        hasSignaledForComplete = true;
        ActionAfterDelay({this, &FTETutorial_5::CompleteTutorial}, 1.5);
      } else if (StepEnded()) {
        hasSignaledForComplete = true;
        CompleteTutorial();
      }
      break;
    default:
      break;
  }
}

void FTETutorial_5::Say(const kit::Words& words) {
  if (fteFinger) fteFinger->Say(words);
}

void FTETutorial_5::SetBlocker(bool on) {
  if (screenBlocker) screenBlocker->SetActive(on);
}

void FTETutorial_5::PointAtAbility() {
  state = TutState::Wait;
  UIAbilityScreen* bar = UIAbilityScreen::Instance();
  const AbilityEntity* drill = drillAbility ? &drillAbility->Entity() : nullptr;
  if (bar && drill && AbilityController::IsAlive()) {
    for (auto& [slotId, slot] : AbilityController::Instance()->abilitySaveData().abilitiesEquippedDictionary) {
      if (!FEntity::Same(slot.AbilityEntityEquipped(), drill)) continue;
      auto button = bar->abilityButtons.find(slotId);
      if (button == bar->abilityButtons.end() || !button->second) continue;
      drillButtonInScene = button->second;
      // The tap on the bar's drill goes through the blocker, which was lowered while the menu was the player's.
      SetBlocker(true);
      fteFinger->LiftAbovePopups(false);
      fteFinger->ActivateAt(button->second->Object(), FingerAnimation::SlideInFromBelow);
      Say("TUTORIAL/FTE5_USE");
      state = TutState::ClickAbility;
      return;
    }
  }
  CompleteTutorial();
}

bool FTETutorial_5::DrillEquipped() const {
  const AbilityEntity* drill = drillAbility ? &drillAbility->Entity() : nullptr;
  if (!drill || !AbilityController::IsAlive()) return false;
  for (auto& [slotId, slot] : AbilityController::Instance()->abilitySaveData().abilitiesEquippedDictionary) {
    if (FEntity::Same(slot.AbilityEntityEquipped(), drill)) return true;
  }
  return false;
}

void FTETutorial_5::WaitForAbilityComplete() {
  if (!drillAbility || drillAbility->CurrentAbilityState() != AbilityState::OnCoolDown) return;
  state = TutState::Wait;
  if (UIScreenManager::Instance()->GetActiveScreenName() == "StoreScreen") {
    state = TutState::OpenStore;
    SetBlocker(true);
    return;
  }
  SlideInAt("store");
  // The blocker keeps the wall's taps from the store button alone, so the step says where to go.
  Say("TUTORIAL/FTE5_OPEN_STORE");
  ActionAfterDelay({this,
                    [this] {
                      state = TutState::OpenStore;
                      SetBlocker(true);
                    }},
                   0.5);
}

bool FTETutorial_5::StillWhereEquipped() const {
  const UIScreenManager& screens = *UIScreenManager::Instance();
  if (screens.GetActiveScreenName() != "PlayerEquipMenu") return false;
  const UITabbedWindow* window = ActiveTabbedWindow();
  return window && window->LastIndex() == 0;
}

void FTETutorial_5::PointAtClose() {
  UIScreen* menu = UIScreenManager::Instance()->GetActiveScreenInStack("PlayerEquipMenu");
  const auto* frame = menu ? menu->Object().GetComponent<kit::Framed>() : nullptr;
  if (!frame || !fteFinger) {
    ToRootAndPointAtAbility();
    return;
  }
  // The finger says what the note said: one of them is enough.
  if (toTheWall && !toTheWall->IsDoomed()) Destroy(*toTheWall);
  fteFinger->LiftAbovePopups(false);
  fteFinger->ActivateAt(frame->CloseButton().Object(), FingerAnimation::SlideInFromBelow);
  Say("TUTORIAL/FTE5_TO_THE_WALL");
}

void FTETutorial_5::ToRootAndPointAtAbility() {
  UIScreenManager::Instance()->BackToRoot();
  state = TutState::PointAtAbility;
}

void FTETutorial_5::ScreenClick() {
  UIScreenManager& screens = *UIScreenManager::Instance();
  switch (state) {
    case TutState::OpenMenu: {
      state = TutState::Wait;
      screens.BackToRoot();
      screens.Show("PlayerEquipMenu");
      if (UITabbedWindow* window = ActiveTabbedWindow()) window->ShowTabIndex(0);
      UIScreen* menu = screens.GetActiveScreenInStack("PlayerEquipMenu");
      if (UIAbilityTab* tab = menu ? menu->Object().GetComponentInChildren<UIAbilityTab>(true) : nullptr) {
        abilityTab = *tab;
        if (UIAbilityButtonv3* drill = tab->GetDrillButton()) {
          drillButton = *drill;
          fteFinger->ActivateAt(drill->Object(), FingerAnimation::SlideInFromBelow);
          Say("TUTORIAL/FTE5_SEE_DRILL");
        }
      }
      AdvanceStateAfterDelay(TutState::OpenAbilityInfo, 0.5);
      break;
    }
    case TutState::OpenAbilityInfo:
      state = TutState::Wait;
      if (!drillButton) {
        CompleteTutorial();
        return;
      }
      drillButton->OnButtonClick();
      fteFinger->QuickFadeFinger();
      AdvanceStateAfterDelay(TutState::WaitForAbilityInfo, 0.5);
      break;
    case TutState::EquipButton:
      state = TutState::Wait;
      if (infoPopup && infoPopup->equipButton) infoPopup->equipButton->Press();
      if (UIAbilityButtonv3* slot = abilityTab ? abilityTab->GetFirstEquipButton() : nullptr) {
        equipSlot = *slot;
        fteFinger->LiftAbovePopups(false);
        fteFinger->ActivateAt(slot->Object(), FingerAnimation::SlideInFromBelow);
        Say("TUTORIAL/FTE5_CHOOSE_SLOT");
        state = TutState::ChooseSlot;
        return;
      }
      CompleteTutorial();
      break;
    case TutState::ChooseSlot:
      state = TutState::Wait;
      if (!equipSlot) {
        CompleteTutorial();
        return;
      }
      equipSlot->OnButtonClick();
      fteFinger->QuickFadeFinger();
      LogFteStep("AbilityEquip");
      state = TutState::WaitForMenuClose;
      // The menu is the player's again: a tap there does what it says (another tab opens, a shut one says why), and
      // the bar's drill is pointed at once the menus are closed.
      SetBlocker(false);
      menuTouched = false;
      // Upright, the menu lies over the bar and the drill is used from the wall: the words say where the lesson goes
      // next. Sideways the bar is in sight beside the menu, which stays open. They are about the menu rather than the
      // slot, whose every side in the full page is a heading or a row of cards: they stand at its foot, in room its
      // list gives up for them.
      if (UIScreen* menu = screens.GetActiveScreenInStack("PlayerEquipMenu"); menu && !InLandscape() && Hud())
        toTheWall = kit::ShowToast(Hud()->Object().Root(), "TUTORIAL/FTE5_TO_THE_WALL", &menu->Object()).Object();
      ActionAfterDelay({this,
                        [this] {
                          if (state != TutState::WaitForMenuClose || menuTouched || !StillWhereEquipped()) return;
                          // Sideways the menu stays beside the wall whatever the lesson does: it moves on to the
                          // bar's drill. Upright the menu covers the wall, and a player left alone with it may be
                          // on the way to its close button: taken away under the pointer, the click would land on
                          // whatever lay beneath. The lesson shows the way out instead, and moves on once the player
                          // has closed it.
                          if (InLandscape()) {
                            ToRootAndPointAtAbility();
                          } else {
                            PointAtClose();
                          }
                        }},
                       2);
      break;
    case TutState::WaitForMenuClose:
      ToRootAndPointAtAbility();
      break;
    case TutState::ClickAbility:
      state = TutState::WaitForAbilityComplete;
      SetBlocker(false);
      Say({});
      fteFinger->Hide();
      if (drillButtonInScene) drillButtonInScene->Activate();
      LogFteStep("AbilityUse");
      break;
    case TutState::OpenStore:
      state = TutState::Wait;
      SetBlocker(false);
      fteFinger->Hide();
      if (screens.GetActiveScreenName() != "StoreScreen") screens.Show("StoreScreen");
      if (UITabbedWindow* window = ActiveTabbedWindow()) window->ShowTabIndex(0);
      AlphaTweenCanvas(BuyNewStuffText.Get(), 1, 0.8);
      AlphaTweenCanvas(BuyNewStuffText.Get(), 0, 0.8, 3.8);
      AdvanceStateAfterDelay(TutState::WaitForStoreClose, 1);
      break;
    default:
      break;
  }
}

void FTETutorial_5::AddParts(TutorialParts::Overlay& parts) { BuyNewStuffText = parts.Message("BuyNewStuffText"); }
