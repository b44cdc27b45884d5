#pragma once

#include "engine/core/Tracked.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/Component.h"

/// Sets the biome's or the pickaxe's gravity as it starts.
class GravityModifier : public Component {
 public:
  bool IsBiomeGravity = true;
  float GravityModifierValue = 9.8f;

 protected:
  void Start() override;
};

/// Opens the dark-void intro on the interface camera, for animations and controls.
class DarkMatterEffectHelper : public Component {
 public:
  void StartEffect();
};

/// How hard it rains or snows: particles a second, from a drizzle to a storm; `Custom` keeps the emitter as set.
enum class WeatherIntensity {
  VeryLight = 0,
  Light = 1,
  Moderate = 2,
  Heavy = 3,
  VeryHeavy = 4,
  Stormy = 5,
  Custom = 6
};

/// Rain or snow over the wall, already falling when it starts. A storm also drives it sideways and lets it live long
/// enough to cross the view.
class WeatherController : public Component {
 public:
  Ref<ParticleEmitter> particles;
  WeatherIntensity RainIntensity = WeatherIntensity::Moderate;

  /// Particles a second for an intensity; none for `Custom`.
  static float EmissionRate(WeatherIntensity intensity);

 protected:
  void Start() override;
  /// Sideways drift and life of a storm's particles.
  virtual void MakeStormy(ParticleSettings& settings) const = 0;
};

class RainController : public WeatherController {
 protected:
  void MakeStormy(ParticleSettings& settings) const override;
};

class SnowController : public WeatherController {
 protected:
  void MakeStormy(ParticleSettings& settings) const override;
};
