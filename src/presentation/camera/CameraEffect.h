#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class GameData;
class GameObject;
class ScreenFilter;

/// The full-screen looks that features switch on a camera: glitch, paper drawing, TV static, film noise and aura
/// vision by the five switches below, and grey by the two fades. The switches belong to the game rather than to a
/// camera: every camera effect shows them, one enabled later too, and they outlast a scene. At the lowest graphics
/// quality the glitch and the film noise stay off whatever their switches say, and come back when it rises.
///
///     CameraEffect::Instance->SetPaperEffect(true);
class CameraEffect : public Component {
 public:
  static inline bool ShouldEnableGlitch = false;
  static inline bool ShouldEnablePaperEffect = false;
  static inline bool ShouldEnableVoidAmbianceEffect = false;
  static inline bool ShouldEnableVoidGlitchEffect = false;
  static inline bool ShouldEnableBeastSecondaryEffect = false;

  /// The one that features call: the most recently enabled, or the one it displaced once it goes.
  static inline Ref<CameraEffect> Instance;
  /// Every started camera effect shows the switches again when this is raised.
  static inline Event<> RefreshCameraEffects;

  /// The filters on the camera's object; a missing one is skipped.
  Ref<ScreenFilter> GrayScaleScript, GlitchScript, PaperCameraScript, cameraFilterStaticScript,
      cameraFilterMovieNoiseScript, cameraFilterSecondaryBeastEffect;

  /// Puts a camera effect on the camera's object, with one filter for each look, all off.
  static CameraEffect& AddTo(GameObject& camera);

  /// Each stores its switch and shows all five on this camera at once.
  void SetGlitchEffect(bool on);
  void SetPaperEffect(bool on);
  void SetVoidAmbianceEffect(bool on);
  void SetVoidGlitchEffect(bool on);
  void SetSecondaryBeastEffect(bool on);
  /// Shows the switches on this camera's filters: each on exactly while its switch is set and the quality allows it.
  void CheckCameraEffect();

  /// Turns the picture grey from the top down over `fadeIn` seconds, holds it for `hold` real seconds (a slowed game
  /// does not lengthen it), fades the grey out over `fadeOut` seconds and switches it off. A new one starts again from
  /// the top. `effectTarget` is not used: the grey always goes all the way.
  void BlackAndWhite(float fadeIn, float hold, float fadeOut, float effectTarget);
  /// Moves the grey's strength from `origin` to `end` over `seconds` of real time, and switches the grey off at the
  /// end when asked. Several fades may run at once, each writing every frame.
  void FadeGrayScale(float origin, float end, float seconds, bool disableAtEnd);

  enum class GrayPhase { Idle, FadingIn, Holding, FadingOut };
  /// Where the black-and-white sequence stands.
  GrayPhase BlackAndWhitePhase() const { return grayPhase; }

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine BlackAndWhiteSequence(double fadeIn, double hold, double fadeOut);
  Routine Fade(float origin, float end, double seconds, bool disableAtEnd);

  /// The game state may come after the camera: it is listened to once it is there, whenever the switches are shown.
  void ListenToQuality();

  Ref<CameraEffect> originalReference;
  Ref<GameData> qualitySource;
  RoutineHandle blackAndWhite;
  GrayPhase grayPhase = GrayPhase::Idle;
};
