#include "mining/biomes/effects/SnowEffect.h"

#include <memory>

#include "engine/audio/Sounds.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "mining/biomes/effects/BiomeAmbience.h"
#include "presentation/animation/SceneBehaviours.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/particles/Emitters.h"

namespace {

/// The flakes' pull towards the wall, world units a second squared: they settle on it about a second after they
/// blow in.
constexpr float DRIFT_TO_WALL = 2.2f;
/// Where the flakes settle: just behind the front of the area that takes taps.
constexpr float LANDING_DEPTH = 0.04f;

/// Small white puffs, one where each flake meets the wall.
ParticleEmitter& MakePuffs(GameObject& parent) {
  GameObject& object = GameObject::Create("Puffs", &parent);
  auto& puffs = object.AddComponent<ParticleEmitter>();
  puffs.SetPlayOnStart(false);
  puffs.SetSharedMaterial(Emitters::SoftDot("Particles/Alpha"));
  ParticleSettings& settings = puffs.System().settings;
  settings.looping = false;
  settings.rateOverTime = 0;
  settings.space = ParticleSettings::Space::World;
  settings.maxParticles = 300;
  settings.lifetime = {0.35f, 0.6f};
  settings.startSpeed = 0;
  settings.startSize = {0.18f, 0.3f};
  settings.startColorMin = Color::Hex(0xe8f4ff).WithAlpha(0.7f);
  settings.startColorMax = Color::Hex(0xffffff).WithAlpha(0.85f);
  settings.sizeOverLifetime.keys = {{0, 0.5f}, {1, 1.4f}};
  settings.colorOverLifetime.keys = {{0, Color::White}, {1, Color::Clear}};
  return puffs;
}

/// What the flakes settle on: the wall's face, on the ground layer.
void MakeLanding(GameObject& parent) {
  GameObject& sheet = GameObject::Create("Landing", &parent);
  sheet.SetLayer(ParticleCollisionProcess::GroundLayer);
  sheet.GetTransform().SetPosition(Vec3(0, 0.3f, LANDING_DEPTH));
  sheet.AddComponent<Collider>().size = Vec3(14, 14, 0.02f);
}

}  // namespace

void SnowEffect::Start() {
  const SeasonEntity* season = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
  if (!season || season != SeasonEntity::WinterSeasonEntity()) return;
  if (BlizzardGameObject) BlizzardGameObject->SetActive(true);
  if (!JingleSoundEffect.empty() && Sounds::Has(JingleSoundEffect))
    AudioManager::Play(Sounds::Clip(JingleSoundEffect), 0);
}

void BuildSnowEffect(GameObject& root) {
  // Thick, fast snow driven sideways across the wall.
  const WeatherLook blizzard{
      .colorMin = "#e8f4ff",
      .alpha = 0.95f,
      .rate = 70,
      .lifetimeMin = 2,
      .lifetimeMax = 3,
      .speedMin = 3,
      .speedMax = 5,
      .sizeMin = 0.06f,
      .sizeMax = 0.14f,
      .originX = 6,
      .originY = 2,
      .directionX = -1,
      .directionY = -0.4f,
      .spread = 20,
  };
  GameObject& weather = MakeWeather(root, blizzard);
  weather.SetName("Blizzard");
  auto& emitter = *weather.GetComponent<ParticleEmitter>();
  ParticleSettings& settings = emitter.System().settings;
  settings.forceEnabled = true;
  settings.force = Vec3(0, 0, DRIFT_TO_WALL);
  settings.forceSpace = ParticleSettings::Space::World;
  emitter.collision.enabled = true;
  emitter.collision.layerMask = 1u << ParticleCollisionProcess::GroundLayer;
  emitter.collision.lifetimeLoss = 1;
  WeatherController& controller = weather.AddComponent<SnowController>();
  controller.particles = emitter;
  controller.RainIntensity = WeatherIntensity::Heavy;
  weather.AddComponent<SnowParticleCollisionProcess>().SnowGroundSplash = MakePuffs(root);
  MakeLanding(weather);
  weather.SetActive(false);
  root.AddComponent<SnowEffect>().BlizzardGameObject = weather;
}
