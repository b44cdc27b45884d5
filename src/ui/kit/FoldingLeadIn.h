#pragma once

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
};

/// The rows of a list: its children but the parts above it that a lead-in folded into it. A screen that clears its list
/// to fill it again clears these, so that what stands above the list is not destroyed with its rows while folded.
std::vector<GameObject*> Rows(GameObject& list);

}  // namespace kit
