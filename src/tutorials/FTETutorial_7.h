#pragma once

#include <cstdint>

#include "engine/data/Enum.h"
#include "tutorials/TutorialOverlay.h"

class CanvasGroup;
class RectTransform;

ENUM(FTETutorial_7_TutState, int32_t, Init, Wait, ChestOpening, ChestOpened)

/// The seventh tutorial: the free chest is made ready, the finger leads to it through the chest menu, and once it is
/// open points at the runic counter, which opens the offers.
class FTETutorial_7 : public TutorialSteps<FTETutorial_7, FTETutorial_7_TutState> {
 public:
  using TutState = FTETutorial_7_TutState;
  static inline const std::string TemplateName = "FTETutorial_7";
  static constexpr double DAY = 86400;

  Ref<UIFTEFinger> finger;
  Ref<RectTransform> parent;
  Ref<CanvasGroup> Text;
  double timeStarted = 0;
  bool isChestUIOpened = false;

  /// The chest menu opened, showing the free chest at `freeChestButton`.
  void OnOpenChestMenu(GameObject* freeChestButton);
  void OnCloseChestMenu();
  void OpenedFreeChest();
  void ScreenClick();

 protected:
  void Start() override;
  void Update() override;

 private:
  static void GiveADayOfChestTime();
};
