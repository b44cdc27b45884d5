#pragma once

#include <optional>
#include <vector>

#include "engine/canvas/Pointer.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class GameObject;
class ScrollView;

namespace kit {

/// On a scrolling list that shares a menu page with parts above it: while the screen is turned sideways, too low for
/// both, scrolling the list down folds those parts away so that the list takes their height, and scrolling back to its
/// top (or leaving the list for another tab) brings them back. A list shown again where it was left, part way down,
/// keeps them until the player scrolls it on. A drag on a folding part scrolls the list that shows, so the player may
/// begin anywhere. Upright nothing folds.
///
/// A page's tabs stay put whichever way it is turned, the way round the menu: only the list under them scrolls. So a
/// strip of tabs never folds, and neither does a part that stands above one, which would move the strip as it went;
/// only the parts between the lowest strip of tabs and the list fold.
///
/// A list that keeps some whole rows in sight at rest: where the parts leave it too little room for them even at its
/// top, some fold at rest too, one after another until it has them, the farthest from the list first. Only parts that
/// are read fold so: one the player acts on (a way to buy) folds only while the list is scrolled down and is back with
/// the list at its top. Pulling the list down past its top brings every part back until it is scrolled down again.
///
/// A part may also be a line that is only read at the head of the list's own rows (what a card of missions is for,
/// over the missions): it folds at rest as a part above the list does, and otherwise scrolls away with the rows.
class FoldOnScroll : public Component {
 public:
  /// A part that folds: one that only the fold shows and hides (a holder of parts the screen toggles itself), in a
  /// layout that hands its height to the list. A strip of tabs, or a part above one over the list, is not taken.
  void Add(GameObject& part);
  /// Sideways the list keeps `rows` whole rows in sight at its top, folding parts at rest for them.
  void KeepRowsAtRest(int rows) { rowsAtRest = rows; }
  /// Whether any part is folded away now, by a scroll or at rest.
  bool Folded() const { return hidden > 0; }
  /// Whether parts are folded with the list at rest at its top, not by a scroll.
  bool FoldedAtRest() const { return hidden > 0 && !folded; }
  /// The height of the list's view with every part in sight; none before it has been measured so.
  std::optional<float> UnfoldedHeight() const;
  /// Brings every part back, as a pull past the list's top does, until the list is scrolled down again.
  void Reveal();
  /// Brings back the folded part that holds `target`, if one does: what a lesson points at must be in sight.
  static void RevealHolder(const GameObject& target);

 private:
  void LateUpdate() override;
  void OnDisable() override;
  /// Whether `part` is a line at the head of the list's own rows rather than above the list.
  bool InList(const GameObject& part) const;
  /// Whether some part is folded and each folded one is such a line: the view then stands as tall as with them.
  bool OnlyListLinesFolded() const;
  /// Shows every part but the first `count` of `parts`, which are the farthest from the list first.
  void Hide(size_t count);
  /// How many parts fold at rest so that the list holds `RowsAtRest` whole rows; measured with every part in sight.
  size_t CountFoldedAtRest();

  /// The parts in the order they fold at rest, the farthest from the list first.
  std::vector<Ref<GameObject>> parts;
  int rowsAtRest = 0;
  /// Folded by a scroll down.
  bool folded = false;
  /// Pulled down past its top: every part in sight.
  bool revealed = false;
  size_t hidden = 0;
  /// Every part was in sight through the last frame, so that the layout stands as it does with them.
  bool shownBefore = false;
  std::optional<float> unfoldedView;
  /// What each part gives the list when it folds (its height and the gap after it), measured with every part in sight.
  std::vector<float> gains;
  Vec2 measuredFor{-1};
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

  friend class FoldOnScroll;
  std::vector<Ref<ScrollView>> lists;
};

}  // namespace kit
