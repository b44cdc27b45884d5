#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/canvas/Gui.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/text/TextLayout.h"

/// The frame of the immediate-mode layer, on the main scene's object "GUI": the screen areas the legacy views lay
/// themselves out in, the busy flags that keep its popups and the mob summons apart, the horizontal swipe that turns
/// the tabs of the open menu, and the glow alpha that glowing pickaxes and pictures pulse with.
class mainGUI : public Component {
 public:
  /// The draw depths of the legacy components; a lower depth is drawn on top and hears a tap first.
  enum class GUIdepths : int {
    alertView = 0,
    idleRewardView = 1,
    popupView = 2,
    tutorials = 3,
    hud = 4,
    baseLayer = 5,
    mobLayer = 6,
    /// Under every canvas: the labels that float over the wall never cover a panel or a popup.
    underLayer = Gui::UnderCanvases,
  };
  /// Flags that are on while their owner is busy; any of them makes the layer not interactable.
  enum class GUIState : int {
    PickaxeAndChest = 0,
    CloudOperation = 1,
    OldTutorials = 2,
    PopupViews = 3,
    AdFetch = 4,
    IdleReward = 5,
    DailyReward = 6,
    AdShow = 7,
    NewUIEgg = 8,
    BossEvent = 9,
    NewUIPopup = 10,
  };
  /// The views the layer can switch between; only the default one is left, and it draws nothing.
  enum class GUIview : int { defaultGUI = 0 };

  static constexpr int GUI_STATE_COUNT = 11;

  // The shared areas, window pixels from the top left, from the current screen size.

  /// The GUI column: the whole screen in portrait, its left 40 % in landscape.
  static inline Rect MainGUIArea;
  static inline Rect UpperThirdLocation, MiddleThirdLocation, LowerThirdLocation;
  /// Where taps play: the strip right of the column in landscape, the middle of the column in portrait.
  static inline Rect TouchClickLocation;

  /// Set by a change of the render resolution; the next swipe check only clears it.
  static inline bool disableSwipeCheckThisFrame = false;
  static int MenuSwipeBlockCount() { return menuSwipeBlockCount; }

  static void ToggleGUIState(GUIState gState, bool active);
  static bool GetGUIState(GUIState gState);
  static bool IsGUIStateClean();
  /// Clears every flag; the cached answer stays as it was, so the next question scans the flags.
  /// Nothing in the game calls it yet.
  static void ClearGUIState();
  /// Whether the legacy views may take taps now.
  static bool IsGUIinteractable();
  /// A drag on a menu control holds swipes off until every begun block has ended.
  static void BeginMenuSwipeBlock();
  /// Never takes the count below 0.
  static void EndMenuSwipeBlock();

  /// Runs up and down between 0 and the pickaxe glow's greatest alpha.
  float GlowAlphaLerp() const { return glowAlphaLerp; }
  /// Back to the default view (also after purchases, resets, boss summons).
  void returnToDefaultGUI();
  void switchToGUI(GUIview GUIfunc);
  /// The default view is up, which in landscape it always is.
  bool isDefaultGUI() const;
  /// Nothing in the game calls it yet.
  GUIview GetCurrentView() const { return GUIview::defaultGUI; }

  /// Works the areas out again from the current screen size.
  void runScreenCalculations();
  /// The build talks to a backend title other than the production one, and says so over the play area.
  bool IsNonProdTitle() const { return isNonProdTitle; }
  const Rect& NonProdRect() const { return nonProdRect; }

 protected:
  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void OnGUI() override;

 private:
  void WindowScaled();
  void SwipeCheck();
  void UpdateGlow();
  void swipeChangeGUI(bool isRight);

  static inline std::array<bool, GUI_STATE_COUNT> GUIStateMap{};
  /// A cached "no flag is set".
  static inline bool GUIStateMapShortcut = true;
  static inline int menuSwipeBlockCount = 0;

  GUIview currentView = GUIview::defaultGUI;
  Rect topDismissRect, MenuSwipeRect, nonProdRect;
  bool isNonProdTitle = false;
  std::string nonProdText;
  TextStyle nonProdStyle;
  bool couldBeSwipe = false;
  Vec2 swipeStartPos{0};
  double swipeStartTime = 0;
  float vertSwipeZone = 0, swipeMinDistance = 0;
  double maxSwipeTime = 0.5;
  float glowAlphaLerp = 0;
  float glowLerpDirection = 1;
};
