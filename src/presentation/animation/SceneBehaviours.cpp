#include "presentation/animation/SceneBehaviours.h"

#include <array>

#include "engine/gfx/CameraComponent.h"
#include "engine/scene/GameObject.h"
#include "game/GameData.h"
#include "presentation/animation/AnimationHelper.h"
#include "presentation/camera/CameraController.h"

void GravityModifier::Start() {
  if (!GameData::IsAlive()) return;
  GameData& game = *GameData::Instance();
  (IsBiomeGravity ? game.CurrentBiomeGravity : game.CurrentPickaxeGravity) = GravityModifierValue;
  game.UpdateGravity();
}

void DarkMatterEffectHelper::StartEffect() {
  CameraComponent* camera = CameraController::GetCameraOfType(CameraController::CameraType::UI);
  if (!camera) return;
  if (auto* helper = camera->Object().GetComponent<AnimationHelper>()) helper->PlayAnimation("DarkVoidIntro");
}

float WeatherController::EmissionRate(WeatherIntensity intensity) {
  constexpr std::array<float, 6> RATES{30, 60, 100, 200, 400, 600};
  const auto index = static_cast<size_t>(intensity);
  return index < RATES.size() ? RATES[index] : 0;
}

void WeatherController::Start() {
  if (!particles) return;
  ParticleSystem& system = particles->System();
  system.Clear();
  if (RainIntensity != WeatherIntensity::Custom) {
    system.settings.rateOverTime = EmissionRate(RainIntensity);
    if (RainIntensity == WeatherIntensity::Stormy) MakeStormy(system.settings);
  }
  // Already falling across the whole view when it appears.
  particles->Play();
  particles->Step(system.settings.duration);
}

void RainController::MakeStormy(ParticleSettings& settings) const {
  settings.direction = {-0.4f, -1, 0};
  settings.spread = 4;
  settings.lifetime = 20;
}

void SnowController::MakeStormy(ParticleSettings& settings) const {
  settings.direction = {-1, -0.6f, 0};
  settings.spread = 10;
  settings.lifetime = 15;
}
