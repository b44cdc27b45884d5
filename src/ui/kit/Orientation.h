#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class UIAspectRatioAdjustHelper;

namespace kit {

/// Keeps a screen built for portrait right in landscape: on a canvas, its scaler makes the screen's short side as many
/// units as the canvas is across upright, so text keeps its size in pixels either way; on a menu area, the area covers
/// the whole canvas in portrait and its left share in landscape, so that the wall stays in play beside it. A tablet
/// held upright is laid out by its height, as landscape is, so that the wall and the menus keep the room they were
/// built in.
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
  Vec2 appliedSize{0};
  /// Tells a tablet held upright; set on a canvas.
  Ref<UIAspectRatioAdjustHelper> shape;
  bool tablet = false;
  /// The scaler's reference size as built, upright; kept at the first turn, since landscape replaces it.
  Vec2 portraitReference{0};
  bool referenceKept = false;
};

}  // namespace kit
