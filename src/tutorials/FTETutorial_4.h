#pragma once

#include <cstdint>

#include "engine/anim/Tween.h"
#include "engine/data/Enum.h"
#include "tutorials/TutorialOverlay.h"

class Button;
class CanvasGroup;
class RectTransform;
class UIChestWidget;
struct ChestDiscoveryItem;

ENUM(FTETutorial_4_TutState, int32_t, Wait, Init, WaitForTundra, EnableChestDiscov, CheckForWallCountTab,
     BeginBreaksWait, WaitForWallBreaks, OpenMenu, OpenChestInfo, UnlockChest)

/// The eleventh tutorial: from the tundra on, breaking a short run of walls finds the tutorial chest, and the finger
/// leads through the chest menu to start unlocking it.
class FTETutorial_4 : public TutorialSteps<FTETutorial_4, FTETutorial_4_TutState, FTETutorial_4_TutState::Init> {
 public:
  using TutState = FTETutorial_4_TutState;
  static inline const std::string TemplateName = "FTETutorial_4";

  Ref<GameObject> screenBlocker;
  Ref<RectTransform> ParentRect, ActionFingerLoc;
  Ref<CanvasGroup> rootCG, TapFingerCorner, ActionFinger;
  Ref<UIFTEFinger> finger;

  Ref<UIChestWidget> chestWidget;
  Ref<Button> startUnlockButton;
  int32_t chestIndex = -1;
  bool fireCheckOverride = false;
  /// The click area was taken down while a menu hid the finger; it comes back with the finger.
  bool blockerStepsAside = false;
  int32_t wallTarget = 30;
  TweenId actionFingerTween = -1, fingerCornerTween = -1;

  FTETutorial_4() { alphaChecksOn = true; }

  /// The slot that holds the tutorial chest: an active one first, else any that is not empty; -1 for none.
  static int32_t FindTutorialChestIndex();
  void ScreenClick();

 protected:
  void Update() override;
  void OnComplete() override;

 private:
  void Step();
  void FireCheck();
  /// Keeps the click area off while the finger is hidden behind a menu.
  void BlockerFollowsFinger();
  void OnChestDiscovered(const ChestDiscoveryItem& item);
  void Discovered();
  static bool HoldsTutorialChest();
  /// Shows the finger at `target`, fading in over `seconds` after `delay`.
  void PointAt(GameObject& target, double seconds, double delay = 0);
  /// Opens the chest screen and points at the tutorial chest in it.
  void OpenChestMenu();
  void PointAtChestWidget();
  /// Opens the information popup of the tutorial chest, then points at its start button.
  void ShowChestInfo();
  void PointAtStartButton();
  /// Starts the tutorial chest's timer straight away, for when the popup could not show.
  void StartTutorialChest();
  void Unsubscribe();
};
