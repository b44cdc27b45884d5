/*
 * Turns game-wide switches into enabled or disabled filters on one camera, and animates that
 * camera's grey filter over time. Each setter writes its static switch and calls
 * CheckCameraEffect, which works out five filters afresh from the switches and the graphics
 * quality. The same method runs on enabling, on RefreshCameraEffects and on a quality change. The
 * grey filter stays outside it and is driven by the black-and-white sequence and the fades.
 */
#include "presentation/camera/CameraEffect.h"

#include <algorithm>

#include "engine/gfx/ScreenFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/GameData.h"
#include "presentation/Quality.h"

namespace {

/// The old film lies over the picture rather than replacing it, so that the wall stays easy to read.
constexpr float FILM_NOISE_AMOUNT = 0.55f;

void Show(const Ref<ScreenFilter>& filter, bool on) {
  if (filter) filter->SetEnabled(on);
}

ScreenFilter& AddFilter(GameObject& camera, const char* shader) {
  auto& filter = camera.AddComponent<ScreenFilter>(shader);
  filter.SetEnabled(false);
  return filter;
}

}  // namespace

CameraEffect& CameraEffect::AddTo(GameObject& camera) {
  auto& effect = camera.AddComponent<CameraEffect>();
  effect.GrayScaleScript = AddFilter(camera, "Filter/Grayscale");
  effect.GlitchScript = AddFilter(camera, "Filter/Glitch");
  effect.PaperCameraScript = AddFilter(camera, "Filter/Paper");
  effect.cameraFilterStaticScript = AddFilter(camera, "Filter/TVStatic");
  effect.cameraFilterMovieNoiseScript = AddFilter(camera, "Filter/FilmNoise");
  effect.cameraFilterMovieNoiseScript->SetFloat("amount", FILM_NOISE_AMOUNT);
  effect.cameraFilterSecondaryBeastEffect = AddFilter(camera, "Filter/AuraVision");
  // Switches may already be set from an earlier scene, and a check made before the filters above
  // were assigned had none to change.
  effect.CheckCameraEffect();
  return effect;
}

void CameraEffect::SetGlitchEffect(bool on) {
  ShouldEnableGlitch = on;
  CheckCameraEffect();
}

void CameraEffect::SetPaperEffect(bool on) {
  ShouldEnablePaperEffect = on;
  CheckCameraEffect();
}

void CameraEffect::SetVoidAmbianceEffect(bool on) {
  ShouldEnableVoidAmbianceEffect = on;
  CheckCameraEffect();
}

void CameraEffect::SetVoidGlitchEffect(bool on) {
  ShouldEnableVoidGlitchEffect = on;
  CheckCameraEffect();
}

void CameraEffect::SetSecondaryBeastEffect(bool on) {
  ShouldEnableBeastSecondaryEffect = on;
  CheckCameraEffect();
}

void CameraEffect::ListenToQuality() {
  // The comparison allows one subscription per GameData instance, however often CheckCameraEffect
  // comes through here; without it each check would subscribe again.
  if (!GameData::IsAlive() || qualitySource == GameData::Instance()) return;
  qualitySource = GameData::Instance();
  qualitySource->QualityChange += {this, &CameraEffect::CheckCameraEffect};
}

void CameraEffect::CheckCameraEffect() {
  ListenToQuality();
  // The two that move the whole picture every frame are the ones a slow device is spared.
  const bool full = GraphicsQuality() > 0;
  Show(GlitchScript, ShouldEnableGlitch && full);
  Show(PaperCameraScript, ShouldEnablePaperEffect);
  Show(cameraFilterMovieNoiseScript, ShouldEnableVoidAmbianceEffect && full);
  Show(cameraFilterStaticScript, ShouldEnableVoidGlitchEffect);
  Show(cameraFilterSecondaryBeastEffect, ShouldEnableBeastSecondaryEffect);
}

void CameraEffect::OnEnable() {
  // An effect enabled again while it is still the Instance must not be stored as its own
  // predecessor, or OnDestroy would put it back.
  if (Instance && Instance.Get() != this) originalReference = Instance;
  Instance = *this;
  CheckCameraEffect();
}

void CameraEffect::Start() {
  RefreshCameraEffects -= {this, &CameraEffect::CheckCameraEffect};
  RefreshCameraEffects += {this, &CameraEffect::CheckCameraEffect};
  ListenToQuality();
}

void CameraEffect::OnDestroy() {
  RefreshCameraEffects -= {this, &CameraEffect::CheckCameraEffect};
  if (qualitySource) qualitySource->QualityChange -= {this, &CameraEffect::CheckCameraEffect};
  // Otherwise `Instance` keeps this one, which reads as none once it is gone.
  if (originalReference) Instance = originalReference;
  // Raised after this effect's own handler is removed, so it reaches the effects that remain.
  RefreshCameraEffects();
}

void CameraEffect::BlackAndWhite(float fadeIn, float hold, float fadeOut, float) {
  // Two sequences would write the same properties against each other. The old one may stop midway
  // through its fade-out, with amount at 0.3 say, so amount is put back to 1 below.
  StopRoutine(blackAndWhite);
  if (GrayScaleScript) {
    GrayScaleScript->SetEnabled(true);
    GrayScaleScript->SetFloat("amount", 1);
  }
  blackAndWhite = StartRoutine(BlackAndWhiteSequence(fadeIn, hold, fadeOut));
}

Routine CameraEffect::BlackAndWhiteSequence(double fadeIn, double hold, double fadeOut) {
  // A filter that a later change took away is passed over at each step, and the sequence still keeps its time.
  const auto write = [this](const char* property, double t) {
    if (GrayScaleScript) GrayScaleScript->SetFloat(property, 1 - static_cast<float>(std::clamp(t, 0.0, 1.0)));
  };
  grayPhase = GrayPhase::FadingIn;
  // With a fadeIn of 0.5 and frames of 0.05 seconds, t grows by 0.1 a frame and rampOffset goes 1,
  // 0.9, 0.8 and so on. A fadeIn of 0 makes the step infinite, so the loop ends after one frame.
  for (double t = 0; t < 1; t += Time::DeltaTime() / fadeIn) {
    write("rampOffset", t);
    co_await Wait::EndOfFrame();
  }
  grayPhase = GrayPhase::Holding;
  co_await Wait::RealSeconds(hold);
  grayPhase = GrayPhase::FadingOut;
  for (double t = 0; t < 1; t += Time::DeltaTime() / fadeOut) {
    write("amount", t);
    co_await Wait::EndOfFrame();
  }
  if (GrayScaleScript) GrayScaleScript->SetEnabled(false);
  grayPhase = GrayPhase::Idle;
}

void CameraEffect::FadeGrayScale(float origin, float end, float seconds, bool disableAtEnd) {
  if (!GrayScaleScript) return;
  GrayScaleScript->SetEnabled(true);
  StartRoutine(Fade(origin, end, seconds, disableAtEnd));
}

Routine CameraEffect::Fade(float origin, float end, double seconds, bool disableAtEnd) {
  for (double t = 0; t < 1; t += Time::UnscaledDeltaTime() / seconds) {
    co_await Wait::EndOfFrame();
    // The filter may have gone during the wait. The first write has t at 0 and gives origin
    // itself; between 0.2 and 0.8, a t of 0.5 gives 0.2 + 0.5 * 0.6 = 0.5.
    if (GrayScaleScript) {
      GrayScaleScript->SetFloat("amount", origin + static_cast<float>(std::clamp(t, 0.0, 1.0)) * (end - origin));
    }
  }
  if (disableAtEnd && GrayScaleScript) GrayScaleScript->SetEnabled(false);
}
