/*
 * Takes the player from gathering dirt to a first purchase in the gear store. Start lets players
 * who have prestiged or ascended skip it; for the others Init tops up the dirt, and block breaks
 * move the progress card until the target is met. From there ScreenClick carries the steps: open
 * the store, press the buy button, leave. Wait is the gap between steps, in which a delayed action
 * brings the next state.
 */
#include "tutorials/FTETutorial_2.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Label.h"
#include "engine/scene/GameObject.h"
#include "game/GameData.h"
#include "game/store/UIGearStoreTab.h"
#include "mining/BlockData.h"
#include "mining/wall/Block.h"
#include "mining/wall/BlockLevelManager.h"
#include "mining/wall/Damage.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeSaveData.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "tutorials/UIFTEFinger.h"
#include "ui/GUIUtil.h"
#include "ui/GUIextensions.h"
#include "ui/UIScreenManager.h"
#include "ui/UITabbedWindow.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/Bar.h"
#include "ui/kit/ListRow.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Toast.h"

namespace {

/// Every bar button off but the bag and the settings.
constexpr int MENUS_BUT_BAG = 94;
constexpr int DIRT_ON_THE_WALL = 5;
/// How many dirt blocks are left to collect by hand.
constexpr int64_t LEFT_TO_COLLECT = 3;

int64_t DirtCount() {
  const BlockData* dirt = TutorialOverlay::Dirt();
  return dirt ? GameData::GetInventoryCount(*dirt) : 0;
}

}  // namespace

void FTETutorial_2::Start() {
  TutorialOverlay::Start();
  // Subscribed even when the lesson is about to be skipped below; OnBlockBreak ignores breaks
  // outside WaitForBreak.
  BlockLevelManager::Instance()->OnBlockBreak += {this, &FTETutorial_2::OnBlockBreak};
  if (PrestigeController::Level() <= 0 && AscensionController::Level() <= 0) return;
  // A player who prestiged knows the store: the wood pickaxe gets the level the purchase would have led to.
  UIScreenManager::Instance()->BackToRoot();
  // Only a level of 1 or less is raised, so a better pickaxe is not put back to 2. The stats are
  // updated afterwards because the level is written straight into the save data.
  if (PickaxeData* wood = PickaxeController::WoodPickaxe(); wood && PickaxeController::GetLevel(*wood) <= 1) {
    if (PickaxeSaveData* saved = wood->GetPickaxeSaveData(true)) saved->level = 2;
    Damage::UpdateCurrentStats();
  }
  CompleteTutorial();
}

void FTETutorial_2::Update() {
  switch (state) {
    case TutState::Init:
      Init();
      break;
    case TutState::FingerToMenu:
      FingerToMenu();
      break;
    case TutState::ExitMenu:
      // Any tap now takes the player back to the wall, so the words say so, over the store where the eyes are, and
      // off the row of the gear just bought, whose rate the player reads now. Sideways the wall is in view beside
      // the store already: there the tap closes the store.
      if (!toldHowToLeave && Hud()) {
        // Update comes by here on each frame until the player leaves, so the flag keeps the toast
        // to one showing.
        toldHowToLeave = true;
        UIScreen* store = UIScreenManager::Instance()->GetActiveScreenInStack("StoreScreen");
        // When no buy button was found, bootsBuy is null and the toast gets no area to keep clear
        // of.
        const auto* row = bootsBuy ? bootsBuy->Object().GetComponentInParent<kit::ListRow>() : nullptr;
        std::vector<Rect> bought;
        if (row && row->Object().ActiveInHierarchy()) bought.push_back(kit::ScreenRectOf(RectOf(row->Object())));
        kit::ShowToast(Hud()->Object().Root(),
                       kit::Words(Term(GUIextensions::IsLandscape() ? "backToDiggingSideways" : "backToDigging")),
                       store ? &store->Object() : nullptr, std::move(bought));
      }
      break;
    default:
      break;
  }
}

void FTETutorial_2::Init() {
  if (LeaveIfComplete()) return;
  SetHudMask(MENUS_BUT_BAG);
  const int64_t held = DirtCount();
  // Leaves about three blocks to dig. With a target of 10 and 2 held, 5 are added to make 7; with
  // 8 held nothing is added and two remain. A player who already holds 12 gets a target of 15
  // instead, so the step is not over before it starts.
  if (held < dirtTarget && dirtTarget - held > LEFT_TO_COLLECT) {
    if (const BlockData* dirt = Dirt())
      GameData::AddBlockToInventory(*dirt, dirtTarget - held - LEFT_TO_COLLECT, false);
  } else if (held >= dirtTarget) {
    dirtTarget = held + LEFT_TO_COLLECT;
  }
  // Five blocks go on the stack, more than the three at most that are still to be collected.
  if (BlockPtr dirt = DirtAsInThePlains()) BlockLevelManager::AddBlocksToStack(dirt, DIRT_ON_THE_WALL);
  if (collectParam) collectParam->SetParameter("NUM", std::to_string(dirtTarget));
  state = TutState::WaitForBreak;
  // Called by hand to draw the starting count. The state must be WaitForBreak by now or the call
  // returns at once, and currentDirt starts at -1 so that even a count of zero is seen as a
  // change.
  OnBlockBreak(nullptr);
  AlphaTweenCanvas(BlockProgressArea.Get(), 1, 1);
  ActionAfterDelay({this, &FTETutorial_2::TapCornerHint}, 10);
}

// The delay is not cancelled when the dirt is collected sooner, so the state is checked here;
// otherwise the hint could appear over a later step.
void FTETutorial_2::TapCornerHint() {
  if (state == TutState::WaitForBreak) AlphaTweenCanvas(TapFingerCorner.Get(), 1, 1, fingerCornerTween);
}

void FTETutorial_2::FingerToMenu() {
  // Set first, so that the next Update does not run this again. The flag below lets taps in this
  // Wait still act as hits, unlike those in the later ones.
  state = TutState::Wait;
  fingerOnItsWay = true;
  if (TapFingerCorner && TapFingerCorner->Alpha() > 0)
    AlphaTweenCanvas(TapFingerCorner.Get(), 0, 0.5, fingerCornerTween);
  if (GameObject* store = Target("store")) PointAt(*store, 1);
  if (UIHUDController* hud = Hud()) hud->ClearButtonState(UIHUDController::Store);
  // The second matches the finger's fade, so a tap opens the store only once the finger is fully
  // shown.
  AdvanceStateAfterDelay(TutState::OpenMenu, 1);
}

// The block itself is ignored and the inventory counted afresh, which is why Init can pass null.
void FTETutorial_2::OnBlockBreak(const BlockData*) {
  if (state != TutState::WaitForBreak) return;
  const int64_t count = DirtCount();
  if (count != currentDirt) {
    currentDirt = count;
    if (BlockProgressCount) {
      BlockProgressCount->SetText(GUIUtil::OutOf(std::min(count, dirtTarget), dirtTarget));
      // The count pops on each new block.
      Transform& pop = BlockProgressCount->GetTransform();
      pop.SetLocalScale(Vec3(1.25f));
      Tweens::Value<Vec3>(
          *BlockProgressCount, [&pop] { return pop.LocalScale(); }, [&pop](Vec3 scale) { pop.SetLocalScale(scale); },
          Vec3(1), 0.25)
          .Ease(Ease::OutBack);
    }
    // The new tween starts from shownFill, the value last drawn, so quick breaks carry the bar on
    // from where it stands.
    if (dirtFillTween != -1) Tweens::Cancel(dirtFillTween);
    // The count can overshoot, hence the clamp here and the min in the text: 12 of 10 gives a full
    // bar and reads as 10.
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

// The state alone decides what a tap does. Steps that start something delayed go to Wait first, so
// a second tap in the meantime cannot open the store or buy twice.
void FTETutorial_2::ScreenClick() {
  switch (state) {
    case TutState::Init:
    case TutState::WaitForBreak:
      TapHit();
      break;
    case TutState::Wait:
      if (fingerOnItsWay) TapHit();
      break;
    case TutState::OpenMenu: {
      fingerOnItsWay = false;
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
  // Without a store, tab or button the purchase is skipped, and the next tap leaves and completes;
  // staying in Wait would leave the lesson stuck.
  if (!buy) {
    state = TutState::ExitMenu;
    return;
  }
  bootsBuy = buy->GetButton();
  PointAt(buy->Object(), 0.25);
  state = TutState::BuyBoots;
}

void FTETutorial_2::PointAt(GameObject& target, double seconds) {
  PlaceBuiltInFinger(*finger, target);
  AlphaTweenCanvas(ActionFinger.Get(), 1, seconds, actionFingerTween);
}

void FTETutorial_2::AddParts(TutorialParts::Overlay& parts) {
  auto card = kit::Stack(*parts.column).Card();
  card.Object().SetSiblingIndex(0);
  auto& progress = card.Object().AddComponent<CanvasGroup>();
  // Invisible and open to taps from the start; Init fades the card in, and the first OnBlockBreak
  // writes the real count over the text given below.
  progress.SetAlpha(0);
  progress.SetBlocksRaycasts(false);
  BlockProgressArea = progress;
  collectParam = card.Heading(kit::Words(Term("collect"), {{"NUM", "10"}}));
  auto row = card.Row();
  const BlockData* dirt = Dirt();
  row.Picture(dirt ? dirt->Icon.Name() : "", Theme::IconSize * 0.6f);
  BlockProgressFillImg = row.Bar(Tone::Go);
  BlockProgressCount = row.Text(kit::Literal("0 / 10"), TextRole::Number, Tone::Text);
}
