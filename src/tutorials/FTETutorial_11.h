#pragma once

#include <cstdint>

#include "engine/data/Enum.h"
#include "tutorials/TutorialOverlay.h"

class CanvasGroup;
class RectTransform;
enum class PowerState : int32_t;

ENUM(FTETutorial_11_TutState, int32_t, Init, Wait, OnFire, OnFireEnded)

/// The third tutorial: the power meter fills within a few blocks, the pickaxe catches fire for a short while with a
/// few extra blocks a hit, and the first chest follows.
class FTETutorial_11 : public TutorialSteps<FTETutorial_11, FTETutorial_11_TutState> {
 public:
  using TutState = FTETutorial_11_TutState;
  static inline const std::string TemplateName = "FTETutorial_11";
  /// The stat origin of the extra blocks.
  static inline const std::string BonusOrigin = "FTE11_fire";

  Ref<UIFTEFinger> finger;
  Ref<RectTransform> parent;
  Ref<CanvasGroup> SmokingText, OnFireText, OnFireDoneText;

  /// Both buttons of the chest popup: opens the tutorial chest and completes.
  void OpenChestWithAbility();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void AddParts(TutorialParts::Overlay& parts) override;
  void OnComplete() override { ClearOverrides(); }

 private:
  void Init();
  void KeepMeterReady();
  void OnPowerState(PowerState powerState);
  void OfferChest();
  static void ClearOverrides();
};
