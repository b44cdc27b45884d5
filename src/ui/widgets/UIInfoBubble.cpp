/*
 * One tween and one delayed routine drive a bubble's opacity, and both are stopped before a new
 * fade-in or quick fade. The controller remembers the last bubble opened and fades it when another
 * takes over.
 */
#include "ui/widgets/UIInfoBubble.h"

#include "engine/canvas/Canvas.h"

float UIInfoBubble::Alpha() const { return rootCG ? rootCG->Alpha() : 0; }

void UIInfoBubble::Cleanup() {
  Tweens::Cancel(tweenID);
  tweenID = -1;
  StopRoutine(delayFadeRoutine);
  delayFadeRoutine = {};
}

void UIInfoBubble::FadeTo(float alpha, double seconds) {
  if (!rootCG) return;
  Tweens::Cancel(tweenID);
  Ref<CanvasGroup> group = rootCG;
  tweenID = Tweens::Number(*rootCG, rootCG->Alpha(), alpha, seconds, [group](float value) { group->SetAlpha(value); });
}

void UIInfoBubble::FadeIn() {
  Cleanup();
  FadeTo(1, FADE_IN_SECONDS);
  // The hold runs alongside the fade-in: by default the bubble is opaque at 0.3 s, starts to fade
  // at 2 s and is gone at 2.8 s.
  delayFadeRoutine = StartRoutine(DelayFade(DefaultHoldDuration));
}

Routine UIInfoBubble::DelayFade(double hold) {
  co_await Wait::Seconds(hold);
  if (Alpha() > 0) FadeTo(0, FADE_OUT_SECONDS);
}

void UIInfoBubble::FadeOutQuickly() {
  Cleanup();
  FadeTo(0, QUICK_FADE_SECONDS);
}

void UIInfoBubbleController::ToggleBubble(UIInfoBubble& bubble) {
  // A bubble still fading is not at exactly 1, so tapping it restarts it.
  if (CurrentBubble.Get() == &bubble && bubble.Alpha() == 1) {
    bubble.FadeOutQuickly();
    return;
  }
  SetBubbleActive(bubble);
}

void UIInfoBubbleController::SetBubbleActive(UIInfoBubble& bubble) {
  if (CurrentBubble && CurrentBubble.Get() != &bubble && CurrentBubble->Alpha() > 0) CurrentBubble->FadeOutQuickly();
  CurrentBubble = bubble;
  bubble.FadeIn();
}
