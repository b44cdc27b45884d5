#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "foundation/ResourceManager.h"
#include "ui/kit/Bar.h"

class Animator;
class CanvasGroup;
class Graphic;
class Image;
class Label;
class RectTransform;

/// Small behaviours that set screen elements in motion. Each does nothing for a part that is not assigned. Durations
/// are in game seconds.

/// A pop that draws the eye to a value that changed: its own rectangle swells to 1.2 and settles, and optionally an
/// image and a label flash `PopColor`. A second pop during one restarts from wherever the first left things.
class UIPopColorAnimation : public Component {
 public:
  bool AnimateOnStart = false;
  bool WithColor = false;
  Color PopColor = Color(1, 1, 1, 1);
  Ref<Label> PopText;
  Ref<Image> PopImage;
  float PopDuration = 0.1f;

  void DoAnimation();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void PopGraphic(Graphic& graphic, Color settle, int slot);

  Color defaultImgColor = Color(1, 1, 1, 1);
  Color defaultTxtColor = Color(1, 1, 1, 1);
  /// Image colour, label colour, scale; -1 for none.
  std::array<TweenId, 3> tweenIDs = {-1, -1, -1};
};

/// A popup opening: it fades in and, with `MoveUpFadeIn`, rises into place from a little below. `OnAnimationComplete`
/// follows once the opening's time has passed, also for the fade-out kinds, which move nothing themselves.
class UIPopupAnimation : public Component {
 public:
  enum class AnimType { FadeIn = 0, MoveUpFadeIn = 1, FadeOut = 2, MoveDownFadeOut = 3 };

  Ref<RectTransform> RootAniRect;
  Ref<CanvasGroup> RootCanvasGroup;
  bool startAtZeroAlpha = true;
  AnimType animationType = AnimType::FadeIn;
  float animationSpeed = 0.3f;
  /// Below 0: 5 % of the screen's height, worked out at the first opening.
  float animationDistance = -1;
  Ease animationTween = Ease::OutSine;
  bool playOnEnable = false;
  bool withSound = false;
  AudioLabel soundEffect = AudioLabel::DetailPopup;
  Event<GameObject&> OnAnimationComplete;

  void DoAnimation();
  void AnimationComplete();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Routine PlayAtEndOfFrame();
};

/// A graphic's colour moving between the first two of `colors` along a curve, every frame while it plays. The curve's
/// own wrapping decides whether the cycle repeats.
/// Nothing in the game uses it yet.
class UITweenColor : public Component {
 public:
  Ref<Graphic> targetGraphic;
  std::vector<Color> colors;
  float duration = 1;
  Curve animCurve = {{0, 0, Ease::Linear}, {1, 1, Ease::Linear}};
  /// How the curve goes on past its end: it holds its last value, starts over, or runs back.
  enum class Wrap { Clamp, Loop, PingPong };
  Wrap curveWrap = Wrap::PingPong;
  bool playOnEnable = true;
  float delayPlayTime = 0;
  float playStartOffsetTime = 0;
  bool reverse = false;
  bool startAtIndexColor = true;

  void Play();
  void Stop() { m_playing = false; }
  void DelayPlay();
  bool IsPlaying() const { return m_playing; }

 protected:
  void OnEnable() override;

 private:
  Routine ColorRoutine();
  Routine PlayAfter(double seconds);

  float time = 0;
  bool m_playing = false;
};

/// A group's alpha going between two values and back for ever, for a glow that asks to be tapped.
class UISimpleAlphaLoop : public Component {
 public:
  Ref<CanvasGroup> FadeGroup;
  bool AnimateOnStart = true;
  float FadeMinValue = 0;
  float FadeMaxValue = 1;
  float FadeDuration = 1;
  float FadeLoopStartDelay = 0;
  Ease TweenEase = Ease::InOutSine;

  void EnableFade();
  /// Leaves the alpha where it is.
  void DisableFade();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override { DisableFade(); }

 private:
  TweenId tweenID = -1;
};

/// A group's alpha from one value to another, or back, once; each way reports its end.
class UITweenCanvas : public Component {
 public:
  Ref<CanvasGroup> CanvasGroupComponent;
  float StartValue = 0;
  float EndValue = 1;
  float TweenTime = 0.3f;
  Event<> OnCompleteCallback;
  Event<> OnReverseCompleteCallback;

  void StartTween();
  void ReverseTween();

 protected:
  void Start() override;

 private:
  void Run(float from, float to, Event<>& done);

  TweenId tweenID = -1;
};

/// A rectangle swinging sideways by `distance` and back for ever.
class UIOscillateSprite : public Component {
 public:
  Ref<RectTransform> RectToMove;
  float distance = 10;
  Ease tweenEasing = Ease::InOutSine;

 protected:
  void Start() override;
  void OnDestroy() override { Tweens::Cancel(tweenID); }

 private:
  TweenId tweenID = -1;
};

/// A turn to a fixed angle, once per call: about the rectangle's z axis, or the object to Euler angles.
/// Nothing in the game uses it yet.
class UITweenRotation : public Component {
 public:
  Ref<RectTransform> target;
  float rotateTime = 0.15f;
  float targetRotation = 0;
  Vec3 targetRotationVector{0};
  Ease easeType = Ease::OutCirc;

  void DoRotation();
  void DoRotationGameObject();
};

/// A steady spin, in Euler degrees a second.
class RotateOverTime : public Component {
 public:
  Vec3 rotatePerSecond{0, 0, 90};
  bool useWorldReference = false;

 protected:
  void Update() override;
};

/// The object's scale easing toward a target, slowing as it nears it and never overshooting.
class ScaleOverTime : public Component {
 public:
  Vec3 targetScale{1};
  float speed = 5;

 protected:
  void Update() override;
};

/// The one rule for a progress bar that changes its look when full: it shows its midway tone while it fills and its
/// full tone from the moment it reaches the end, and goes back when it drops below. The tone is only written when the
/// bar crosses the end, so a screen may set the fill every frame.
class UIBarFill : public Component {
 public:
  /// The shared scheme: amber while filling, green once full.
  static constexpr Tone SharedMidway = Tone::Picks;
  static constexpr Tone SharedFull = Tone::Go;

  Ref<kit::Bar> barImage;
  /// Where `SetBarFillAmount` writes "current/max"; the bar's own text when unset.
  Ref<Label> barText;
  bool customColorScheme = false;
  Tone midwayColor = SharedMidway;
  Tone fullColor = SharedFull;

  /// Puts the rule on `bar`'s own object, in the shared scheme.
  static UIBarFill& On(kit::Bar& bar);
  /// The same in a scheme of the bar's own.
  static UIBarFill& On(kit::Bar& bar, Tone midway, Tone full);

  /// Clamped to 0..1; a share of nothing (NaN) fills the bar.
  void SetBarFillPercent(float fraction);
  /// Writes "current/max" on the bar; a max of 0 reads as full.
  void SetBarFillAmount(float current, float max);
  bool IsFull() const { return colorSetAsFull; }

 protected:
  void Start() override;

 private:
  Tone Midway() const { return customColorScheme ? midwayColor : SharedMidway; }
  Tone Full() const { return customColorScheme ? fullColor : SharedFull; }
  /// Back to the midway tone, then full again if the bar already is.
  void Reset();

  bool colorSetAsFull = false;
};

/// Plays an element's authored clips by name, at once or after `delay`.
class UIPlayAnimation : public Component {
 public:
  Ref<Animator> targetAnimation;
  /// The clip that plays when none is named.
  std::string defaultAnimationName;
  std::string specificAnimationName;
  float delay = 0;

  /// The default clip for an empty name.
  void PlayAnim(const std::string& name);
  void PlayDefaultAnimation() { PlayAnim(""); }
  void PlaySpecifiedAnimation() { PlayAnim(specificAnimationName); }
  void DelayPlayDefaultAnimation();
  void DelayPlaySpecifiedAnimation();
  void StopAnimation();

 protected:
  void Start() override;

 private:
  Routine PlayLater(std::string name);
};
