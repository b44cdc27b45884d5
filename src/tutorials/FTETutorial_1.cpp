#include "tutorials/FTETutorial_1.h"

#include <memory>

#include "engine/canvas/Canvas.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/GameLogic.h"
#include "game/RecordsController.h"
#include "game/SceneController.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/wall/Block.h"
#include "mining/wall/BlockLevelManager.h"
#include "save/SaveSystem.h"
#include "tutorials/FTETutorial_2.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "tutorials/TutorialParts.h"
#include "tutorials/UIFTEFinger.h"
#include "tutorials/UITutorialManager.h"
#include "ui/UIScreenManager.h"
#include "ui/UITabbedWindow.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/Stack.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

/// Where the wall stands, as a share of the screen from its bottom left.
constexpr Vec2 WALL_PORTRAIT{0.5f, 0.42f};
constexpr Vec2 WALL_LANDSCAPE{0.7f, 0.42f};
constexpr int DIRT_ON_FIRST_TAP = 6;
constexpr double SWING_WAIT = 10;
/// The parting message stands a quarter of the way up, clear of the wall's middle.
constexpr float BACK_TO_DIGGING_HEIGHT = 0.25f;

const TutorialEntity* Definition() {
  const TutorialManagerData* data = TutorialManagerData::Instance();
  return data ? data->FTE1_swing.Get() : nullptr;
}

/// A block of dirt as it stands in the plains.
BlockPtr DirtBlock() {
  const BlockManagerData* blocks = BlockManagerData::Instance();
  const BlockData* dirt = blocks ? blocks->dirt.Get() : nullptr;
  return dirt ? dirt->GetBlockFromDefaults() : nullptr;
}

}  // namespace

bool FTETutorial_1::CreateTutorial() {
  if (!UITutorialManager::IsAlive()) return false;
  return UITutorialManager::Instance()->ShowTutorial(TemplateName, false, false);
}

void FTETutorial_1::Start() { isMobile = true; }

void FTETutorial_1::OnDestroy() {
  if (GameLogic::IsLoadingScene || !BlockLevelManager::IsAlive()) return;
  BlockLevelManager::Instance()->OnBlockBreak -= {this, &FTETutorial_1::OnBlockBreak};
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
      FTETutorial_2::CreateTutorial(true);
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
    if (GameObject* bag = FindOnScreen(InventoryButton)) finger.ActivateAt(*bag, FingerAnimation::SlideInFromBelow);
  } else if (clip == "FTUE_6_fingerToBlocks") {
    finger.Hide();
    // The blocks tab lays its cells out in the frame after it opens.
    ActionAfterDelay({this, &FTETutorial_1::PointAtDirt}, 0.1);
  }
}

void FTETutorial_1::PointAtDirt() {
  const BlockManagerData* blocks = BlockManagerData::Instance();
  const BlockData* dirt = blocks ? blocks->dirt.Get() : nullptr;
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
      AlphaTweenCanvas(BackgroundFadeGroup.Get(), 0, 1);
      AlphaTweenCanvas(KeepClickingText.Get(), 1, 1, currentTween, 0.5);
      PlayFingerClip("FTUE_2_fingerMoveDown");
      if (BlockPtr dirt = DirtBlock()) BlockLevelManager::AddBlocksToStack(dirt, DIRT_ON_FIRST_TAP);
      BlockLevelManager& wall = *BlockLevelManager::Instance();
      wall.OnBlockBreak -= {this, &FTETutorial_1::OnBlockBreak};
      wall.OnBlockBreak += {this, &FTETutorial_1::OnBlockBreak};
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
    case 2: {
      Tweens::Cancel(currentTween);
      AlphaTweenCanvas(NiceCheckInvText.Get(), 0, 1);
      const bool landscape = InLandscape();
      if (!landscape || UIScreenManager::Instance()->GetActiveScreenName() != "InventoryMenu") ShowInventory();
      if (!landscape) PlayFingerClip("FTUE_6_fingerToBlocks");
      state = -1;
      AdvanceStateAfterDelay(landscape ? 10 : 3, 1);
      AlphaTweenCanvas(DismissHelper.Get(), 1, 1, currentTween, 5);
      break;
    }
    case 3:
      UIScreenManager::Instance()->BackToRoot();
      // The bag it pointed into has closed, and a shake has nothing to point at: it would only cover the text.
      if (TapFingerAni) TapFingerAni->Hide();
      Tweens::Cancel(currentTween);
      if (DismissHelper && DismissHelper->Alpha() > 0) AlphaTweenCanvas(DismissHelper.Get(), 0, 0.5);
      AlphaTweenCanvas(DeviceSwingImg.Get(), 1, 1);
      AlphaTweenCanvas(DeviceSwingText.Get(), 1, 1);
      state = 4;
      blocksBroken = 0;
      AdvanceStateAfterDelay(10, SWING_WAIT, 4);
      break;
    default:
      break;
  }
}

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
    PlayFingerClip(InLandscape() ? "FTUE_4_fingerToInvLandscape" : "FTUE_4_fingerToInv");
    Tweens::Cancel(currentTween);
    AlphaTweenCanvas(KeepClickingText.Get(), 0, 1);
    AlphaTweenCanvas(NiceCheckInvText.Get(), 1, 1, currentTween, 0.5);
    AdvanceStateAfterDelay(2, 1);
  } else if (state == 4) {
    state = 10;
  }
}

void FTETutorial_1::CompleteTutorial() {
  if (DeviceSwingImg && DeviceSwingImg->Alpha() > 0) {
    AlphaTweenCanvas(DeviceSwingImg.Get(), 0, 0.5);
    AlphaTweenCanvas(DeviceSwingText.Get(), 0, 0.5);
  }
  if (didSwing) {
    TweenId unused = -1;
    AlphaTweenCanvas(NiceSwing.Get(), 1, 0.5);
    AlphaTweenCanvas(NiceSwing.Get(), 0, 0.5, unused, 1.5);
  }
  if (TapFingerAni) TapFingerAni->Hide();
  UITextInfoModal::CreateModal(Terms::Get("TUTORIAL/FTE1_BACK_TO_DIGGING"), BACK_TO_DIGGING_HEIGHT, false);
  TutorialController::MarkTutorialComplete(Definition());
  AdvanceStateAfterDelay(11, didSwing ? 3 : 1);
}

void FTETutorial_1::Build(GameObject& object) {
  GameObject& root = TutorialParts::Root(object);
  auto& tutorial = root.AddComponent<FTETutorial_1>();
  CanvasGroup& shade = TutorialParts::Shade(root, "BackgroundFade");
  tutorial.BackgroundFade = shade.Object();
  tutorial.BackgroundFadeGroup = shade;
  TutorialParts::ClickArea(root, "ClickArea", {tutorial, &FTETutorial_1::ScreenClick});

  GameObject& column = TutorialParts::MessageColumn(root);
  tutorial.TitleText = TutorialParts::Message(column, "TitleText", "TUTORIAL/FTE1_TITLE", true);
  tutorial.BottomText = TutorialParts::Message(column, "BottomText", "TUTORIAL/FTE1_BOTTOM");
  tutorial.KeepClickingText = TutorialParts::Message(column, "KeepClickingText", "TUTORIAL/FTE1_KEEP_TAPPING");
  tutorial.NiceCheckInvText = TutorialParts::Message(column, "NiceCheckInvText", "TUTORIAL/FTE1_CHECK_BAG");
  tutorial.DismissHelper = TutorialParts::Message(column, "DismissHelper", "TUTORIAL/TAP_TO_GO_ON");
  tutorial.DeviceSwingImg = TutorialParts::Picture(column, "DeviceSwingImg", "tutorials/phone");
  tutorial.DeviceSwingText = TutorialParts::Message(column, "DeviceSwingText", "TUTORIAL/FTE1_SWING");
  tutorial.NiceSwing = TutorialParts::Message(column, "NiceSwing", "TUTORIAL/FTE1_NICE_SWING", true);

  UIFTEFinger& finger = UIFTEFinger::Build(root);
  tutorial.TapFingerAni = finger;
  tutorial.TapFingerGroup = *finger.rootCG;
}
