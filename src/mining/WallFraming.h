#pragma once

#include "engine/scene/Component.h"

/// Frames the wall with the main camera. In portrait the camera draws the whole screen from its standard distance; in
/// landscape it draws only the part right of the menus, and comes close enough that the wall fills that part across.
/// Only the camera's distance and, sideways, its lift and shift change, each taken back alone, so shakes and quakes
/// that move it or roll it keep working.
class WallFraming : public Component {
 public:
  /// Width of the wall in view across the right part in landscape, a little less than the wall, so no edge shows.
  static constexpr float LandscapeWidth = 9.6f;
  /// Height in view that landscape never goes below, so the pickaxe and the whole tap area stay in sight on a very
  /// wide screen, at the cost of dark margins beside the wall.
  static constexpr float LandscapeMinimumHeight = 8.6f;
  /// How much higher the camera stands in landscape at most: the quest tracker hangs down the wall's left side from
  /// its top, beside the block-sync panel, and the goal and the effects under it down the right side, and the
  /// pickaxe's head stands below them rather than under them. A fight takes the tracker away, and the camera stands
  /// level then, so every fight's play area is in view.
  static constexpr float LandscapeLift = 0.5f;
  /// Where the camera's lift puts the pickaxe's pivot in landscape, as a share of the view's height from its foot: a
  /// little below it, the pivot standing just beyond the handle's end, so the whole pickaxe shows, as low as it can.
  static constexpr float LandscapePivotHeight = -0.04f;
  /// How far left of the wall's middle the camera stands in landscape. The ability bar runs along the foot of the
  /// wall's left side, and the pickaxe, nearer the camera than the wall, stands that much further right, clear of it.
  /// On a screen wider than 16:9 the view is wider and the pickaxe larger, and the camera goes only as far as the
  /// wall reaches past the view's left side, so that no edge shows there; the bar takes less of such a view, and that
  /// keeps the pickaxe clear. Level in a fight, as the lift.
  static constexpr float LandscapeShift = 1.1f;

 protected:
  void Awake() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
  /// The lift and shift the camera stands at now, so that a turn takes back only what they added.
  float appliedLift = 0, appliedShift = 0;
};
