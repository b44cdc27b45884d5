#pragma once

#include <optional>

#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class GameObject;

namespace kit {

/// On the scrolling part of a list made by `Stack::Scroll`, for a page's main action built among its rows (a button,
/// or the row of buttons it leads): while the list at its top would not show the action whole (a page turned
/// sideways), the action stands pinned just under the list, in sight when the page opens, and the rows scroll in what
/// is left, as long as they keep at least the action's own height; when the room comes back it goes back to its place
/// among the rows. It goes back, too, while the list or its rows are hidden, so that it hides with them (a tab of its
/// own, a locked page).
class ActionInSight : public Component {
 public:
  /// Keeps `action` in sight on the list that holds it; nothing where it stands in no such list.
  static void Keep(GameObject& action);
  /// Whether the action stands under the list now.
  bool Pinned() const { return pinned; }

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Pin();
  void Unpin();

  Ref<GameObject> action;
  /// Where the action was built: its row and its place among that row's parts.
  Ref<GameObject> home;
  int place = 0;
  bool pinned = false;
  /// How far down the rows, in canvas units, the action's bottom stood when it was pinned.
  float reach = 0;
};

}  // namespace kit
