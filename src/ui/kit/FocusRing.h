#pragma once

#include "engine/scene/Component.h"

namespace kit {

/// Rings the control that the keyboard has chosen below its object, while the keyboard chose it: the Tab key walks the
/// screen's controls, and a press hides the ring again.
class FocusRing : public Component {
 public:
  /// Lets the keyboard walk a screen's controls, and shows which one it is on.
  static void AddTo(GameObject& screen);

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  GameObject& Ring();

  Ref<GameObject> ring;
};

}  // namespace kit
