#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/OrderedMap.h"
#include "ui/UIScreenManager.h"

class Ability;
class Canvas;
class CanvasGroup;
class UIAbilityButton;

/// The row of ability slots on the main view, one button for each slot of the save in the slots' order. It stays
/// hidden until some slot holds an ability, hides while a menu covers the screen in portrait, and in landscape moves
/// its buttons to a parent of their own beside the menus.
class UIAbilityScreen : public UIScreen {
 public:
  /// Where the HUD finds the template of one slot button.
  static inline const std::string BUTTON_TEMPLATE = "UI/AbilityButton";

  /// The bar of the main view, or none.
  static UIAbilityScreen* Instance();

  /// Enabling and disabling it shows and hides the bar.
  Ref<Canvas> abilityLayoutRootCanvas;
  /// Other canvases of the HUD that hide and show with the bar when a menu opens and closes.
  std::vector<Ref<Canvas>> otherHideRootCanvas;
  /// By slot id; filled when the bar starts.
  OrderedMap<std::string, Ref<UIAbilityButton>> abilityButtons;
  Ref<GameObject> transformToSpawnAbilities, transformToSpawnLandscapeAbilities;

  /// One of the six menus of the bottom bar.
  static bool PrimaryScreen(std::string_view screenName);
  /// Shows the bar unless a menu is up in portrait.
  void CheckAbilityUnlock();
  /// Orders the buttons as the slots stand and shows the unlocked ones, once some slot holds an ability.
  void UpdateNumberOfSlotsShowing();
  void OnScreenRescale();
  void OnScreenChange(std::string screenName, bool isModal);
  /// Does nothing for none.
  static void SetActiveCanvas(Canvas* canvas, bool doShow);
  /// For an ability's `OnAbilityUnlock`: leaves that event of every equipped ability and shows the bar.
  void OnAbilityUnlock();

  /// Builds the bar into `parent`, a part of the HUD above its menu bar.
  static void Build(GameObject& parent);
  /// Builds one slot button; the template the bar makes its buttons from.
  static void BuildButton(GameObject& root);
  /// The strip under a slot's picture that holds its name: two short lines at the floor.
  static constexpr float NameStrip = 38;
  /// How high the top of the row of slots stands over the foot of the screen the way it is turned, in the HUD's
  /// units: read from the row itself, so that what keeps above the bar follows its size and its lift.
  static float RowTop(bool landscape);
  /// The HUD's units to the pixels of `screen`: the bar's own canvas's scale, or without a bar the scale it is built
  /// to, following the screen's width upright, or its height on a screen wider than that.
  static float HudScale(Vec2 screen);
  /// How far right of the screen's left side, in pixels, the last slot shown sideways ends: the menus' edge while
  /// none shows, and none at all (0) while the bar is hidden.
  static float LandscapeSlotsRight(Vec2 screen);

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void AbilityController_OnAbilitySlotChange();
  void AbilityController_OnAbilityChange(Ability* oldAbility, Ability* newAbility);
  void Subscribe(bool on);
  void LeaveUnlockEvents();

  bool m_abilitiesHidden = true;
  /// Fade the slots while the block-sync panel, open, lies over them.
  Ref<CanvasGroup> landscapeSlotsGroup, portraitSlotsGroup;
};
