/*
 * Moves, fades, recolours and fills screen elements in three ways: tweens handed to Tweens,
 * routines that wait and then act, and steps taken in Update. Behaviours that can be restarted
 * keep their tween's id and cancel it before starting another, so that two tweens never write the
 * same value. Tween callbacks mostly hold their own Ref to the part they change, so reassigning
 * the field does not redirect a running tween. The bar fill has no motion of its own and only
 * reacts to the values it is given.
 */
#include "ui/behaviours/UITweenBehaviours.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "foundation/Extensions.h"
#include "presentation/audio/AudioManager.h"
#include "ui/GUIUtil.h"

namespace {

constexpr float POP_SCALE = 1.2f;
/// Of the screen's height, when a popup's rise is left to the default.
constexpr float RISE_SHARE = 0.05f;
constexpr double OSCILLATE_SECONDS = 0.5;

// Cancels what the slot holds and marks it empty with -1, so that a repeated call does nothing.
void CancelSlot(TweenId& id) {
  if (id != -1) Tweens::Cancel(id);
  id = -1;
}

TweenId FadeGroup(CanvasGroup& group, float to, double seconds, Ease ease) {
  Ref<CanvasGroup> held = group;
  return Tweens::Number(group, group.Alpha(), to, seconds, [held](float alpha) { held->SetAlpha(alpha); }).Ease(ease);
}

}  // namespace

// A pop.

void UIPopColorAnimation::Awake() {
  // The colours to settle on are read once, before any pop. Read at each pop, an interrupted flash
  // would be taken for the resting colour.
  if (PopImage) defaultImgColor = PopImage->GetColor();
  if (PopText) defaultTxtColor = PopText->GetColor();
}

void UIPopColorAnimation::Start() {
  if (AnimateOnStart) DoAnimation();
}

void UIPopColorAnimation::PopGraphic(Graphic& graphic, Color settle, int slot) {
  Ref<Graphic> held = graphic;
  const auto read = [held] { return held->GetColor(); };
  const auto write = [held](Color color) { held->SetColor(color); };
  tweenIDs[slot] = Tweens::Value<Color>(graphic, read, write, PopColor, PopDuration)
                       .Ease(Ease::OutElastic)
                       .OnComplete({this, [this, held, read, write, settle, slot] {
                                      tweenIDs[slot] = Tweens::Value<Color>(*held, read, write, settle, PopDuration)
                                                           .Ease(Ease::OutCirc)
                                                           .OnComplete({this, [this, slot] { tweenIDs[slot] = -1; }});
                                    }});
}

void UIPopColorAnimation::DoAnimation() {
  for (TweenId& id : tweenIDs) CancelSlot(id);
  if (WithColor) {
    if (PopImage) PopGraphic(*PopImage, defaultImgColor, 0);
    if (PopText) PopGraphic(*PopText, defaultTxtColor, 1);
  }
  Transform& transform = GetTransform();
  const auto read = [&transform] { return transform.LocalScale(); };
  const auto write = [&transform](Vec3 scale) { transform.SetLocalScale(scale); };
  // The scale settles at 1, not at what it was before the pop, so an object authored at another
  // scale ends at 1.
  tweenIDs[2] = Tweens::Value<Vec3>(*this, read, write, Vec3(POP_SCALE), PopDuration)
                    .Ease(Ease::OutElastic)
                    .OnComplete({this, [this, read, write] {
                                   tweenIDs[2] = Tweens::Value<Vec3>(*this, read, write, Vec3(1), PopDuration)
                                                     .Ease(Ease::OutCirc)
                                                     .OnComplete({this, [this] { tweenIDs[2] = -1; }});
                                 }});
}

// A popup opening.

void UIPopupAnimation::Awake() {
  if (startAtZeroAlpha && RootCanvasGroup) RootCanvasGroup->SetAlpha(0);
}

void UIPopupAnimation::OnEnable() {
  if (playOnEnable) StartRoutine(PlayAtEndOfFrame());
}

Routine UIPopupAnimation::PlayAtEndOfFrame() {
  // DoAnimation takes the rectangle's current y as its resting place, so waiting lets a position
  // set during this frame count.
  co_await Wait::EndOfFrame();
  DoAnimation();
}

void UIPopupAnimation::DoAnimation() {
  // Stored once worked out, so a later change of screen size does not alter it. A height of 2000
  // gives 100.
  if (animationDistance < 0) animationDistance = Canvases::ScreenSize().y * RISE_SHARE;
  const bool fadesIn = animationType == AnimType::FadeIn || animationType == AnimType::MoveUpFadeIn;
  if (animationType == AnimType::MoveUpFadeIn && RootAniRect) {
    Ref<RectTransform> rect = RootAniRect;
    // The rectangle must be at rest here, since its current y becomes the end of the rise. Resting
    // at 40 with a distance of 100, it starts at -60 and climbs back to 40. Only the fade takes
    // `animationTween`.
    const float rest = rect->AnchoredPosition().y;
    RectTransformExtensions::SetPosY(*rect, rest - animationDistance);
    Tweens::Number(*rect, rest - animationDistance, rest, animationSpeed,
                   [rect](float y) { RectTransformExtensions::SetPosY(*rect, y); });
  }
  if (fadesIn && RootCanvasGroup) FadeGroup(*RootCanvasGroup, 1, animationSpeed, animationTween);
  if (withSound) AudioManager::Play(soundEffect, 0);
  // Timed on its own rather than hung on a tween, so the event also comes when the rectangle or
  // the group is missing.
  Tweens::Call(*this, animationSpeed, {this, &UIPopupAnimation::AnimationComplete});
}

void UIPopupAnimation::AnimationComplete() { OnAnimationComplete(Object()); }

// A colour cycle.

void UITweenColor::OnEnable() {
  if (startAtIndexColor && targetGraphic && !colors.empty()) targetGraphic->SetColor(colors[0]);
  if (playOnEnable) StartRoutine(PlayAfter(delayPlayTime));
}

void UITweenColor::DelayPlay() { StartRoutine(PlayAfter(delayPlayTime)); }

Routine UITweenColor::PlayAfter(double seconds) {
  co_await Wait::Seconds(seconds);
  Play();
}

void UITweenColor::Play() {
  // Playing again while it runs only rewinds the time; a second routine would advance `time` twice
  // a frame.
  const bool running = m_playing;
  m_playing = true;
  time = playStartOffsetTime;
  if (!running) StartRoutine(ColorRoutine());
}

Routine UITweenColor::ColorRoutine() {
  while (m_playing) {
    // Tested every frame, so colours or a duration supplied later take effect without another
    // Play. A duration of 0 would divide by zero.
    if (targetGraphic && colors.size() >= 2 && duration > 0) {
      // Time in lengths of the cycle. At 1.25, Loop gives 0.25 and PingPong gives 1 - |1.25 - 1| =
      // 0.75, on its way back; Clamp passes 1.25 on to the curve.
      float at = time / duration;
      if (curveWrap == Wrap::Loop) at = at - std::floor(at);
      if (curveWrap == Wrap::PingPong) at = 1 - std::abs(std::fmod(at, 2.0f) - 1);
      float a = animCurve.Evaluate(at);
      if (reverse) a = 1 - a;
      a = std::clamp(a, 0.0f, 1.0f);
      targetGraphic->SetColor(colors[0] + (colors[1] - colors[0]) * a);
    }
    time += static_cast<float>(Time::DeltaTime());
    co_await Wait::NextFrame();
  }
}

// Loops and one-way fades.

void UISimpleAlphaLoop::Awake() {
  if (FadeGroup) FadeGroup->SetAlpha(FadeMinValue);
}

void UISimpleAlphaLoop::Start() {
  if (AnimateOnStart) EnableFade();
}

void UISimpleAlphaLoop::EnableFade() {
  if (!FadeGroup) return;
  // Stops the earlier loop first, or both would write the alpha. The group then waits at its
  // minimum, where the tween begins, through the start delay.
  DisableFade();
  FadeGroup->SetAlpha(FadeMinValue);
  Ref<CanvasGroup> group = FadeGroup;
  tweenID =
      Tweens::Number(*this, FadeMinValue, FadeMaxValue, FadeDuration, [group](float alpha) { group->SetAlpha(alpha); })
          .Ease(TweenEase)
          .PingPong()
          .Delay(FadeLoopStartDelay);
}

void UISimpleAlphaLoop::DisableFade() { CancelSlot(tweenID); }

void UITweenCanvas::Start() {
  // Hidden until a tween is asked for, whatever `StartValue` is.
  if (CanvasGroupComponent) CanvasGroupComponent->SetAlpha(0);
}

// Both directions share one id, so starting either stops the other. The alpha jumps to `from`
// instead of going on from where it was: reversed halfway with the default values, it restarts at
// 1. `done` is captured by reference and must outlive the tween; both callers pass a member.
void UITweenCanvas::Run(float from, float to, Event<>& done) {
  if (!CanvasGroupComponent) return;
  CancelSlot(tweenID);
  CanvasGroupComponent->SetAlpha(from);
  Ref<CanvasGroup> group = CanvasGroupComponent;
  tweenID = Tweens::Number(*this, from, to, TweenTime, [group](float alpha) {
              group->SetAlpha(alpha);
            }).OnComplete({this, [&done] { done(); }});
}

void UITweenCanvas::StartTween() { Run(StartValue, EndValue, OnCompleteCallback); }

void UITweenCanvas::ReverseTween() { Run(EndValue, StartValue, OnReverseCompleteCallback); }

void UIOscillateSprite::Start() {
  if (!RectToMove) return;
  Ref<RectTransform> rect = RectToMove;
  // The x at Start is one end of the swing, not its middle: from 20 with a distance of 10 it moves
  // between 20 and 30.
  const float from = rect->AnchoredPosition().x;
  tweenID = Tweens::Number(*rect, from, from + distance, OSCILLATE_SECONDS,
                           [rect](float x) { RectTransformExtensions::SetPosX(*rect, x); })
                .Ease(tweenEasing)
                .PingPong();
}

// Turns and scales.

void UITweenRotation::DoRotation() {
  if (!target) return;
  Transform& transform = target->GetTransform();
  // The target is an absolute local rotation, not an added turn, so a repeated call does not turn
  // it further, and any tilt about x or y is removed.
  Tweens::Value<Quat>(
      *target, [&transform] { return transform.LocalRotation(); },
      [&transform](Quat rotation) { transform.SetLocalRotation(rotation); }, FromEuler(Vec3(0, 0, targetRotation)),
      rotateTime)
      .Ease(easeType);
}

void UITweenRotation::DoRotationGameObject() {
  if (!target) return;
  Transform& transform = target->GetTransform();
  Tweens::Value<Quat>(
      *target, [&transform] { return transform.LocalRotation(); },
      [&transform](Quat rotation) { transform.SetLocalRotation(rotation); }, FromEuler(targetRotationVector),
      rotateTime)
      .Ease(easeType);
}

void RotateOverTime::Update() {
  const Vec3 step = rotatePerSecond * static_cast<float>(Time::DeltaTime());
  Transform& transform = GetTransform();
  // Multiplying on the left turns about the world's axes, whichever way the object already faces.
  if (useWorldReference) {
    transform.SetRotation(FromEuler(step) * transform.Rotation());
  } else {
    transform.Rotate(step);
  }
}

void ScaleOverTime::Update() {
  Transform& transform = GetTransform();
  // The share of the remaining way covered this frame: speed 5 at 0.02 seconds covers a tenth. A
  // long frame of 0.5 seconds would give 2.5, which the clamp cuts to 1, landing on the target.
  const float share = std::clamp(speed * static_cast<float>(Time::DeltaTime()), 0.0f, 1.0f);
  transform.SetLocalScale(transform.LocalScale() + (targetScale - transform.LocalScale()) * share);
}

// Bars.

UIBarFill& UIBarFill::On(kit::Bar& bar) {
  auto& fill = bar.Object().AddComponent<UIBarFill>();
  fill.barImage = bar;
  fill.Reset();
  return fill;
}

UIBarFill& UIBarFill::On(kit::Bar& bar, Tone midway, Tone full) {
  auto& fill = bar.Object().AddComponent<UIBarFill>();
  fill.barImage = bar;
  fill.customColorScheme = true;
  fill.midwayColor = midway;
  fill.fullColor = full;
  // The scheme must be set before this, because Reset writes the midway tone at once.
  fill.Reset();
  return fill;
}

void UIBarFill::Start() { Reset(); }

void UIBarFill::Reset() {
  // Cleared first so that a bar already at 1 crosses the end again below and gets its full tone
  // back after the midway one.
  colorSetAsFull = false;
  if (!barImage) return;
  barImage->SetTone(Midway());
  // A screen may have filled the bar before its first frame.
  SetBarFillPercent(barImage->Value());
}

void UIBarFill::SetBarFillPercent(float fraction) {
  if (!barImage) return;
  // NaN is caught before the clamp, which would let it through, and then neither comparison below
  // would hold. From SetBarFillAmount, 0 of 0 arrives as NaN and 5 of 0 as infinity; both become
  // 1.
  const float filled = std::isnan(fraction) ? 1 : std::clamp(fraction, 0.0f, 1.0f);
  barImage->SetValue(filled);
  if (filled >= 1 && !colorSetAsFull) {
    barImage->SetTone(Full());
    colorSetAsFull = true;
  } else if (filled < 1 && colorSetAsFull) {
    barImage->SetTone(Midway());
    colorSetAsFull = false;
  }
}

void UIBarFill::SetBarFillAmount(float current, float max) {
  const std::string text = GUIUtil::OutOf(current, max);
  if (barText) {
    barText->SetText(text);
  } else if (barImage) {
    barImage->SetText(kit::Literal(text));
  }
  SetBarFillPercent(current / max);
}

// Clips.

void UIPlayAnimation::Start() {
  if (!targetAnimation) targetAnimation = Object().GetComponent<Animator>();
}

void UIPlayAnimation::PlayAnim(const std::string& name) {
  if (!targetAnimation) return;
  // StopAnimation disables the animator, so playing must enable it again. That happens even when
  // the state is unknown and nothing is played.
  targetAnimation->SetEnabled(true);
  const std::string& state = name.empty() ? defaultAnimationName : name;
  if (targetAnimation->HasState(state)) targetAnimation->Play(state);
}

// Takes the name by value, because the routine resumes after the caller's string may be gone.
Routine UIPlayAnimation::PlayLater(std::string name) {
  co_await Wait::Seconds(delay);
  PlayAnim(name);
}

void UIPlayAnimation::DelayPlayDefaultAnimation() { StartRoutine(PlayLater("")); }

void UIPlayAnimation::DelayPlaySpecifiedAnimation() { StartRoutine(PlayLater(specificAnimationName)); }

void UIPlayAnimation::StopAnimation() {
  if (targetAnimation) targetAnimation->SetEnabled(false);
}
