#pragma once

#include <optional>
#include <vector>

#include "engine/canvas/Pointer.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class GameObject;
class ScrollView;

namespace kit {

/// On a scrolling list that shares a menu page with parts above it: while the screen is turned sideways, too low for
/// both, scrolling the list down folds those parts away so that the list takes their height, and scrolling back to its
/// top (or leaving the list for another tab) brings them back. A list shown again where it was left, part way down,
/// keeps them until the player scrolls it on, so that a page opens with its tabs in sight. A drag on a folding part
/// scrolls the list that shows, so the player may begin anywhere. Upright nothing folds.
class FoldOnScroll : public Component {
 public:
  /// A part that folds: one that only the fold shows and hides (a holder of parts the screen toggles itself), in a
  /// layout that hands its height to the list.
  void Add(GameObject& part);
  /// Every strip of tabs that stands above the list in the columns that hold it, the menu's own and the page's.
  void AddTabsAbove();
  bool Folded() const { return folded; }

 private:
  void LateUpdate() override;
  void OnDisable() override;
  void SetFolded(bool fold);

  std::vector<Ref<GameObject>> parts;
  bool folded = false;
  /// How far down the list stood when it was shown; none until its first frame in sight.
  std::optional<float> shownAt;
};

/// On a part that folds: hands its drags to whichever of its lists shows.
class FoldHandle : public Component, public DragHandler {
 public:
  void AddList(ScrollView& list);

  void OnInitializePotentialDrag(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;

 private:
  ScrollView* Showing() const;

  std::vector<Ref<ScrollView>> lists;
};

}  // namespace kit
