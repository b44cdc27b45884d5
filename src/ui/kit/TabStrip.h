#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/core/Event.h"

class UITabArrowIndicator;

namespace kit {

/// A row of tabs, numbered from 0, of which one is current. A tap on a tab, the left and right keys, and a swipe across
/// the swipe area turn them; a finger that starts on a control that it drags, such as a slider, is left to it. Each tab
/// may have a panel, which is shown only while its tab is current. A tab whose button is hidden cannot be reached by
/// key or swipe, and stops them there. A marker under the buttons slides to the current one, which it tints; it hangs
/// from the current face's lower edge, as wide as that edge is straight, so that it reads as that tab's own lip.
class TabStrip : public Component {
 public:
  /// Raised with the new tab's number after it changed.
  Event<int> OnTabChanged;

  /// A finger must travel this far across, in window pixels, and further across than along, to count as a swipe.
  static constexpr float SwipeDistance = 80;

  int Current() const { return current; }
  int Count() const { return static_cast<int>(tabs.size()); }
  /// Makes that tab current; a number outside the strip is ignored.
  void Show(int tab);
  /// Hides or shows a tab's button.
  void SetTabShown(int tab, bool shown);
  /// Opens a tab to taps, swipes and keys, or shuts it: a shut tab sinks into the strip, its caption quieter, with a
  /// padlock on its corner. A shut tab with a reason (a term) still hears a tap, and answers it with the reason in a
  /// toast, so that the player learns what opens it.
  void SetTabOpen(int tab, bool open, const std::string& shutReason = {});
  bool IsTabOpen(int tab) const { return tabs.at(tab).open; }
  /// The panel that is active only while `tab` is current.
  void SetPanel(int tab, GameObject& panel);
  /// Swipes that start over this rectangle turn the tabs; without one, swipes over the strip's parent do.
  void SetSwipeArea(RectTransform& area);
  /// Leaves swipes to whoever owns the strip, such as a menu that takes them from the screen manager.
  void IgnoreSwipes() { hearsSwipes = false; }
  /// Moves one tab on (+1) or back (-1), unless that tab does not exist or is hidden.
  void Step(int direction);

  Button& Tab(int tab) const { return *tabs.at(tab).button; }
  /// The padlock of a shut tab; none for a tab that never shut.
  GameObject* Lock(int tab) const { return tabs.at(tab).lock.Get(); }
  /// The marker under the buttons; none before the first tab is added.
  UITabArrowIndicator* Indicator() const { return indicator.Get(); }

  void AddTab(Button& button, Image& face, Label& caption);

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  struct TabParts {
    Ref<Button> button;
    Ref<Image> face;
    Ref<Label> caption;
    Ref<GameObject> panel;
    /// The padlock on a shut tab's corner, made the first time the tab shuts.
    Ref<GameObject> lock;
    bool open = true;
    std::string shutReason;
  };

  void Tapped(int tab);

  void ShowState();
  void HearSwipe();
  /// Hangs the marker from the lower edge of the tab it stands under or slides to, at that edge's width.
  void HangMarker();
  RectTransform* SwipeArea() const;

  std::vector<TabParts> tabs;
  /// The toast that says why a shut tab is shut, while it shows: it goes once another tab is chosen.
  Ref<GameObject> shutNote;
  Ref<UITabArrowIndicator> indicator;
  int current = 0;
  Ref<RectTransform> swipeArea;
  bool hearsSwipes = true;
  /// Where the finger went down over the swipe area, in window pixels; none while no swipe is under way.
  std::optional<Vec2> swipeStart;
};

/// Sizes a tab by its caption: never narrower than the caption's longest word at the smallest text size, measured at
/// the screen's scale as the caption is drawn, so that no word breaks; at its ease with the word at its own size and
/// some room beside it. A strip short of room narrows the room beside each caption, evenly, down to a sliver, before
/// any word would break. The caption keeps centred in whatever room the tab has.
class TabRoom : public Component, public LayoutSource {
 public:
  /// Room beside a caption, inside its face, at ease and at the least.
  static constexpr float Beside = 8;
  static constexpr float LeastBeside = 3;

  void Wire(Label& caption);
  void CalculateLayoutInputHorizontal() override;
  float MinWidth() const override { return least; }
  float PreferredWidth() const override { return ease; }
  /// The least room for the caption at its own size, with a sliver beside it.
  float WholeWidth() const { return whole; }
  int LayoutPriority() const override { return 2; }

 protected:
  void LateUpdate() override;

 private:
  /// The caption's longest word at the floor, or at its own size, as drawn.
  float Word(bool atFloor = true) const;

  Ref<Label> caption;
  float least = -1;
  float ease = -1;
  float whole = -1;
};

/// Lays a strip's tabs out in one row where their captions all fit across at full size, the room beside them narrowed
/// if need be; otherwise in two rows, the first taking the odd one, so that a narrow upright column shows the names as
/// large as a wide one does rather than shrink them all. Sideways the menus' column is short rather than narrow, and a
/// second row of tabs is a row fewer of the list under them: there the tabs stay on one tighter line, their captions
/// shrinking as one towards the floor, and take two rows only where even the floor would not fit. Within a row the
/// tabs share its width as a row of them would: each its least, then towards its ease, then the rest evenly. Two rows
/// still short of room shrink their captions as one.
class TabRows : public Component, public LayoutSource, public LayoutController {
 public:
  /// Between the tabs of a row, and inside the strip's edge around one row.
  static constexpr float Spacing = 6;
  static constexpr float Pad = 6;
  /// Between two rows, room for the marker under the upper one; and inside the strip's edge around them.
  static constexpr float RowGap = 4;
  static constexpr float TightEdge = 2;

  /// How many rows the tabs take at the current width: 1 or 2.
  int Rows() const { return rows; }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  float MinHeight() const override { return height; }
  float PreferredHeight() const override { return height; }
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
  bool IsGroup() const override { return true; }

 protected:
  void OnEnable() override { Layout::MarkDirty(RectOf(Object())); }

 private:
  /// The tabs of row `row` (0 or 1) at the current count of rows, as the first and one past the last.
  std::pair<size_t, size_t> RowSpan(int row) const;

  std::vector<RectTransform*> tabs;
  std::vector<LayoutSizes> widths;
  /// Each tab's room for its caption whole at full size.
  std::vector<float> wholes;
  int rows = 1;
  float tabHeight = 0;
  float height = 0;
};

}  // namespace kit
