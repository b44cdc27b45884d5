#pragma once

#include <cstdint>

#include "engine/data/Enum.h"
#include "tutorials/TutorialOverlay.h"

class CanvasGroup;
class RectTransform;

ENUM(FTETutorial_12_TutState, int32_t, Init, Wait, PointAtBackpack, WaitForMenu)

/// The tenth tutorial: a player who has never used a furnace is shown the bag, which opens at the furnace tab.
class FTETutorial_12 : public TutorialSteps<FTETutorial_12, FTETutorial_12_TutState> {
 public:
  using TutState = FTETutorial_12_TutState;
  static inline const std::string TemplateName = "FTETutorial_12";
  static constexpr int FurnaceTab = 3;

  Ref<UIFTEFinger> finger;
  Ref<RectTransform> parent;
  Ref<CanvasGroup> Text;

 protected:
  void Update() override;
};
