#pragma once

#include <utility>
#include <vector>

#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class GameObject;

namespace kit {

/// On the scrolling part of a column: when the column is too short for the parts above the list and the list's own
/// least height (a menu page turned sideways, whose column is half as tall), those parts fold into the top of the list
/// and the page scrolls as one, so that every row of the list can be brought into view and tapped. When the room comes
/// back they unfold to where they were built, and the list takes what is left below them again.
class FoldingLeadIn : public Component {
 public:
  bool Folded() const { return folded; }
  /// Whether `part` is one of the parts folded into the list.
  bool Holds(const GameObject& part) const;

 protected:
  void LateUpdate() override;

 private:
  /// The least height the column needs with the lead-in above the list.
  float NeededUnfolded() const;
  void Fold();
  void Unfold();

  bool folded = false;
  /// The parts moved into the list, in their order.
  std::vector<Ref<GameObject>> moved;
  /// The parts that stay in sight, moved under the list, each with its place among the column's parts as built.
  std::vector<std::pair<Ref<GameObject>, int>> kept;
};

/// On a part above a list that holds the page's main action (an upgrade with its button): where the lead-in folds
/// into the list, this part does not scroll away with it but stands under the list, whole and in sight, and goes
/// back above the list when the lead-in unfolds.
class StaysInSight : public Component {};

/// The rows of a list: its children but the parts above it that a lead-in folded into it. A screen that clears its list
/// to fill it again clears these, so that what stands above the list is not destroyed with its rows while folded.
std::vector<GameObject*> Rows(GameObject& list);

}  // namespace kit
