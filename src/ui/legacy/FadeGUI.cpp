/*
 * Fades the overlay through one tracked tween, whose id and target are kept so that the next fade
 * can finish or cut it first. Track starts each rise or fall, and the public fades add what
 * happens at the end. The fall after a hold is a second tween that is not tracked.
 */
#include "ui/legacy/FadeGUI.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"

float FadeGUI::Alpha() const { return cGroup ? cGroup->Alpha() : 0; }

Color FadeGUI::CurrentColor() const { return FadeImage ? FadeImage->GetColor() : Color::Black; }

TweenId FadeGUI::Track(float to, float duration) {
  trackedTarget = to;
  CanvasGroup* group = cGroup.Get();
  currentTweener = Tweens::Value<float>(
                       *this, [group] { return group ? group->Alpha() : 0.0f; },
                       [group](float alpha) {
                         if (group) group->SetAlpha(alpha);
                       },
                       to, duration)
                       .Ease(Ease::InCubic);
  return currentTweener;
}

void FadeGUI::ResetFade() {
  if (currentTweener != -1) {
    // The id is cleared before the tween completes, so that whatever its end runs already finds no
    // tracked fade.
    const TweenId tracked = std::exchange(currentTweener, -1);
    Tweens::CompleteNow(tracked);
  }
  // A completed rise leaves the group opaque, so the overlay is cleared by hand after it.
  if (cGroup) cGroup->SetAlpha(0);
  if (FadeImage) FadeImage->SetColor(Color::Black);
}

TweenId FadeGUI::FadeIn(float duration, std::optional<Color> withColor) {
  if (currentTweener != -1) ResetFade();
  // Set after ResetFade, which would paint the image black again.
  if (withColor && FadeImage) FadeImage->SetColor(*withColor);
  m_Fading = true;
  const TweenId id = Track(1, duration);
  TweenSetup(id).OnComplete({this, [this] { m_Fading = false; }});
  return id;
}

TweenId FadeGUI::FadeOut(float duration) {
  if (m_Fading && currentTweener != -1) {
    Tweens::Cancel(std::exchange(currentTweener, -1));
    // The cancelled tween stops midway, so the alpha jumps to its target: a rise cut at 0.4 falls
    // from 1, not from 0.4.
    if (cGroup) cGroup->SetAlpha(trackedTarget);
  }
  m_Fading = true;
  const TweenId id = Track(0, duration);
  TweenSetup(id).OnComplete({this, [this] {
                               if (cGroup) cGroup->SetAlpha(0);
                             }});
  return id;
}

void FadeGUI::FadeInWithHold(float duration, float durationToHold, std::optional<Color> withColor) {
  if (m_Fading) ResetFade();
  if (withColor && FadeImage) FadeImage->SetColor(*withColor);
  m_Fading = true;
  TweenSetup(Track(1, duration)).OnComplete({this, [this, duration, durationToHold] {
                                               CanvasGroup* group = cGroup.Get();
                                               // The fall starts only once the rise has ended: with
                                               // a duration of 0.5 and a hold of 2 it runs from 2.5
                                               // to 3 seconds.
                                               Tweens::Number(*this, 1, 0, duration,
                                                              [group](float alpha) {
                                                                if (group) group->SetAlpha(alpha);
                                                              })
                                                   .Ease(Ease::InCubic)
                                                   .Delay(durationToHold)
                                                   .OnComplete({this, [this] {
                                                                  m_Fading = false;
                                                                  ResetFade();
                                                                }});
                                             }});
}
