#pragma once

#include <cstdint>

#include "engine/anim/Tween.h"
#include "engine/data/Enum.h"
#include "tutorials/TutorialOverlay.h"

class BlockData;
class Button;
class CanvasGroup;
namespace kit {
class Bar;
}  // namespace kit
class Label;
class RectTransform;

ENUM(FTETutorial_2_TutState, int32_t, Wait, Init, WaitForBreak, FingerToMenu, OpenMenu, BuyBoots, ExitMenu)

/// The second tutorial: collect a few dirt blocks, then buy the first piece of gear in the store.
class FTETutorial_2 : public TutorialSteps<FTETutorial_2, FTETutorial_2_TutState, FTETutorial_2_TutState::Init> {
 public:
  using TutState = FTETutorial_2_TutState;
  static inline const std::string TemplateName = "FTETutorial_2";

  Ref<RectTransform> ParentRect, ActionFingerLoc;
  Ref<CanvasGroup> TapFingerCorner, ActionFinger, BlockProgressArea;
  Ref<UIFTEFinger> finger;
  Ref<Label> collectParam, BlockProgressCount;
  Ref<kit::Bar> BlockProgressFillImg;

  float shownFill = 0;
  int64_t currentDirt = -1;
  /// The player has been told that a tap now leaves the store.
  bool toldHowToLeave = false;
  int64_t dirtTarget = 10;
  TweenId dirtFillTween = -1, actionFingerTween = -1, fingerCornerTween = -1;
  Ref<Button> bootsBuy;

  void ScreenClick();

 protected:
  void Start() override;
  void Update() override;
  void AddParts(TutorialParts::Overlay& parts) override;

 private:
  void Init();
  void FingerToMenu();
  void OnBlockBreak(const BlockData* block);
  /// Shows the finger at `target`, fading in over `seconds`.
  void PointAt(GameObject& target, double seconds);
  void FindBuyButton();
  void TapCornerHint();
};
