#pragma once

#include <string>
#include <vector>

#include "ui/UIScreenManager.h"

class UITabArrowIndicator;
namespace kit {
class TabStrip;
}

/// A menu of several tab panels under a strip of tab buttons, of which one is current. Taps, the arrow keys and swipes
/// turn the tabs. Showing a tabbed window that is up closes it in portrait; in landscape it stays. It is persistent,
/// so it keeps its current tab while hidden, and it closes every other persistent menu when it comes up.
class UITabbedWindow : public UIScreen {
 public:
  /// Raised each time the window comes up, once its tabs are set; the gates of its tabs check then.
  Event<> OnShown;

  /// Makes that tab current, and stores the number even when there is no such tab.
  void ShowTabIndex(int p_index);
  /// Shows the tab that was current last.
  /// Nothing in the game calls it yet.
  void ShowLastIndex();
  /// Switches one panel on or off; a number outside the window is ignored.
  void ToggleWindowActive(int p_index, bool p_active);
  /// Hides or shows a tab's button; a hidden one cannot be reached by a swipe.
  void SetTabButtonShown(int p_index, bool p_shown);
  /// Opens a tab's button to taps, swipes and keys, or shuts it and greys it.
  void SetTabOpen(int p_index, bool p_open, const std::string& shutReason = {});

  int LastIndex() const { return lastIndex; }
  /// The player has turned its tabs (a tap on the strip, a swipe) since it last came up.
  bool TurnedByThePlayer() const { return turnedByThePlayer; }
  bool IsShowing() const { return isShowing; }
  int TabCount() const { return static_cast<int>(tabChildren.size()); }

  void Show() override;
  void Remove() override;
  /// Moves one tab on (+1, the finger went to the left) or back, unless that tab's button is hidden.
  void HandleTouchSwipe(int p_direction) override;

  /// Wires a window built by its template: the strip and a panel for each of its tabs.
  void Wire(kit::TabStrip& strip, std::vector<GameObject*> panels);

 private:
  void TabPicked(int tab);
  Routine ShowLastIndexNextFrame();

  Ref<kit::TabStrip> strip;
  /// The marker under the strip's buttons.
  Ref<UITabArrowIndicator> arrowController;
  std::vector<Ref<GameObject>> tabChildren;
  bool firstShow = false;
  int lastIndex = 0;
  bool isShowing = false;
  bool turnedByThePlayer = false;
};
