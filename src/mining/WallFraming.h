#pragma once

#include "engine/scene/Component.h"

/// Frames the wall with the main camera. In portrait the camera draws the whole screen from its standard distance; in
/// landscape it draws only the part right of the menus, and comes close enough that the wall fills that part across.
/// Only the camera's distance and, by its lift, its height change, so shakes and quakes that move it sideways or roll
/// it keep working.
class WallFraming : public Component {
 public:
  /// Width of the wall in view across the right part in landscape, a little less than the wall, so no edge shows.
  static constexpr float LandscapeWidth = 9.6f;
  /// Height in view that landscape never goes below, so the pickaxe and the whole tap area stay in sight on a very
  /// wide screen, at the cost of dark margins beside the wall.
  static constexpr float LandscapeMinimumHeight = 8.6f;
  /// How much higher the camera stands in landscape: the quest tracker hangs down the wall's left side from its top,
  /// beside the block-sync panel, and the pickaxe's head stands below the tracker's foot rather than under it. A fight
  /// takes the tracker away, and the camera stands level then, so every fight's play area is in view.
  static constexpr float LandscapeLift = 0.5f;

 protected:
  void Awake() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
  /// The lift the camera stands at now, so that a turn takes back only what it added.
  float appliedLift = 0;
};
