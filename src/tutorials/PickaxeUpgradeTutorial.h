#pragma once

#include <cstdint>

#include "engine/anim/Tween.h"
#include "engine/data/Enum.h"
#include "tutorials/TutorialOverlay.h"

class Button;
class PickaxeData;
class CanvasGroup;
class RectTransform;

ENUM(PickaxeUpgradeTutorial_TutState, int32_t, Wait, Init, OpenMenu, UpgradePick)

/// Shown after the first prestige: the bag's pickaxe tab, and a pickaxe upgraded there.
class PickaxeUpgradeTutorial : public TutorialSteps<PickaxeUpgradeTutorial, PickaxeUpgradeTutorial_TutState,
                                                    PickaxeUpgradeTutorial_TutState::Init> {
 public:
  using TutState = PickaxeUpgradeTutorial_TutState;
  static inline const std::string TemplateName = "PickaxeUpgradeTutorial";
  static constexpr int PickaxeTab = 1;

  Ref<GameObject> screenBlocker;
  Ref<RectTransform> ParentRect, ActionFingerLoc;
  Ref<CanvasGroup> rootCG, ActionFinger;
  Ref<UIFTEFinger> finger;
  Ref<Button> pickUpgradeButton;
  TweenId actionFingerTween = -1;

  void ScreenClick();
  /// The strongest pickaxe owned that its block price levels now; none when every one waits for a later prestige.
  static PickaxeData* UpgradableForBlocks();

 protected:
  void Update() override;

 private:
  void PointAtUpgrade();
  /// Takes in hand a pickaxe that the tab can offer an upgrade for, when the one in hand has none now.
  void ShowAnUpgradablePickaxe();
};
