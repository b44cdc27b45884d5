#pragma once

#include <optional>

#include "engine/canvas/Layout.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class UIAspectRatioAdjustHelper;

namespace kit {

/// Keeps a screen built for portrait right in landscape: on a canvas, its scaler makes the screen's short side as many
/// units as the canvas is across upright, so text keeps its size in pixels either way; on a menu area, the area covers
/// the whole canvas in portrait and its left share in landscape, so that the wall stays in play beside it; a menu's
/// window stands between the header and the menu bar, whose height changes as the screen turns. A tablet held upright
/// is laid out by its height, as landscape is, so that the wall and the menus keep the room they were built in.
/// Sideways a menu's window between the bars narrows its margins to a gap.
class Orientation : public Component {
 public:
  enum class Role { Canvas, MenuArea, BetweenBars };

  void SetRole(Role role);
  Role GetRole() const { return role; }

  /// Whether a menu area is in the scene, so that sideways a popup has a menu column to stand beside: the loading
  /// scene has none.
  static bool AnyMenuArea() { return menuAreas > 0; }

 protected:
  void Awake() override { Apply(); }
  void LateUpdate() override { Apply(); }
  void OnEnable() override { Count(true); }
  void OnDisable() override { Count(false); }
  void OnDestroy() override { Count(false); }

 private:
  void Apply();
  void Count(bool live) {
    const bool counts = live && role == Role::MenuArea;
    if (counts == counted) return;
    counted = counts;
    menuAreas += counts ? 1 : -1;
  }

  static inline int menuAreas = 0;
  bool counted = false;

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
  /// A window's margins as built, upright; kept at the first turn.
  std::optional<Padding> builtMargins;
};

}  // namespace kit
