/*
 * Gives the lava fields a heat shimmer that depends on graphics quality, and plays the shake and
 * sounds of the way in. Both behaviours do their work once, in Start, and do not follow a later
 * change of quality.
 */
#include "mining/biomes/effects/VolcanoEffect.h"

#include "engine/audio/Sounds.h"
#include "engine/scene/GameObject.h"
#include "mining/biomes/effects/BiomeAmbience.h"
#include "presentation/Quality.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/camera/CameraHelpers.h"

void VolcanoEffect::Start() {
  // Qualities 0 and 1 leave the shimmer hidden; 2 and above show it.
  if (HeatWaveEffect) HeatWaveEffect->SetActive(GraphicsQuality() > 1);
}

void BuildVolcanoEffect(GameObject& root) {
  // Faint, broad, slow blobs rising off the lava: the air wavering above it.
  const WeatherLook heat{
      .colorMin = "#ffb070",
      .colorMax = "#ffd6a0",
      .alpha = 0.12f,
      .soft = true,
      .rate = 6,
      .lifetimeMin = 3,
      .lifetimeMax = 5,
      .speedMin = 0.4f,
      .speedMax = 0.8f,
      .sizeMin = 1.2f,
      .sizeMax = 2.2f,
      .originY = -6.5f,
      .directionY = 1,
      .spread = 10,
  };
  GameObject& shimmer = MakeWeather(root, heat);
  shimmer.SetName("HeatWave");
  // Built hidden, so nothing shimmers before Start has looked at the quality.
  shimmer.SetActive(false);
  root.AddComponent<VolcanoEffect>().HeatWaveEffect = shimmer;
}

void VolcanoTransitionEffect::Start() {
  // Quality 0 skips the shake alone; the sounds below play at any quality.
  if (GraphicsQuality() > 0) {
    if (CameraShaker* shaker = CameraShaker::Default()) {
      shaker->ShakeOnce({.magnitude = 1,
                         .roughness = 10,
                         .fadeIn = 1.5f,
                         .fadeOut = 1,
                         .positionInfluence = Vec3(0.4f, 0.15f, 0),
                         .rotationInfluence = Vec3(0)});
    }
  }
  // An empty name or a sound that is not loaded is passed over, so either sound can be left unset
  // without touching the other.
  const auto play = [](const std::string& sound, double delay) {
    if (!sound.empty() && Sounds::Has(sound)) AudioManager::Play(Sounds::Clip(sound), delay);
  };
  play(VolcanoRumble, 0);
  play(VolcanoTransition, TransitionSoundDelay);
}
