#pragma once

#include "engine/anim/Tween.h"
#include "tutorials/TutorialOverlay.h"
#include "ui/kit/Room.h"

class BlockData;
class CanvasGroup;

/// The first tutorial: tap the wall, look at the blocks in the bag, swing the phone. It runs on every start and, when
/// it is complete already, hands over to the tutorial where the player left off.
///
/// Steps: 0 waits for the first tap; 1 taps blocks; 2 points at the bag; 3 is back from the bag; 4 waits for a swing;
/// 10 completes; 11 hands over; 12 leaves with no successor; 13 is completing; -1 is between steps.
class FTETutorial_1 : public TutorialSteps<FTETutorial_1, int> {
 public:
  static inline const std::string TemplateName = "FTETutorial_1";

  Ref<GameObject> BackgroundFade;
  Ref<CanvasGroup> BackgroundFadeGroup, TapFingerGroup, TitleText, BottomText, KeepClickingText, NiceCheckInvText,
      DismissHelper, DeviceSwingImg, DeviceSwingText, NiceSwing;
  Ref<UIFTEFinger> TapFingerAni;
  /// The overlay's tap area: only the bag's step asks for a tap on what the finger points at.
  Ref<TutorialTapArea> tapArea;

  bool loopCheck = true;
  bool isMobile = false;
  bool didSwing = false;
  /// The bag has been opened from its step; until then every tap on the overlay digs.
  bool bagOpened = false;
  /// The block the bag's step pointed at has said its name: the next tap closes the bag.
  bool bagReadable = false;
  /// Leaves the bag's own taps to it while the lesson waits for its close button.
  Ref<kit::OpenDuringLessons> openBag;
  int blocksBroken = 0;
  TweenId currentTween = -1;
  /// The wall's shade, which more than one step fades.
  TweenId shadeTween = -1;
  double truePickHolder = -1;

  /// Unforced; false, with nothing done, without a tutorial manager.
  static bool CreateTutorial() { return Show(TemplateName, false); }
  void ScreenClick();
  /// Marks the tutorial complete and says goodbye; the next one follows from step 11, while taps still dig.
  void CompleteTutorial() override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void AddParts(TutorialParts::Overlay& parts) override;

 private:
  void Begin();
  void OnBlockBreak(const BlockData* block);
  void SwingCheck();
  void PlayFingerClip(std::string_view clip);
  void ShowInventory();
  /// The finger taps on the dirt in the bag's blocks tab.
  void PointAtDirt();
  /// The bag's step is taken: the bag opens on its blocks, or stays open beside the wall.
  void OpenBag();
  /// The name has stood long enough: the next tap closes the bag, as its words say.
  void MayCloseBag();
  /// Closes the bag and asks for a swing.
  void CloseBag();
  /// The bag, read in while its close button is asked for, goes back under the lessons' blockers.
  void LeaveTheBag();
};
