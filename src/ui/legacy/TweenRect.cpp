/*
 * Starts tweens that read and write the rectangle's own fields, so drawing code picks up each
 * step; moving leaves the size alone.
 */
#include "ui/legacy/TweenRect.h"

TweenSetup TweenRect::MoveTo(Vec2 position, double seconds) {
  return Tweens::Value<Vec2>(
      *this, [this] { return rect.Min(); },
      [this](Vec2 at) {
        rect.x = at.x;
        rect.y = at.y;
      },
      position, seconds);
}

TweenSetup TweenRect::AlphaTo(float to, double seconds) {
  return Tweens::Value<float>(*this, [this] { return alpha; }, [this](float at) { alpha = at; }, to, seconds);
}
