#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/Tween.h"
#include "engine/core/Callback.h"
#include "engine/scene/Component.h"

class CanvasGroup;
class GameObject;
class RectTransform;
class TutorialEntity;
class TutorialManagerData;
class UIFTEFinger;
class UIHUDController;
class UISimplePopup;
class UITabbedWindow;

/// What every tutorial overlay does the same way: its delayed steps, its fades, its hand-over to the next tutorial,
/// and finding what to point at. Each tutorial is a component on the root of its own template, with its own steps.
class TutorialOverlay : public Component {
 public:
  /// The menu bar's buttons, by the names the bar gives them.
  static inline const std::string InventoryButton = "ItemsButton", StoreButton = "StoreButton",
                                  PlayerButton = "HeroButton", ChestButton = "ChestsButton", MapButton = "MapButton",
                                  RunicButton = "RunicButton";

  /// Runs `action` after `seconds` of game time, unless this overlay is gone by then.
  void ActionAfterDelay(Callback<> action, double seconds);
  /// Fades `group` to `to` after `delay`, cancelling the fade that `tracker` holds.
  void AlphaTweenCanvas(CanvasGroup* group, float to, double seconds, TweenId& tracker, double delay = 0);
  /// The same, with no tracker to keep.
  void AlphaTweenCanvas(CanvasGroup* group, float to, double seconds);
  /// Removes the overlay.
  void KillTutorial();

  /// The next tutorial's creation after `seconds`: it outlives this overlay but not the main scene.
  static void AfterDelayOutlivingTutorial(Callback<> action, double seconds);
  /// Shows the tutorial of `next` (a member of `TutorialManagerData`) after `seconds`, through the delay above.
  static void CreateAfterDelay(const TutorialEntity* next, double seconds);
  /// The popup that gives the tutorial chest, with one button that opens it; none without the popup's template.
  static UISimplePopup* ShowChestPopup(const std::string& titleTerm, const std::string& messageTerm, Callback<> open);
  /// The tutorials' configuration; none when it failed to load.
  static const TutorialManagerData* Tutorials();
  /// One tap on the wall, as a tap through the overlay.
  static void TapHit();
  static void LogFteStep(std::string_view step);
  static UIHUDController* Hud();
  /// Switches the bar's buttons off by the mask of `UIHUDController`; or all back on.
  static void SetHudMask(int mask);
  static void ClearHudMask();
  /// The visible object of that name in the bar, or in the screen on top; none when there is none.
  static GameObject* FindOnScreen(std::string_view name);
  /// The first object of that name under `root`, active or not.
  static GameObject* FindUnder(GameObject& root, std::string_view name);
  /// The tabbed window of the screen on top; none when that screen has none.
  static UITabbedWindow* ActiveTabbedWindow();
  static bool InLandscape();
  /// The overlay hides behind menus: `group` is shown only while no screen is open over the main view.
  static void HideBehindMenus(CanvasGroup* group);

 private:
  Routine Delayed(Callback<> action, double seconds);
};

/// A tutorial with steps of type `State`.
template <class State>
class TutorialSteps : public TutorialOverlay {
 public:
  State state{};

  /// Moves to `toState` after `seconds`, only when the step is still `stateCheck` then (any step without one).
  void AdvanceStateAfterDelay(State toState, double seconds, std::optional<State> stateCheck = std::nullopt) {
    ActionAfterDelay({this,
                      [this, toState, stateCheck] {
                        if (!stateCheck || state == *stateCheck) state = toState;
                      }},
                     seconds);
  }
};
