#pragma once

#include "engine/scene/Component.h"

namespace kit {

/// Keeps a screen built for portrait right in landscape: on a canvas, its scaler follows the short side, so that a text
/// is as tall either way (540 canvas units across it); on a menu area, the area covers the whole canvas in portrait and
/// its left share in landscape, so that the wall stays in play beside it.
class Orientation : public Component {
 public:
  enum class Role { Canvas, MenuArea };

  void SetRole(Role role) {
    this->role = role;
    applied = false;
    Apply();
  }
  Role GetRole() const { return role; }

 protected:
  void Awake() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();

  Role role = Role::Canvas;
  bool landscape = false;
  bool applied = false;
};

}  // namespace kit
