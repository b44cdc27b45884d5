#include "mining/biomes/effects/RainForestEffect.h"

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "foundation/ResourceManager.h"
#include "game/GameLogicFlags.h"
#include "mining/biomes/effects/BiomeAmbience.h"
#include "presentation/Quality.h"
#include "presentation/animation/SceneBehaviours.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/camera/RainEffect.h"
#include "presentation/particles/Emitters.h"
#include "save/SaveData.h"

namespace {

/// Where the drops end: a sheet on the wall's face, just behind the front of the area that takes taps, so that it
/// never stands between a finger and the wall.
constexpr float LANDING_DEPTH = 0.04f;
/// The drops' pull towards the wall, world units a second squared: they reach it over their fall.
constexpr float DRIFT_TO_WALL = 2.2f;
constexpr float RAIN_VOLUME = 1;
/// A drop's streak, world units across and long.
constexpr Vec2 STREAK{0.03f, 0.45f};
/// How wet a drop on the lens is as it lands, and how big the drops are (0 to 1).
constexpr float LENS_WETNESS = 0.35f;
constexpr float LENS_DROP_SIZE = 0.85f;

}  // namespace

void RainForestEffect::Start() {
  raining = ResourceManager::rand().NextDouble() > ChanceOfRainPercent;
  if (!raining) return;
  if (pRain) pRain->SetActive(true);
  StartLoop();
  // Drops on the lens cost a full-screen pass, which the lowest quality goes without.
  if (GraphicsQuality() > 0) WetTheLens();
}

void RainForestEffect::WetTheLens() {
  if (ResourceManager::rainEffects.empty()) return;
  const Ref<RainEffect>& lens = ResourceManager::rainEffects.front();
  // Drops that something else put there stay as that left them.
  if (!lens || lens->Enabled()) return;
  lensDrops = lens;
  lensLayers = static_cast<int>(lens->rainType);
  lensIntensity = lens->Intensity;
  lensSize = lens->Size;
  // A few big drops now and then, which leave the wall in sight, rather than a storm's.
  lens->rainType = RainEffect::RainType::Single;
  lens->Intensity = LENS_WETNESS;
  lens->Size = LENS_DROP_SIZE;
  lens->SetEnabled(true);
}

void RainForestEffect::StartLoop() {
  if (!SaveData::HasInstance() || !SaveData::Instance().audioEnabled) return;
  if (RainLoop.empty() || !Sounds::Has(RainLoop)) return;
  loopSource = AudioManager::GetInterruptableAudioSource();
  if (!loopSource) return;
  loopSource->SetClip(Sounds::Clip(RainLoop));
  loopSource->SetLoop(true);
  loopSource->SetVolume(RAIN_VOLUME);
  loopSource->Play();
}

void RainForestEffect::OnDestroy() {
  if (lensDrops) {
    lensDrops->SetEnabled(false);
    lensDrops->rainType = static_cast<RainEffect::RainType>(lensLayers);
    lensDrops->Intensity = lensIntensity;
    lensDrops->Size = lensSize;
  }
  // While the scene goes the pool goes with it; there is nothing to give back to.
  if (loopSource && !GameLogicFlags::IsQuitting && !GameLogicFlags::IsLoadingScene) {
    loopSource->Stop();
    AudioManager::ReturnInterruptableAudioSource(loopSource);
  }
  loopSource = nullptr;
}

namespace {

ParticleEmitter& MakeSplashes(GameObject& parent) {
  GameObject& object = GameObject::Create("Splashes", &parent);
  auto& splashes = object.AddComponent<ParticleEmitter>();
  splashes.SetPlayOnStart(false);
  splashes.SetSharedMaterial(Emitters::SoftDot("Particles/Alpha"));
  ParticleSettings& settings = splashes.System().settings;
  settings.looping = false;
  settings.rateOverTime = 0;
  settings.space = ParticleSettings::Space::World;
  settings.maxParticles = 200;
  settings.lifetime = {0.2f, 0.35f};
  settings.startSpeed = 0;
  settings.startSize = {0.3f, 0.45f};
  settings.startColorMin = Color::Hex(0xcfe8ff).WithAlpha(0.8f);
  settings.startColorMax = Color::Hex(0xffffff).WithAlpha(0.9f);
  settings.sizeOverLifetime.keys = {{0, 0.4f}, {1, 1.6f}};
  settings.colorOverLifetime.keys = {{0, Color::White}, {1, Color::Clear}};
  return splashes;
}

/// What the drops land on: the wall's face, on the ground layer.
void MakeLanding(GameObject& parent) {
  GameObject& sheet = GameObject::Create("Landing", &parent);
  sheet.SetLayer(RainParticleCollisionProcess::GroundLayer);
  sheet.GetTransform().SetPosition(Vec3(0, 0.3f, LANDING_DEPTH));
  sheet.AddComponent<Collider>().size = Vec3(14, 14, 0.02f);
}

}  // namespace

void BuildRainForestEffect(GameObject& root) {
  // Thin, fast streaks out of the canopy, slanting a little and drifting into the wall.
  const WeatherLook drops{
      .colorMin = "#a8d8ff",
      .colorMax = "#e0f0ff",
      .alpha = 0.55f,
      .rate = 100,
      .lifetimeMin = 1.3f,
      .lifetimeMax = 1.7f,
      .speedMin = 7,
      .speedMax = 9,
      .gravity = 0.3f,
      .originY = 7,
      .radius = 6,
      .directionX = -0.15f,
      .directionY = -1,
      .spread = 3,
  };
  GameObject& rain = MakeWeather(root, drops);
  rain.SetName("Rain");
  auto& emitter = *rain.GetComponent<ParticleEmitter>();
  ParticleSettings& settings = emitter.System().settings;
  // Each drop a thin streak standing upright in the light, rather than a dot.
  settings.shape = ParticleSettings::Shape::Mesh;
  settings.mesh = std::make_shared<Mesh>(Mesh::Quad(STREAK));
  settings.startSize = 1;
  settings.forceEnabled = true;
  settings.force = Vec3(0, 0, DRIFT_TO_WALL);
  settings.forceSpace = ParticleSettings::Space::World;
  emitter.collision.enabled = true;
  emitter.collision.layerMask = 1u << RainParticleCollisionProcess::GroundLayer;
  emitter.collision.lifetimeLoss = 1;
  WeatherController& controller = rain.AddComponent<RainController>();
  controller.particles = emitter;
  controller.RainIntensity = WeatherIntensity::Moderate;
  auto& landing = rain.AddComponent<RainParticleCollisionProcess>();
  landing.RainGroundSplash = MakeSplashes(root);
  MakeLanding(rain);
  rain.SetActive(false);

  auto& effect = root.AddComponent<RainForestEffect>();
  effect.pRain = rain;
  effect.RainLoop = "amb_rain";
}
