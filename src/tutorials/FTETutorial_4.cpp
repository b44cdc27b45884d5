/*
 * Teaches chests. Once the player is far enough, discovery is switched on with a wall goal, and
 * when the chest turns up the finger leads through the chest screen and the chest's info popup to
 * the button that starts its timer. Step carries the states up to the discovery; after that,
 * delayed actions point the finger and ScreenClick moves on. Update also fits the overlay to what
 * else is on screen, hiding it behind menus and during the pickaxe's fire. The slot found when the
 * menu opens, chestIndex, ties the later steps together.
 */
#include "tutorials/FTETutorial_4.h"

#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/ChestSaveData.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestData.h"
#include "chests_bosses/chests/ChestDiscoverController.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "chests_bosses/chests/ui/UIChestController.h"
#include "chests_bosses/chests/ui/UIChestDiscover.h"
#include "chests_bosses/chests/ui/UIChestInfoPopup.h"
#include "chests_bosses/chests/ui/UIChestWidget.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "tutorials/TutorialController.h"
#include "tutorials/UIFTEFinger.h"
#include "ui/UIScreenManager.h"

namespace {

/// The discovery goal stays this far ahead of the walls already broken.
constexpr int32_t GOAL_AHEAD = 5;

const ChestEntity* TutorialChest() {
  const ChestManagerData* chests = ChestManagerData::Instance();
  return chests ? chests->tutorialChestEntity.Get() : nullptr;
}

}  // namespace

// Prefers a chest that can still be started: the first Active slot wins at once, otherwise the
// first one that is not Empty, otherwise -1. With the tutorial chest in slot 1 in some other state
// and another in slot 3 Active, the result is 3.
int32_t FTETutorial_4::FindTutorialChestIndex() {
  if (!ChestController::IsAlive()) return -1;
  const auto& slots = ChestController::Instance()->chestDatas();
  int32_t held = -1;
  for (int32_t index = 0; index < static_cast<int32_t>(slots.size()); ++index) {
    const ChestData& slot = *slots[static_cast<size_t>(index)];
    if (!FEntity::Same(slot.chestEntity(), TutorialChest())) continue;
    if (slot.State() == ChestState::Active) return index;
    if (held < 0 && slot.State() != ChestState::Empty) held = index;
  }
  return held;
}

bool FTETutorial_4::HoldsTutorialChest() { return FindTutorialChestIndex() >= 0; }

void FTETutorial_4::Unsubscribe() {
  if (ChestDiscoverController::IsAlive())
    ChestDiscoverController::Instance()->OnChestDiscovered -= {this, &FTETutorial_4::OnChestDiscovered};
}

void FTETutorial_4::Update() {
  // The slots are checked as well as the event, so a chest already held when the lesson gets here
  // moves it on too. Discovered sets Wait, which keeps this from running again.
  const bool discovering = state == TutState::EnableChestDiscov || state == TutState::CheckForWallCountTab ||
                           state == TutState::WaitForWallBreaks;
  if (discovering && HoldsTutorialChest()) {
    Discovered();
    return;
  }
  Step();
  if (alphaChecksOn) {
    HideBehindMenus(rootCG.Get());
    BlockerFollowsFinger();
  }
  // Comes last, so that during a fire its hidden overlay wins over what the menu checks did in the
  // same frame.
  FireCheck();
}

void FTETutorial_4::Step() {
  switch (state) {
    case TutState::Init:
      // Set before the check, so a lesson that leaves does not come through Init again.
      state = TutState::Wait;
      if (LeaveIfComplete()) return;
      state = TutState::WaitForTundra;
      break;
    case TutState::WaitForTundra: {
      const BiomeManagerData* biomes = BiomeManagerData::Instance();
      if ((biomes && TutorialController::ReachedBiome(biomes->tundraBiome.Get())) || PrestigeController::Level() >= 1 ||
          AscensionController::Level() >= 1)
        state = TutState::EnableChestDiscov;
      break;
    }
    case TutState::EnableChestDiscov: {
      UIChestDiscover::EnableChestDiscovery();
      ChestDiscoverController& discovery = *ChestDiscoverController::Instance();
      // Moves the goal only when it is too near: with 20 walls broken, a goal of 22 becomes 25,
      // while one of 40 stays.
      if (ChestDiscoverController::wallBrokenProgress() + GOAL_AHEAD >= wallTarget)
        wallTarget = ChestDiscoverController::wallBrokenProgress() + GOAL_AHEAD;
      discovery.SetTempWallGoal(wallTarget);
      discovery.OnChestDiscovered += {this, &FTETutorial_4::OnChestDiscovered};
      AlphaTweenCanvas(TapFingerCorner.Get(), 1, 1, fingerCornerTween);
      UIChestDiscover* panel = UIChestDiscover::GetInstance(InLandscape());
      if (panel) panel->UpdateView();
      // A closed panel gets the finger on its arrow and a second's pause; an open or missing one
      // goes straight to the next check.
      if (panel && !panel->Shown() && panel->spinArrow) {
        PointAt(*panel->spinArrow, 1, 1.5);
        state = TutState::Wait;
        AdvanceStateAfterDelay(TutState::CheckForWallCountTab, 1, TutState::Wait);
      } else {
        state = TutState::CheckForWallCountTab;
      }
      break;
    }
    case TutState::CheckForWallCountTab: {
      UIChestDiscover* panel = UIChestDiscover::Instance();
      const bool open = panel && panel->Shown();
      // Waits for the player to open the panel, but not past the last four walls: with a goal of
      // 25 it is opened for them at 21.
      if (!open && ChestDiscoverController::wallBrokenProgress() + 4 < wallTarget) break;
      if (panel && !open) panel->Show();
      AlphaTweenCanvas(ActionFinger.Get(), 0, 0.5, actionFingerTween);
      state = TutState::BeginBreaksWait;
      break;
    }
    case TutState::BeginBreaksWait:
      // WaitForWallBreaks has no case here: the discovery event or the slot check in Update ends
      // it.
      state = TutState::WaitForWallBreaks;
      break;
    default:
      break;
  }
}

void FTETutorial_4::BlockerFollowsFinger() {
  // A menu opened over the finger hides it; the click area must not stay behind, unseen, taking the taps meant for
  // that menu.
  if (!screenBlocker || !UIScreenManager::IsAlive()) return;
  const bool hidden = UIScreenManager::Instance()->HasActiveNonRootScreen();
  if (hidden && screenBlocker->ActiveSelf()) {
    screenBlocker->SetActive(false);
    // Remembers that the blocker was switched off here, so that one switched off for another
    // reason is not brought back when the menu closes.
    blockerStepsAside = true;
  } else if (!hidden && blockerStepsAside) {
    screenBlocker->SetActive(true);
    blockerStepsAside = false;
  }
}

void FTETutorial_4::FireCheck() {
  if (PickaxePowerController::IsActive()) {
    // The fire takes the whole screen: the overlay steps aside until it is over.
    fireCheckOverride = true;
    // The end of the fire decides about the blocker now; a flag left set would let
    // BlockerFollowsFinger bring it back once the checks resume.
    blockerStepsAside = false;
    if (screenBlocker && screenBlocker->ActiveSelf()) screenBlocker->SetActive(false);
    alphaChecksOn = false;
    if (rootCG) rootCG->SetAlpha(0);
    return;
  }
  // The flag tells that a fire was seen, so the part below runs once, in the first Update after it
  // ends.
  if (!fireCheckOverride) return;
  fireCheckOverride = false;
  // Both comparisons with OpenMenu rest on the order in which TutState lists its values, so a new
  // state has to be put in with care.
  if (state >= TutState::OpenMenu) {
    UIScreenManager::Instance()->CheckBackToRoot();
    ActionAfterDelay({this,
                      [this] {
                        if (screenBlocker) screenBlocker->SetActive(true);
                        if (rootCG) rootCG->SetAlpha(1);
                      }},
                     1);
    // Later steps point inside menus, so the checks that hide the overlay behind them stay off.
    if (state > TutState::OpenMenu) return;
  }
  if (!InLandscape()) alphaChecksOn = true;
  if (rootCG) rootCG->SetAlpha(1);
}

void FTETutorial_4::OnChestDiscovered(const ChestDiscoveryItem&) { Discovered(); }

// Reached from the event or from Update, whichever notices the chest first. Wait and the
// unsubscribing stop the other from starting it again.
void FTETutorial_4::Discovered() {
  state = TutState::Wait;
  Unsubscribe();
  if (TapFingerCorner && TapFingerCorner->Alpha() > 0) AlphaTweenCanvas(TapFingerCorner.Get(), 0, 1, fingerCornerTween);
  if (GameObject* chests = Target("chests")) PlaceBuiltInFinger(*finger, *chests);
  ActionAfterDelay({this,
                    [this] {
                      AlphaTweenCanvas(ActionFinger.Get(), 1, 1, actionFingerTween);
                      if (screenBlocker) screenBlocker->SetActive(true);
                      finger->Say("TUTORIAL/FTE4_OPEN_CHESTS");
                      // Taps count from this moment, when the finger starts to show and the
                      // blocker is up.
                      state = TutState::OpenMenu;
                      // A menu may be open already, and the blocker just raised would take its
                      // taps until the next Update.
                      if (alphaChecksOn) BlockerFollowsFinger();
                    }},
                   1);
  LogFteStep("ChestFirstDiscovery");
}

void FTETutorial_4::PointAtChestWidget() {
  UIScreen* menu = UIScreenManager::Instance()->GetActiveScreenInStack("ChestScreen");
  UIChestController* holder = menu ? menu->Object().GetComponentInChildren<UIChestController>(true) : nullptr;
  const auto& slots = ChestController::Instance()->chestDatas();
  if (holder && chestIndex >= 0 && chestIndex < static_cast<int32_t>(slots.size())) {
    for (const auto& widget : holder->chestWidgets) {
      // Matched by the slot's own data object, so the order of the widgets does not matter.
      if (!widget || widget->slotChestData() != slots[static_cast<size_t>(chestIndex)].get()) continue;
      chestWidget = widget;
      PointAt(widget->Object(), 0.5);
      // The slot shows the chest's short name; the words give its whole name, as the chest's other texts do.
      const ChestEntity* chest = slots[static_cast<size_t>(chestIndex)]->chestEntity();
      const std::string name = chest && Terms::Has(chest->NameKey()) ? Terms::Get(chest->NameKey()) : std::string();
      finger->Say(name.empty() ? kit::Words() : kit::Words("TUTORIAL/FTE4_TAP_THE_CHEST", {{"NAME", name}}));
      break;
    }
  }
  // Set even when no widget was found: the next tap then goes on without a finger to show the way.
  state = TutState::OpenChestInfo;
}

void FTETutorial_4::ShowChestInfo() {
  const auto& slots = ChestController::Instance()->chestDatas();
  if (chestIndex < 0 || chestIndex >= static_cast<int32_t>(slots.size())) {
    // With no valid slot there is no popup to show, so the click is replayed as the last step,
    // which completes the lesson.
    state = TutState::UnlockChest;
    ScreenClick();
    return;
  }
  if (auto* popup = UIScreenManager::Instance()->Show<UIChestInfoPopup>(UIChestInfoPopup::ScreenName)) {
    popup->SetChestData(*slots[static_cast<size_t>(chestIndex)]);
  }
  // The popup eases in first.
  ActionAfterDelay({this, &FTETutorial_4::PointAtStartButton}, 1);
  // Set a second before the finger arrives. A tap in between finds no startUnlockButton yet and
  // starts the timer through StartTutorialChest.
  state = TutState::UnlockChest;
}

void FTETutorial_4::PointAt(GameObject& target, double seconds, double delay) {
  PlaceBuiltInFinger(*finger, target);
  AlphaTweenCanvas(ActionFinger.Get(), 1, seconds, actionFingerTween, delay);
}

void FTETutorial_4::PointAtStartButton() {
  GameObject* start = Target("startUnlock");
  startUnlockButton = start ? start->GetComponent<Button>() : nullptr;
  // The button's own caption says what the tap does.
  finger->Say({});
  if (start) PointAt(*start, 0.5);
}

// Starts the timer without the popup's button. A chest that is no longer Active, or a timer that
// cannot start now, is left as it is.
void FTETutorial_4::StartTutorialChest() {
  const auto& slots = ChestController::Instance()->chestDatas();
  if (chestIndex < 0 || chestIndex >= static_cast<int32_t>(slots.size())) return;
  ChestData& slot = *slots[static_cast<size_t>(chestIndex)];
  if (slot.State() == ChestState::Active && ChestController::CanStartChestTimer()) slot.StartChestTimer();
}

void FTETutorial_4::OpenChestMenu() {
  // Looked up at the tap, since the slots may have changed after the discovery. With the chest
  // gone there is nothing left to show, and the lesson completes.
  chestIndex = FindTutorialChestIndex();
  if (chestIndex < 0) {
    CompleteTutorial();
    return;
  }
  state = TutState::Wait;
  AlphaTweenCanvas(ActionFinger.Get(), 0, 0.5, actionFingerTween);
  if (rootCG) rootCG->SetAlpha(1);
  UIScreenManager::Instance()->Show("ChestScreen");
  // The chest screen is itself a menu; with the checks on, the finger would hide behind it.
  alphaChecksOn = false;
  ActionAfterDelay({this, &FTETutorial_4::PointAtChestWidget}, 1);
}

void FTETutorial_4::ScreenClick() {
  switch (state) {
    case TutState::OpenMenu:
      OpenChestMenu();
      break;
    case TutState::OpenChestInfo:
      state = TutState::Wait;
      AlphaTweenCanvas(ActionFinger.Get(), 0, 0.5, actionFingerTween);
      ShowChestInfo();
      break;
    case TutState::UnlockChest: {
      state = TutState::Wait;
      AlphaTweenCanvas(ActionFinger.Get(), 0, 0.5, actionFingerTween);
      if (startUnlockButton) {
        startUnlockButton->Press();
      } else {
        StartTutorialChest();
      }
      LogFteStep("ChestUnlockStarted");
      CompleteTutorial();
      break;
    }
    default:
      break;
  }
}

// The blocker takes taps, so it must not outlast the lesson.
void FTETutorial_4::OnComplete() {
  if (screenBlocker) screenBlocker->SetActive(false);
}
