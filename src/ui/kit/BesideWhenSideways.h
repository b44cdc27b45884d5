#pragma once

#include <vector>

#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class GameObject;

namespace kit {

/// Parts that stand on a line of their own one way the screen is turned and at the head of the row under them the
/// other way. Sideways the menus' column is short and narrow: a part that would take a line of the page there joins
/// the row under it (the amount to order beside the button that orders it), and one that would take the width its row
/// needs for its buttons' words (a caption leading a row of choices) stands over the row instead.
class BesideWhenSideways : public Component {
 public:
  /// Sideways `part` joins the front of `row`; upright it stands on its line over it. Both stand in one parent.
  static void Keep(GameObject& part, GameObject& row);
  /// The other way about: upright `part` leads `row`, where it was built; sideways it stands on its line over the row,
  /// which then has the width for its other parts.
  static void OwnLineSideways(GameObject& part, GameObject& row);

 protected:
  void LateUpdate() override;

 private:
  struct Held {
    Ref<GameObject> part;
    Ref<GameObject> row;
    bool besideSideways = true;
    bool inRow = false;
  };
  static void Hold(GameObject& part, GameObject& row, bool besideSideways);
  void Move(Held& held, bool intoRow);

  std::vector<Held> held;
};

}  // namespace kit
