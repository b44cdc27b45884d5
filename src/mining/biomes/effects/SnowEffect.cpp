#include "mining/biomes/effects/SnowEffect.h"

#include "engine/audio/Sounds.h"
#include "engine/scene/GameObject.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "mining/biomes/effects/BiomeAmbience.h"
#include "presentation/audio/AudioManager.h"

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
  weather.SetActive(false);
  root.AddComponent<SnowEffect>().BlizzardGameObject = weather;
}
