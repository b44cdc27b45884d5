#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"

class BossScript;
class CameraComponent;

/// How an attentive player plays each boss fight, as they see it: where they would tap now, and whether the fight
/// holds their eyes. Each fight has its own way here; a fight it does not know gets taps on its middle.
struct FightMove {
  /// The spot to tap now, in pixels from the window's top left.
  std::optional<Vec2> tap;
  /// The fight wants watching rather than tapping: nothing else is tapped meanwhile, and the next look comes a frame
  /// later.
  bool watch = false;
  /// Lines to draw now, one finger stroke each, in pixels from the window's top left; drawn instead of a tap.
  std::vector<std::vector<Vec2>> strokes;
  /// Drags the open list on towards its end (true) or back towards its start (false), to bring what the fight needs
  /// into view; done instead of a tap.
  std::optional<bool> scrollTowardsEnd;
};

/// `camera` is the main camera, `window` the window's size in pixels.
FightMove PlayFight(const BossScript& fight, const CameraComponent& camera, Vec2 window);

/// How a careless player plays the same moment: a tap lands beside what the attentive player would tap, on nothing or
/// on something else of the fight; the record is tapped while the needle is out of its groove; a drawing is a
/// dab too small for any shape. Controls off the fight (the map, travel) are left alone, so a hiding boss is not
/// followed.
FightMove FumbleFight(const BossScript& fight, const CameraComponent& camera, Vec2 window);
