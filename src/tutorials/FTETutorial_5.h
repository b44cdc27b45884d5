#pragma once

#include <cstdint>

#include "engine/data/Enum.h"
#include "tutorials/TutorialOverlay.h"
#include "ui/kit/Words.h"

class Ability;
class CanvasGroup;
class RectTransform;
class UIAbilityButton;
class UIAbilityButtonv3;
class UIAbilityInfoPopup;
class UIAbilityTab;

ENUM(FTETutorial_5_TutState, int32_t, Wait, Init, FingerToMenu, OpenMenu, OpenAbilityInfo, WaitForAbilityInfo,
     EquipButton, ChooseSlot, WaitForMenuClose, PointAtAbility, ClickAbility, WaitForAbilityComplete, OpenStore,
     WaitForStoreClose)

/// The fourth tutorial: equip the drill from the hero menu, use it from the ability bar, then look at the store. It
/// waits, unseen, until the drill is unlocked (the first chest gives it), and gives way to an earlier tutorial still
/// to be done.
class FTETutorial_5 : public TutorialSteps<FTETutorial_5, FTETutorial_5_TutState, FTETutorial_5_TutState::Init> {
 public:
  using TutState = FTETutorial_5_TutState;
  static inline const std::string TemplateName = "FTETutorial_5";
  /// Seconds between two looks for an earlier tutorial.
  static constexpr float CHECK_TUT_DELAY = 1;

  Ref<GameObject> screenBlocker;
  Ref<UIFTEFinger> fteFinger;
  Ref<RectTransform> ParentRect;
  Ref<CanvasGroup> rootCG, BuyNewStuffText;

  Ref<UIAbilityTab> abilityTab;
  Ref<UIAbilityButtonv3> drillButton, equipSlot;
  Ref<UIAbilityInfoPopup> infoPopup;
  Ref<UIAbilityButton> drillButtonInScene;
  Ref<Ability> drillAbility;
  float m_checkForTutorial = 0;
  bool hasSignaledForComplete = false;

  void ScreenClick();

 protected:
  void Update() override;
  void AddParts(TutorialParts::Overlay& parts) override;

 private:
  bool WaitForDrill();
  /// The drill sits in one of the bar's slots.
  bool DrillEquipped() const;
  void Step();
  void PointAtAbility();
  void WaitForAbilityComplete();
  void SetBlocker(bool on);
  /// What the finger says beside the step it points at; empty words for none.
  void Say(const kit::Words& words);
  /// The hero menu is on top, still at the abilities where the drill was equipped.
  bool StillWhereEquipped() const;
  void ToRootAndPointAtAbility();
  /// Upright, a player left alone in the hero menu after equipping is shown its close button; the step moves on once
  /// the menu is closed.
  void PointAtClose();
  bool fetched = false;
  /// The note that says where the lesson goes once the drill is equipped, while it shows.
  Ref<GameObject> toTheWall;
  /// The player touched the screen after equipping the drill: the menu is left to them.
  bool menuTouched = false;
};
