#pragma once

#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"
#include "ui/kit/Theme.h"

struct Camera;
class GameObject;

/// Frames the wall with the main camera. In portrait the camera draws the whole screen from its standard distance,
/// lowered so that the pickaxe stands above the ability bar; in landscape it draws only the part right of the menus,
/// and comes close enough that the wall fills that part across. Only the camera's distance, its lift (a drop,
/// upright) and, sideways, its shift change, each taken back alone, so shakes and quakes that move it or roll it keep
/// working.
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
  /// Upright the ability bar runs across the foot of the wall above the menu bar: the camera stands lower, until the
  /// pickaxe's pivot, just beyond the handle's end, is this far above the row of slots, in the HUD's units, so the
  /// whole pickaxe stands above them. It goes no lower than the wall's foot allows, so no edge shows; a screen
  /// taller than 9:16 has a lower bar in its view and needs less. Level in a fight, as sideways.
  static constexpr float PortraitPivotClearance = Theme::Gap;
  /// The quest tracker, the next goal and the status cards under it hang down the wall from the header, and a boss's
  /// wait with its skips makes the tracker tall: the pickaxe takes the room between the lowest of them over its
  /// columns and the foot of that room, this far from each in the HUD's units. Upright the foot is the ability bar;
  /// sideways it is the window's foot, and the room's left side is the last ability slot's right side, as the slots
  /// run along the wall's foot from its left. Where its head would reach under the panels it comes down (or sideways,
  /// where its handle would run past the foot, it goes up) as far as the room allows, then stands smaller (never
  /// below `PickaxeLeastScale`), and smaller still where its head would reach over the slots; its drawn handle's end
  /// never stands under the room's foot. Its slab moves on its pivot, so the swings, spins and moves that place the
  /// pickaxe keep working. A fight takes the pickaxe away, and its fit waits for it.
  static constexpr float PickaxeRoomGap = Theme::Gap;
  static constexpr float PickaxeLeastScale = 0.45f;
  /// How fast the pickaxe eases to a new fit as the tracker grows or shrinks, as a share of the way a second.
  static constexpr float PickaxeFitRate = 6;

  /// The pickaxe's size, a share of its own, and how far its slab stands above where it hangs at rest, in world units.
  struct PickaxeFit {
    float scale = 1, rise = 0;
  };
  /// The fit of a pickaxe whose drawn part spans `span` (its foot and top above the pivot, in world units at full
  /// size) and reaches `reach` left of the pivot, seen by `camera` on `screen`, in a room whose foot stands `roomFoot`
  /// pixels above the screen's foot, whose top (a panel's foot) stands `roomTop` pixels above it, and whose left side
  /// stands `roomLeft` pixels right of the screen's left side.
  static PickaxeFit FitBetween(const Camera& camera, Vec2 screen, Vec2 span, float roomFoot, float roomTop,
                               float reach = 0, float roomLeft = 0);

  /// How much lower than built the main camera stands upright now (0 sideways, in a fight, or with no camera), so
  /// that what hangs in the middle of the upright view can hang as much lower and keep its place on the screen.
  static float UprightDrop();

 protected:
  void Awake() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
  /// Fits the pickaxe to the room the interface leaves it, easing towards it.
  void FitPickaxe(const Camera& camera, bool landscape);
  /// The lift and shift the camera stands at now, so that a turn takes back only what they added.
  float appliedLift = 0, appliedShift = 0;
  /// The pickaxe fitted and the fit it stands at now.
  Ref<GameObject> fitted;
  PickaxeFit appliedFit;
  bool fittedLandscape = false;
};
