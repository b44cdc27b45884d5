#pragma once

#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"

class CanvasGroup;

/// A help bubble that fades in when its info button is tapped, stays a moment and fades out by itself.
class UIInfoBubble : public Component {
 public:
  static constexpr double FADE_IN_SECONDS = 0.3;
  static constexpr double FADE_OUT_SECONDS = 0.8;
  static constexpr double QUICK_FADE_SECONDS = 0.1;

  Ref<CanvasGroup> rootCG;
  /// Seconds from the start of the fade-in to the start of the fade-out.
  float DefaultHoldDuration = 2;

  /// Fades in and restarts the hold.
  void FadeIn();
  void FadeOutQuickly();
  /// Stops the running fade and the pending fade-out.
  void Cleanup();
  float Alpha() const;

 private:
  Routine DelayFade(double hold);
  void FadeTo(float alpha, double seconds);

  TweenId tweenID = -1;
  RoutineHandle delayFadeRoutine;
};

/// Keeps at most one bubble of a screen in view; a second tap on the button of a bubble in full view closes it.
class UIInfoBubbleController : public Component {
 public:
  /// Bound to the info buttons.
  void ToggleBubble(UIInfoBubble& bubble);
  void SetBubbleActive(UIInfoBubble& bubble);

  Ref<UIInfoBubble> CurrentBubble;
};
