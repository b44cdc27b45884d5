#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"

/// A rectangle of the immediate-mode layer that tweens can move, resize and fade: window pixels from the top left,
/// and an alpha. Its tweens die with it.
class TweenRect : public Tracked {
 public:
  TweenRect() = default;
  TweenRect(Rect rect, float alpha) : rect(rect), alpha(alpha) {}

  Rect rect;
  float alpha = 0;

  /// Moves the top left corner to `position`.
  TweenSetup MoveTo(Vec2 position, double seconds);
  TweenSetup AlphaTo(float to, double seconds);
};
