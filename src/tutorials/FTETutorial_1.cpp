#include "tutorials/FTETutorial_1.h"

#include "engine/canvas/Canvas.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "game/RecordsController.h"
#include "game/SceneController.h"
#include "mining/BlockData.h"
#include "mining/wall/Block.h"
#include "mining/wall/BlockLevelManager.h"
#include "save/SaveSystem.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "tutorials/UIFTEFinger.h"
#include "ui/UIScreenManager.h"
#include "ui/UITabbedWindow.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Toast.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

/// Where the wall stands, as a share of the screen from its bottom left.
constexpr Vec2 WALL_PORTRAIT{0.5f, 0.42f};
constexpr Vec2 WALL_LANDSCAPE{0.7f, 0.42f};
constexpr int DIRT_ON_FIRST_TAP = 6;
constexpr double SWING_WAIT = 10;
/// The parting message stands a quarter of the way up, clear of the wall's middle.
constexpr float BACK_TO_DIGGING_HEIGHT = 0.25f;

/// The nice-swing message needs the time it takes to show and go before the next tutorial.
constexpr double NEXT_AFTER_A_SWING = 3;
/// How long the bag stays open once the block the lesson points at has said its name: until its note has gone, so
/// that the words that show the way out come on a clear page.
constexpr double NAME_READ_SECONDS = kit::Toast::Seconds + 0.5;

bool BagIsOpen() { return UIScreenManager::Instance()->GetActiveScreenName() == "InventoryMenu"; }

}  // namespace

void FTETutorial_1::Start() {
  TutorialOverlay::Start();
  isMobile = true;
}

void FTETutorial_1::Update() {
  if (!SceneController::IsMainScene()) return;
  if (loopCheck) {
    if (!SaveSystem::loadSucceeded) return;
    loopCheck = false;
    if (TutorialController::IsTutorialEnabled(Definition())) {
      Begin();
    } else {
      // Every start comes here first: the player resumes where they left off.
      state = 12;
      TutorialController::Instance()->CheckForIncompleteFTE();
    }
  }
  // The bag's step takes only a tap on the bag: a tap meant for the wall digs and never opens the bag. Once the bag
  // may close, only its close button closes it: a tap on a block in it says that block's name, as it always does.
  if (tapArea) {
    const bool asks = state == 2 || (state == -1 && bagReadable && BagIsOpen());
    Ref<UIFTEFinger> asking = asks ? TapFingerAni : Ref<UIFTEFinger>();
    if (tapArea->finger.Get() != asking.Get()) tapArea->finger = asking;
  }
  // The bag open already (beside the wall, by a turn of the screen) is what the step asks for: it moves on.
  if (state == 2 && BagIsOpen()) OpenBag();
  // Closed by the player (the back key), the bag the name was read in lets the lesson go on.
  if (state == -1 && bagReadable && !BagIsOpen()) CloseBag();
  if (state == 4) SwingCheck();
  switch (state) {
    case 10:
      state = 13;
      CompleteTutorial();
      break;
    case 12:
      state = -1;
      KillTutorial();
      break;
    case 11:
      state = -1;
      ShowOverlay(Script().next.Get(), Script().nextForced);
      KillTutorial();
      break;
    default:
      break;
  }
}

void FTETutorial_1::Begin() {
  state = 0;
  if (BackgroundFade) BackgroundFade->SetActive(true);
  SetHudMask(UIHUDController::All);
  AlphaTweenCanvas(BackgroundFadeGroup.Get(), 0.5f, 0.1);
  AlphaTweenCanvas(TitleText.Get(), 1, 0.5);
  if (TapFingerAni) {
    TapFingerAni->Object().SetActive(true);
    TapFingerAni->Reset();
    TapFingerAni->PointAtScreen(InLandscape() ? WALL_LANDSCAPE : WALL_PORTRAIT);
    TapFingerAni->PlayFingerAnimation(FingerAnimation::Tap);
  }
  AlphaTweenCanvas(TapFingerGroup.Get(), 1, 1.5);
  AlphaTweenCanvas(BottomText.Get(), 1, 1, currentTween, 0.5);
}

void FTETutorial_1::SwingCheck() {
  const double swings = RecordsController::GetDoubleRecord(Record::LifetimeTrueSwings);
  if (truePickHolder < 0) {
    truePickHolder = swings;
    return;
  }
  if (swings <= truePickHolder) return;
  didSwing = true;
  LogFteStep("TrueSwing");
  state = 10;
}

void FTETutorial_1::PlayFingerClip(std::string_view clip) {
  if (!TapFingerAni) return;
  UIFTEFinger& finger = *TapFingerAni;
  if (clip == "FTUE_2_fingerMoveDown") {
    // Down from the first tap's place to the wall, tapping on.
    finger.PointAtScreen(InLandscape() ? WALL_LANDSCAPE : WALL_PORTRAIT);
    finger.PlayFingerAnimation(FingerAnimation::Tap);
  } else if (clip == "FTUE_4_fingerToInv" || clip == "FTUE_4_fingerToInvLandscape") {
    SlideInAt("bag");
  } else if (clip == "FTUE_6_fingerToBlocks") {
    finger.Hide();
    // The blocks tab lays its cells out in the frame after it opens.
    ActionAfterDelay({this, &FTETutorial_1::PointAtDirt}, 0.1);
  }
}

void FTETutorial_1::PointAtDirt() {
  const BlockData* dirt = Dirt();
  GameObject* cell = dirt && TapFingerAni ? FindOnScreen("Block-" + dirt->id) : nullptr;
  if (cell) TapFingerAni->ActivateAt(*cell, FingerAnimation::Tap);
}

void FTETutorial_1::ShowInventory() {
  UIScreenManager& screens = *UIScreenManager::Instance();
  screens.Show("InventoryMenu");
  if (auto* window = ActiveTabbedWindow()) window->ShowTabIndex(0);
}

void FTETutorial_1::ScreenClick() {
  switch (state) {
    case 0: {
      TapHit();
      Tweens::Cancel(currentTween);
      AlphaTweenCanvas(TitleText.Get(), 0, 1);
      AlphaTweenCanvas(BottomText.Get(), 0, 1);
      AlphaTweenCanvas(BackgroundFadeGroup.Get(), 0, 1, shadeTween);
      AlphaTweenCanvas(KeepClickingText.Get(), 1, 1, currentTween, 0.5);
      PlayFingerClip("FTUE_2_fingerMoveDown");
      if (BlockPtr dirt = DirtAsInThePlains()) BlockLevelManager::AddBlocksToStack(dirt, DIRT_ON_FIRST_TAP);
      BlockLevelManager::Instance()->OnBlockBreak += {this, &FTETutorial_1::OnBlockBreak};
      LogFteStep("FirstClick");
      state = 1;
      break;
    }
    case 1:
    case 4:
    case 10:
    case 11:
    case 13:
      TapHit();
      break;
    case 2:
      OpenBag();
      break;
    case 3: {
      state = -1;
      // The block the finger points at says its name, as a tap on it does, and the bag stays open to read it.
      GameObject* cell = TapFingerAni ? TapFingerAni->Target() : nullptr;
      Button* block = cell && cell->ActiveInHierarchy() ? cell->GetComponent<Button>() : nullptr;
      if (TapFingerAni) TapFingerAni->Hide();
      if (!block) {
        CloseBag();
        break;
      }
      block->OnClick();
      // The bag stays open while the player reads in it: once the name has stood a moment, the next tap closes it,
      // and never a timer, which would take the bag away under a tap meant for it.
      ActionAfterDelay({this, &FTETutorial_1::MayCloseBag}, NAME_READ_SECONDS);
      break;
    }
    case -1:
      // Only the close button's tap comes here while the bag may close (`Update` has the finger ask for it).
      if (bagReadable && BagIsOpen()) {
        CloseBag();
        break;
      }
      // Between steps the wall still digs, unless the bag has opened over it.
      if (!bagOpened || InLandscape()) TapHit();
      break;
    default:
      break;
  }
}

void FTETutorial_1::OpenBag() {
  bagOpened = true;
  Tweens::Cancel(currentTween);
  AlphaTweenCanvas(NiceCheckInvText.Get(), 0, 1);
  const bool landscape = InLandscape();
  if (!landscape || UIScreenManager::Instance()->GetActiveScreenName() != "InventoryMenu") ShowInventory();
  if (!landscape) PlayFingerClip("FTUE_6_fingerToBlocks");
  state = -1;
  AdvanceStateAfterDelay(landscape ? 10 : 3, 1);
  AlphaTweenCanvas(DismissHelper.Get(), 1, 1, currentTween, 5);
}

void FTETutorial_1::MayCloseBag() {
  // The lesson may have moved on while the name showed.
  if (state != -1) return;
  bagReadable = true;
  // The wall's messages stand under the open bag: the finger shows the way out, and any tap takes it.
  UIScreen* bag = UIScreenManager::Instance()->GetActiveScreenInStack("InventoryMenu");
  const auto* frame = bag ? bag->Object().GetComponent<kit::Framed>() : nullptr;
  if (!TapFingerAni || !frame) return;
  // The bag is the player's to read in until they close it: its blocks say their names, its tabs turn.
  if (!openBag) openBag = bag->Object().AddComponent<kit::OpenDuringLessons>();
  TapFingerAni->ActivateAt(frame->CloseButton().Object(), FingerAnimation::FadeIn);
  TapFingerAni->Say("TUTORIAL/FTE1_CLOSE_BAG");
}

void FTETutorial_1::CloseBag() {
  if (state != -1) return;
  bagReadable = false;
  LeaveTheBag();
  UIScreenManager::Instance()->BackToRoot();
  Tweens::Cancel(shadeTween);
  AlphaTweenCanvas(BackgroundFadeGroup.Get(), 0, 0.3, shadeTween);
  // The bag it pointed into has closed, and a shake has nothing to point at: it would only cover the text.
  if (TapFingerAni) TapFingerAni->Hide();
  Tweens::Cancel(currentTween);
  if (DismissHelper && DismissHelper->Alpha() > 0) AlphaTweenCanvas(DismissHelper.Get(), 0, 0.5);
  AlphaTweenCanvas(DeviceSwingImg.Get(), 1, 1);
  AlphaTweenCanvas(DeviceSwingText.Get(), 1, 1);
  state = 4;
  blocksBroken = 0;
  AdvanceStateAfterDelay(10, SWING_WAIT, 4);
}

void FTETutorial_1::LeaveTheBag() {
  if (openBag) Destroy(*openBag);
  openBag = Ref<kit::OpenDuringLessons>();
}

void FTETutorial_1::OnDestroy() { LeaveTheBag(); }

void FTETutorial_1::OnBlockBreak(const BlockData*) {
  const bool first = blocksBroken == 0;
  ++blocksBroken;
  if (first) {
    if (state == 1) LogFteStep("FirstBlock");
    if (InLandscape() && UIScreenManager::Instance()->GetActiveScreenName() != "InventoryMenu") ShowInventory();
    return;
  }
  if (state == 1) {
    state = -1;
    if (UIHUDController* hud = Hud()) hud->ClearButtonState(UIHUDController::Inventory);
    Tweens::Cancel(currentTween);
    AlphaTweenCanvas(KeepClickingText.Get(), 0, 1);
    // Sideways the first block opened the bag beside the wall: the bag's step only moves on, asking for nothing, and
    // the finger that taught the wall has nothing left to point at.
    if (BagIsOpen()) {
      if (TapFingerAni) TapFingerAni->Hide();
    } else {
      PlayFingerClip(InLandscape() ? "FTUE_4_fingerToInvLandscape" : "FTUE_4_fingerToInv");
      AlphaTweenCanvas(NiceCheckInvText.Get(), 1, 1, currentTween, 0.5);
    }
    AdvanceStateAfterDelay(2, 1);
  } else if (state == 4) {
    state = 10;
  }
}

void FTETutorial_1::CompleteTutorial() {
  // Sideways the bag's step leads straight here, with the wall still dimmed.
  if (BackgroundFadeGroup && BackgroundFadeGroup->Alpha() > 0) {
    Tweens::Cancel(shadeTween);
    AlphaTweenCanvas(BackgroundFadeGroup.Get(), 0, 0.3, shadeTween);
  }
  if (DeviceSwingImg && DeviceSwingImg->Alpha() > 0) {
    AlphaTweenCanvas(DeviceSwingImg.Get(), 0, 0.5);
    AlphaTweenCanvas(DeviceSwingText.Get(), 0, 0.5);
  }
  if (didSwing) {
    AlphaTweenCanvas(NiceSwing.Get(), 1, 0.5);
    AlphaTweenCanvas(NiceSwing.Get(), 0, 0.5, 1.5);
  }
  if (TapFingerAni) TapFingerAni->Hide();
  UITextInfoModal::CreateModal(Terms::Get(Term("backToDigging")), BACK_TO_DIGGING_HEIGHT, false);
  TutorialController::MarkTutorialComplete(Definition());
  AdvanceStateAfterDelay(11, didSwing ? NEXT_AFTER_A_SWING : Script().nextDelay);
}

void FTETutorial_1::AddParts(TutorialParts::Overlay& parts) {
  // Every step but the bag's is a tap anywhere: on the wall it digs, and the finger only shows where to look.
  if (parts.clickArea) parts.clickArea->finger = {};
  tapArea = parts.clickArea;
  CanvasGroup& shade = TutorialParts::Shade(*parts.root, "BackgroundFade");
  // Under everything else of the overlay.
  shade.Object().SetSiblingIndex(0);
  BackgroundFade = shade.Object();
  BackgroundFadeGroup = shade;
  for (auto [field, name] : {std::pair{&TitleText, "TitleText"},
                             {&BottomText, "BottomText"},
                             {&KeepClickingText, "KeepClickingText"},
                             {&NiceCheckInvText, "NiceCheckInvText"},
                             {&DismissHelper, "DismissHelper"},
                             {&DeviceSwingImg, "DeviceSwingImg"},
                             {&DeviceSwingText, "DeviceSwingText"},
                             {&NiceSwing, "NiceSwing"}}) {
    *field = parts.Message(name);
  }
  TapFingerAni = parts.finger;
  TapFingerGroup = parts.fingerGroup;
}
