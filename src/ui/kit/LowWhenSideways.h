#pragma once

#include <vector>

#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"

class GameObject;

namespace kit {

/// Controls that keep to the height a finger needs while the screen is turned sideways, where the menus' column is
/// low, as the tabs over a page do there: a button, a field or a switch built taller for an upright page gives its
/// rows the rest. Upright each has the height it was built with.
class LowWhenSideways : public Component {
 public:
  /// Keeps `part` low sideways; the keeper stands on its parent.
  static void Keep(GameObject& part);

 protected:
  // Laid before the page's first layout, so that nothing measures the page with its controls at their upright height.
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
  struct Held {
    Ref<GameObject> part;
    float built = -1;
  };
  std::vector<Held> held;
  bool placed = false;
  bool low = false;
};

}  // namespace kit
