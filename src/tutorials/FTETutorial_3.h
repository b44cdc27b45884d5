#pragma once

#include <cstdint>

#include "engine/anim/Tween.h"
#include "engine/data/Enum.h"
#include "tutorials/TutorialOverlay.h"

class Button;
class CanvasGroup;
class RectTransform;
namespace kit {
class Bar;
class TabStrip;
}  // namespace kit

ENUM(FTETutorial_3_TutState, int32_t, Wait, Init, CheckPicksTarget, WaitForMenuClose, OpenMenu, BuyPoint,
     FingerToIdleTree, OpenIdleTree, FingerToHopperSkill, OpenSkillInfo, SkillPopupActive, SkillUnlock)

/// The eighth tutorial: once the player holds enough picks, buy a skill point in the hero menu and learn the first
/// skill of the idle tree.
class FTETutorial_3 : public TutorialSteps<FTETutorial_3, FTETutorial_3_TutState, FTETutorial_3_TutState::Init> {
 public:
  using TutState = FTETutorial_3_TutState;
  static inline const std::string TemplateName = "FTETutorial_3";
  static constexpr int SkillsTab = 1;
  static constexpr int IdleTree = 4;

  Ref<GameObject> screenBlocker;
  Ref<RectTransform> ParentRect, ActionFingerLoc;
  Ref<CanvasGroup> rootCG, TapFingerCorner, ActionFinger, PicksProgressCG;
  Ref<UIFTEFinger> finger;
  Ref<kit::Bar> ProgressBarFill;

  Ref<Button> buyPointButton, hopperSkillButton, skillUnlockButton;
  double picksTarget = 100;
  double picksHolder = -1;
  TweenId actionFingerTween = -1, fingerCornerTween = -1, progressAreaTween = -1;

  FTETutorial_3() { alphaChecksOn = true; }

  void ScreenClick();

 protected:
  void Update() override;
  void AddParts(TutorialParts::Overlay& parts) override;

 private:
  void CheckPicksTarget();
  void ShowSkillsTab();
  void PointAtPurchase();
  /// Shows the idle tree and points at its first skill.
  void PointAtHopperSkill();
  static GameObject* IdleTreePage();
  /// The hero menu's row of skill trees; none while it is not on screen.
  static kit::TabStrip* SkillTrees();
  /// Shows the finger at `target`, fading in over half a second.
  void PointAt(GameObject* target);
};
