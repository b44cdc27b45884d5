#include "tutorials/FTETutorial_3.h"

#include <algorithm>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/scene/GameObject.h"
#include "progression/skills/SkillController.h"
#include "save/SaveData.h"
#include "tutorials/UIFTEFinger.h"
#include "ui/UIScreenManager.h"
#include "ui/UITabbedWindow.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/Bar.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Stack.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/Theme.h"

namespace {

UIScreen* HeroMenu() { return UIScreenManager::Instance()->GetActiveScreenInStack("PlayerEquipMenu"); }

/// The first price button under `root`.
Button* PriceUnder(GameObject& root) {
  kit::PriceButton* price = root.GetComponentInChildren<kit::PriceButton>(true);
  return price ? &price->GetButton() : nullptr;
}

}  // namespace

void FTETutorial_3::Update() {
  switch (state) {
    case TutState::Init:
      if (LeaveIfComplete()) return;
      state = TutState::CheckPicksTarget;
      AlphaTweenCanvas(PicksProgressCG.Get(), 1, 1, progressAreaTween);
      break;
    case TutState::CheckPicksTarget:
      CheckPicksTarget();
      break;
    case TutState::WaitForMenuClose:
      if (StepEnded()) state = TutState::CheckPicksTarget;
      break;
    default:
      break;
  }
  if (alphaChecksOn) HideBehindMenus(rootCG.Get());
}

void FTETutorial_3::CheckPicksTarget() {
  const double picks = Picks();
  if (picks < picksTarget) {
    if (picks != picksHolder && ProgressBarFill) {
      picksHolder = picks;
      ProgressBarFill->SetValue(static_cast<float>(std::clamp(picks / picksTarget, 0.0, 1.0)));
    }
    return;
  }
  if (UIScreenManager::Instance()->HasActiveNonRootScreen() && !InLandscape()) {
    state = TutState::WaitForMenuClose;
    return;
  }
  if (screenBlocker) screenBlocker->SetActive(true);
  alphaChecksOn = false;
  if (rootCG) rootCG->SetAlpha(1);
  if (ProgressBarFill) ProgressBarFill->SetValue(1);
  if (TapFingerCorner && TapFingerCorner->Alpha() > 0) AlphaTweenCanvas(TapFingerCorner.Get(), 0, 1, fingerCornerTween);
  AlphaTweenCanvas(PicksProgressCG.Get(), 0, 1.5, progressAreaTween);
  if (GameObject* hero = Target("hero")) PlaceBuiltInFinger(*finger, *hero);
  ActionAfterDelay({this,
                    [this] {
                      if (state == TutState::OpenMenu) AlphaTweenCanvas(ActionFinger.Get(), 1, 1, actionFingerTween);
                      if (UIHUDController* hud = Hud()) hud->ClearButtonState(UIHUDController::Player);
                    }},
                   1.5);
  // The hero button is the step's from the moment the blocker rises over it: a tap on it while the finger is still
  // on its way in opens the menu, where it was once taken by the blocker and lost.
  state = TutState::OpenMenu;
}

void FTETutorial_3::PointAt(GameObject* target) {
  if (target) PlaceBuiltInFinger(*finger, *target);
  AlphaTweenCanvas(ActionFinger.Get(), 1, 0.5, actionFingerTween);
}

void FTETutorial_3::ShowSkillsTab() {
  UIScreenManager& screens = *UIScreenManager::Instance();
  if (screens.GetActiveScreenName() != "PlayerEquipMenu") {
    screens.BackToRoot();
    screens.Show("PlayerEquipMenu");
  }
  if (UITabbedWindow* window = ActiveTabbedWindow(); window && window->LastIndex() != SkillsTab)
    window->ShowTabIndex(SkillsTab);
}

void FTETutorial_3::ScreenClick() {
  switch (state) {
    case TutState::OpenMenu: {
      state = TutState::Wait;
      AlphaTweenCanvas(ActionFinger.Get(), 0, 0.5, actionFingerTween);
      ShowSkillsTab();
      LogFteStep("OpenSkillTab");
      const bool skipPurchase =
          SkillController::NextSkillPointCost() > Picks() && SaveData::Instance().skillPointsPending > 0;
      ActionAfterDelay(skipPurchase ? Callback<>{this, &FTETutorial_3::PointAtHopperSkill}
                                    : Callback<>{this, &FTETutorial_3::PointAtPurchase},
                       1);
      break;
    }
    case TutState::BuyPoint:
      AlphaTweenCanvas(ActionFinger.Get(), 0, 0.5, actionFingerTween);
      if (buyPointButton) buyPointButton->Press();
      LogFteStep("SkillPointBuy");
      state = TutState::Wait;
      ActionAfterDelay({this, &FTETutorial_3::PointAtHopperSkill}, 1);
      break;
    case TutState::FingerToHopperSkill:
      state = TutState::Wait;
      ActionAfterDelay({this, &FTETutorial_3::PointAtHopperSkill}, 1);
      break;
    case TutState::OpenSkillInfo:
      // The skill's row unlocks it in place: its own price button is the unlock.
      state = TutState::Wait;
      AlphaTweenCanvas(ActionFinger.Get(), 0, 0.5, actionFingerTween);
      skillUnlockButton = hopperSkillButton;
      state = TutState::SkillUnlock;
      ScreenClick();
      break;
    case TutState::SkillUnlock:
      state = TutState::Wait;
      if (skillUnlockButton) skillUnlockButton->Press();
      LogFteStep("SkillUnlock");
      CompleteTutorial();
      break;
    default:
      break;
  }
}

void FTETutorial_3::PointAtPurchase() {
  UIScreen* menu = HeroMenu();
  GameObject* buy = menu ? FindUnder(menu->Object(), TargetName("skillPoint")) : nullptr;
  Button* button = buy ? PriceUnder(*buy) : nullptr;
  buyPointButton = button;
  PointAt(button ? &button->Object() : nullptr);
  state = TutState::BuyPoint;
}

GameObject* FTETutorial_3::IdleTreePage() {
  UIScreen* menu = HeroMenu();
  return menu ? FindUnder(menu->Object(), "Tree" + std::to_string(IdleTree)) : nullptr;
}

kit::TabStrip* FTETutorial_3::SkillTrees() {
  GameObject* tree = IdleTreePage();
  return tree && tree->Parent() ? tree->Parent()->GetComponentInChildren<kit::TabStrip>(true) : nullptr;
}

void FTETutorial_3::PointAtHopperSkill() {
  // A skill is learned with a point: with none in hand (the purchase was refused, or the point went elsewhere), a tap
  // on the skill would only be told it needs one, so the finger goes back to the purchase first.
  if (SaveData::Instance().skillPointsPending <= 0) {
    ShowSkillsTab();
    PointAtPurchase();
    return;
  }
  ShowSkillsTab();
  // The lesson turns to the idle tree itself, as it turned to the skills tab: the point just bought goes into the
  // skill the finger shows, and no tap on a tree's tab stands between the two, where the trees' other skills, lit up
  // by the new point, would read as what the finger asks for.
  if (kit::TabStrip* trees = SkillTrees(); trees && trees->Current() != IdleTree && IdleTree < trees->Count())
    trees->Show(IdleTree);
  GameObject* tree = IdleTreePage();
  Button* skill = tree ? PriceUnder(*tree) : nullptr;
  if (skill) hopperSkillButton = *skill;
  PointAt(skill ? &skill->Object() : nullptr);
  state = TutState::OpenSkillInfo;
}

void FTETutorial_3::AddParts(TutorialParts::Overlay& parts) {
  auto card = kit::Stack(*parts.column).Card();
  card.Object().SetSiblingIndex(0);
  auto& progress = card.Object().AddComponent<CanvasGroup>();
  progress.SetAlpha(0);
  progress.SetBlocksRaycasts(false);
  PicksProgressCG = progress;
  card.Heading(Term("picks"));
  auto row = card.Row();
  row.Picture("ui/picks", Theme::IconSize * 0.6f);
  ProgressBarFill = row.Bar(Tone::Picks);
}
