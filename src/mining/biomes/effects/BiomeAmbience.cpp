#include "mining/biomes/effects/BiomeAmbience.h"

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/gfx/LightComponent.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "game/GameLogicFlags.h"
#include "presentation/animation/MasterLight.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/helpers/GameHelpers.h"
#include "presentation/particles/Emitters.h"
#include "save/SaveData.h"

namespace {

/// Just in front of the wall and behind the pickaxe.
constexpr float WEATHER_DEPTH = -1.2f;
/// How deep the weather's sheet is, as a share of its width.
constexpr float WEATHER_THICKNESS = 0.1f;
/// The loop under the music, as loud as its recipe allows: recipes are authored quiet.
constexpr float AMBIENCE_VOLUME = 1;
/// Frames the loop waits for a free source before it stays silent.
constexpr int POOL_WAIT_FRAMES = 10;

Color ColorOf(const std::string& text) { return Color::Parse(text).value_or(Color::White); }

bool SoundIsOn() { return SaveData::HasInstance() && SaveData::Instance().audioEnabled; }

}  // namespace

void BiomeAmbience::Start() {
  ApplyLight();
  // At the lowest quality the weather is left out, and it goes or comes back as soon as the player changes the
  // quality; the light and sound stay.
  if (!look.weather.empty()) {
    GameObject& weathers = GameObject::Create("Weathers", &Object());
    for (const WeatherLook& weather : look.weather) MakeWeather(weathers, weather);
    auto& quality = Object().AddComponent<QualityHelper>();
    quality.GameObjectInstance = weathers;
    quality.qualityLevel = {QualityHelper::QualityLevel::Medium, QualityHelper::QualityLevel::High};
  }
  StartSound();
}

void BiomeAmbience::OnDestroy() {
  // While the scene goes the pool goes with it; there is nothing to give back to.
  if (ambienceSource && !GameLogicFlags::IsQuitting && !GameLogicFlags::IsLoadingScene)
    AudioManager::ReturnInterruptableAudioSource(ambienceSource);
  ambienceSource = nullptr;
}

void BiomeAmbience::ApplyLight() {
  LightComponent* light = MainLight();
  if (!light) return;
  Lighting& settings = light->Settings();
  settings.color = ColorOf(look.lightColor);
  settings.intensity = look.lightIntensity;
  settings.ambient = ColorOf(look.ambientColor);
  // The biome's brightness is what the lighting effects dim from and bring back.
  if (const Ref<MasterLightScript> master = MasterLightScript::Instance;
      master && master->NonShadowLightObject.Get() == light)
    master->defaultNonShadowIntensity = settings.intensity;
}

GameObject& MakeWeather(GameObject& parent, const WeatherLook& weather) {
  GameObject& object = GameObject::Create("Weather", &parent);
  object.GetTransform().SetPosition(Vec3(weather.originX, weather.originY, WEATHER_DEPTH));
  // Flattened to a sheet before the wall: particles let out in a sphere would otherwise come up to the camera and
  // show as big squares over everything.
  object.GetTransform().SetLocalScale(Vec3(1, 1, WEATHER_THICKNESS));
  auto& emitter = object.AddComponent<ParticleEmitter>();
  emitter.SetPlayOnStart(false);
  const char* shader = weather.glows ? "Particles/Additive" : "Particles/Alpha";
  emitter.SetSharedMaterial(weather.soft ? Emitters::SoftDot(shader) : std::make_shared<Material>(shader));
  ParticleSettings& settings = emitter.System().settings;
  settings.looping = true;
  settings.duration = 10;
  settings.rateOverTime = weather.rate;
  settings.maxParticles = 400;
  settings.lifetime = {weather.lifetimeMin, weather.lifetimeMax};
  settings.startSpeed = {weather.speedMin, weather.speedMax};
  settings.startSize = {weather.sizeMin, weather.sizeMax};
  settings.startColorMin = ColorOf(weather.colorMin).WithAlpha(weather.alpha);
  settings.startColorMax = ColorOf(weather.colorMax).WithAlpha(weather.alpha);
  settings.colorOverLifetime.keys = {{0, Color::Clear}, {0.1f, Color::White}, {0.75f, Color::White}, {1, Color::Clear}};
  settings.gravityModifier = weather.gravity;
  settings.radius = weather.radius;
  settings.direction = Vec3(weather.directionX, weather.directionY, 0);
  settings.spread = weather.spread;
  if (weather.spin != 0) {
    settings.startRotation = {0, 360};
    settings.rotationSpeed = {-weather.spin, weather.spin};
  }
  // The weather is already about when the player arrives, not just setting out.
  emitter.System().Play();
  emitter.System().Step(weather.lifetimeMax);
  return object;
}

void BiomeAmbience::PrepareSound() const {
  if (!SoundIsOn()) return;
  if (!music.empty() && Sounds::Has(music)) Sounds::Prepare(music);
  if (!look.ambience.empty() && Sounds::Has(look.ambience)) Sounds::Prepare(look.ambience);
}

void BiomeAmbience::StopLoop() {
  if (!ambienceSource) return;
  ambienceSource->Stop();
  ambienceSource->SetClip(nullptr);
}

void BiomeAmbience::StartSound() {
  if (!SoundIsOn()) return;
  if (!music.empty() && Sounds::Has(music)) Sounds::PlayMusic(music);
  if (look.ambience.empty() || !Sounds::Has(look.ambience)) return;
  StartRoutine(StartLoop());
}

Routine BiomeAmbience::StartLoop() {
  // The sound pool is made a frame after the game's first scene starts, with the first biome already standing: the
  // loop waits for it rather than staying silent until the next journey.
  for (int frame = 0; !(ambienceSource = AudioManager::GetInterruptableAudioSource()); ++frame) {
    if (frame == POOL_WAIT_FRAMES) co_return;
    co_await Wait::NextFrame();
  }
  ambienceSource->SetClip(Sounds::Clip(look.ambience));
  ambienceSource->SetLoop(true);
  ambienceSource->SetVolume(AMBIENCE_VOLUME);
  ambienceSource->Play();
}

void BuildBiomeAmbience(GameObject& root) { root.AddComponent<BiomeAmbience>(); }
