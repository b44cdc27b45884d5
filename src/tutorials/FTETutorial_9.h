#pragma once

#include <cstdint>

#include "engine/data/Enum.h"
#include "tutorials/TutorialOverlay.h"

class CanvasGroup;
class RectTransform;

ENUM(FTETutorial_9_TutState, int32_t, Init, WaitForCave, WaitForRunicStoreOpen, WaitForRunicPurchase, Wait)

/// The last tutorial of the chain: from the cave on, the runic counter opens the runic store, whose free gift the
/// player takes, once. It stands over everything, the store it points into included.
class FTETutorial_9 : public TutorialSteps<FTETutorial_9, FTETutorial_9_TutState, FTETutorial_9_TutState::Init> {
 public:
  using TutState = FTETutorial_9_TutState;
  static inline const std::string TemplateName = "FTETutorial_9";
  static inline const std::string StoreScreen = "UIStoreScreen";

  Ref<GameObject> screenBlocker;
  Ref<UIFTEFinger> finger;
  Ref<RectTransform> parent;
  Ref<CanvasGroup> Text;

  void ScreenClick();

 protected:
  void Update() override;

 private:
  static bool StoreIsUp();
  Routine PointAtGiftAtEndOfFrame();
};
