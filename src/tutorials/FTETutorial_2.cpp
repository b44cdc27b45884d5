#include "tutorials/FTETutorial_2.h"

#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "game/GameData.h"
#include "game/store/UIGearStoreTab.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockManagerData.h"
#include "mining/wall/Block.h"
#include "mining/wall/BlockLevelManager.h"
#include "mining/wall/Damage.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeSaveData.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "tutorials/TutorialParts.h"
#include "tutorials/UIFTEFinger.h"
#include "tutorials/UITutorialManager.h"
#include "ui/UIScreenManager.h"
#include "ui/UITabbedWindow.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/Bar.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

namespace {

/// Every bar button off but the bag and the settings.
constexpr int MENUS_BUT_BAG = 94;
constexpr int DIRT_ON_THE_WALL = 5;
/// How many dirt blocks are left to collect by hand.
constexpr int64_t LEFT_TO_COLLECT = 3;

const TutorialEntity* Definition() {
  const TutorialManagerData* data = TutorialManagerData::Instance();
  return data ? data->FTE2_buy.Get() : nullptr;
}

const BlockData* Dirt() {
  const BlockManagerData* blocks = BlockManagerData::Instance();
  return blocks ? blocks->dirt.Get() : nullptr;
}

int64_t DirtCount() {
  const BlockData* dirt = Dirt();
  return dirt ? GameData::GetInventoryCount(*dirt) : 0;
}

BlockPtr DirtBlock() {
  const BlockData* dirt = Dirt();
  return dirt ? dirt->GetBlockFromDefaults() : nullptr;
}

}  // namespace

bool FTETutorial_2::CreateTutorial(bool force) {
  return UITutorialManager::IsAlive() && UITutorialManager::Instance()->ShowTutorial(TemplateName, force, false);
}

void FTETutorial_2::Start() {
  BlockLevelManager& wall = *BlockLevelManager::Instance();
  wall.OnBlockBreak -= {this, &FTETutorial_2::OnBlockBreak};
  wall.OnBlockBreak += {this, &FTETutorial_2::OnBlockBreak};
  if (PrestigeController::Level() <= 0 && AscensionController::Level() <= 0) return;
  // A player who prestiged knows the store: the wood pickaxe gets the level the purchase would have led to.
  UIScreenManager::Instance()->BackToRoot();
  if (PickaxeData* wood = PickaxeController::WoodPickaxe(); wood && PickaxeController::GetLevel(*wood) <= 1) {
    if (PickaxeSaveData* saved = wood->GetPickaxeSaveData(true)) saved->level = 2;
    Damage::UpdateCurrentStats();
  }
  CompleteTutorial();
}

void FTETutorial_2::OnDestroy() {
  if (BlockLevelManager::IsAlive()) BlockLevelManager::Instance()->OnBlockBreak -= {this, &FTETutorial_2::OnBlockBreak};
}

void FTETutorial_2::Update() {
  switch (state) {
    case TutState::Init:
      Init();
      break;
    case TutState::FingerToMenu:
      FingerToMenu();
      break;
    default:
      break;
  }
}

void FTETutorial_2::Init() {
  if (!TutorialController::IsTutorialEnabled(Definition())) {
    state = TutState::Wait;
    KillTutorial();
    return;
  }
  SetHudMask(MENUS_BUT_BAG);
  const int64_t held = DirtCount();
  if (held < dirtTarget && dirtTarget - held > LEFT_TO_COLLECT) {
    if (const BlockData* dirt = Dirt())
      GameData::AddBlockToInventory(*dirt, dirtTarget - held - LEFT_TO_COLLECT, false);
  } else if (held >= dirtTarget) {
    dirtTarget = held + LEFT_TO_COLLECT;
  }
  if (BlockPtr dirt = DirtBlock()) BlockLevelManager::AddBlocksToStack(dirt, DIRT_ON_THE_WALL);
  if (collectParam) collectParam->SetParameter("NUM", std::to_string(dirtTarget));
  state = TutState::WaitForBreak;
  OnBlockBreak(nullptr);
  AlphaTweenCanvas(BlockProgressArea.Get(), 1, 1);
  ActionAfterDelay({this, &FTETutorial_2::TapCornerHint}, 10);
}

void FTETutorial_2::TapCornerHint() {
  if (state == TutState::WaitForBreak) AlphaTweenCanvas(TapFingerCorner.Get(), 1, 1, fingerCornerTween);
}

void FTETutorial_2::FingerToMenu() {
  state = TutState::Wait;
  if (TapFingerCorner && TapFingerCorner->Alpha() > 0)
    AlphaTweenCanvas(TapFingerCorner.Get(), 0, 0.5, fingerCornerTween);
  if (finger) {
    if (GameObject* store = FindOnScreen(StoreButton)) {
      finger->ActivateAt(*store, FingerAnimation::Tap);
      finger->rootCG->SetAlpha(0);
    }
  }
  AlphaTweenCanvas(ActionFinger.Get(), 1, 1, actionFingerTween);
  if (UIHUDController* hud = Hud()) hud->ClearButtonState(UIHUDController::Store);
  AdvanceStateAfterDelay(TutState::OpenMenu, 1);
}

void FTETutorial_2::OnBlockBreak(const BlockData*) {
  if (state != TutState::WaitForBreak) return;
  const int64_t count = DirtCount();
  if (count != currentDirt) {
    currentDirt = count;
    if (BlockProgressCount) {
      BlockProgressCount->SetText(std::to_string(std::min(count, dirtTarget)) + " / " + std::to_string(dirtTarget));
      // The count pops on each new block.
      Transform& pop = BlockProgressCount->GetTransform();
      pop.SetLocalScale(Vec3(1.25f));
      Tweens::Value<Vec3>(
          *BlockProgressCount, [&pop] { return pop.LocalScale(); }, [&pop](Vec3 scale) { pop.SetLocalScale(scale); },
          Vec3(1), 0.25)
          .Ease(Ease::OutBack);
    }
    if (dirtFillTween != -1) Tweens::Cancel(dirtFillTween);
    const float target = std::clamp(static_cast<float>(count) / static_cast<float>(dirtTarget), 0.0f, 1.0f);
    if (BlockProgressFillImg) {
      kit::Bar& bar = *BlockProgressFillImg;
      dirtFillTween = Tweens::Value<float>(
          bar, [this] { return shownFill; },
          [this, &bar](float fill) {
            shownFill = fill;
            bar.SetValue(fill);
          },
          target, 0.3);
    }
  }
  if (count < dirtTarget) return;
  state = TutState::FingerToMenu;
  LogFteStep("DirtCollected");
  AlphaTweenCanvas(BlockProgressArea.Get(), 0, 1);
}

void FTETutorial_2::ScreenClick() {
  switch (state) {
    case TutState::Init:
    case TutState::WaitForBreak:
      TapHit();
      break;
    case TutState::OpenMenu: {
      state = TutState::Wait;
      AlphaTweenCanvas(ActionFinger.Get(), 0, 0.5, actionFingerTween);
      UIScreenManager::Instance()->Show("StoreScreen");
      if (UITabbedWindow* window = ActiveTabbedWindow()) window->ShowTabIndex(0);
      ActionAfterDelay({this, &FTETutorial_2::FindBuyButton}, 0.1);
      break;
    }
    case TutState::BuyBoots:
      state = TutState::Wait;
      AlphaTweenCanvas(ActionFinger.Get(), 0, 0.5, actionFingerTween);
      if (bootsBuy) bootsBuy->Press();
      LogFteStep("BuyBoots");
      AdvanceStateAfterDelay(TutState::ExitMenu, 1);
      break;
    case TutState::ExitMenu:
      UIScreenManager::Instance()->BackToRoot();
      state = TutState::Wait;
      CompleteTutorial();
      break;
    default:
      break;
  }
}

void FTETutorial_2::FindBuyButton() {
  UIScreen* store = UIScreenManager::Instance()->GetActiveScreenInStack("StoreScreen");
  UIGearStoreTab* tab = store ? store->Object().GetComponentInChildren<UIGearStoreTab>(true) : nullptr;
  kit::PriceButton* buy = tab ? tab->FetchTutorialBuyButton() : nullptr;
  if (!buy) {
    state = TutState::ExitMenu;
    return;
  }
  bootsBuy = buy->GetButton();
  if (finger) {
    finger->ActivateAt(buy->Object(), FingerAnimation::Tap);
    finger->rootCG->SetAlpha(0);
  }
  AlphaTweenCanvas(ActionFinger.Get(), 1, 0.25, actionFingerTween);
  state = TutState::BuyBoots;
}

void FTETutorial_2::CompleteTutorial() {
  TutorialController::MarkTutorialComplete(Definition());
  if (const TutorialManagerData* data = TutorialManagerData::Instance()) CreateAfterDelay(data->FTE11_fire.Get(), 1);
  KillTutorial();
}

void FTETutorial_2::Build(GameObject& object) {
  GameObject& root = TutorialParts::Root(object);
  auto& tutorial = root.AddComponent<FTETutorial_2>();
  tutorial.ParentRect = RectOf(root);
  TutorialParts::ClickArea(root, "ClickArea", {tutorial, &FTETutorial_2::ScreenClick});

  GameObject& column = TutorialParts::MessageColumn(root);
  auto card = kit::Stack(column).Card();
  auto& progress = card.Object().AddComponent<CanvasGroup>();
  progress.SetAlpha(0);
  progress.SetBlocksRaycasts(false);
  tutorial.BlockProgressArea = progress;
  tutorial.collectParam = card.Heading(kit::Words("TUTORIAL/FTE2_COLLECT", {{"NUM", "10"}}));
  auto row = card.Row();
  row.Picture("blocks/dirt", Theme::IconSize * 0.6f);
  tutorial.BlockProgressFillImg = row.Bar(Tone::Go);
  tutorial.BlockProgressCount = row.Text(kit::Literal("0 / 10"), TextRole::Number, Tone::Text);
  tutorial.TapFingerCorner = TutorialParts::Message(column, "TapFingerCorner", "TUTORIAL/FTE2_TAP_THE_WALL");

  UIFTEFinger& finger = UIFTEFinger::Build(root);
  tutorial.finger = finger;
  tutorial.ActionFinger = *finger.rootCG;
  tutorial.ActionFingerLoc = *finger.RootTransform;
}
