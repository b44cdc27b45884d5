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
  WeatherLook blizzard;
  blizzard.colorMin = "#e8f4ff";
  blizzard.alpha = 0.95f;
  blizzard.rate = 70;
  blizzard.lifetimeMin = 2;
  blizzard.lifetimeMax = 3;
  blizzard.speedMin = 3;
  blizzard.speedMax = 5;
  blizzard.sizeMin = 0.06f;
  blizzard.sizeMax = 0.14f;
  blizzard.originX = 6;
  blizzard.originY = 2;
  blizzard.directionX = -1;
  blizzard.directionY = -0.4f;
  blizzard.spread = 20;
  GameObject& weather = MakeWeather(root, blizzard);
  weather.SetName("Blizzard");
  weather.SetActive(false);
  root.AddComponent<SnowEffect>().BlizzardGameObject = weather;
}
