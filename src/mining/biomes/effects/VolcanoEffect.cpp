#include "mining/biomes/effects/VolcanoEffect.h"

#include "engine/scene/GameObject.h"
#include "mining/biomes/effects/BiomeAmbience.h"
#include "presentation/Quality.h"

void VolcanoEffect::Start() {
  if (HeatWaveEffect) HeatWaveEffect->SetActive(GraphicsQuality() > 1);
}

void BuildVolcanoEffect(GameObject& root) {
  // Faint, broad, slow blobs rising off the lava: the air wavering above it.
  WeatherLook heat;
  heat.colorMin = "#ffb070";
  heat.colorMax = "#ffd6a0";
  heat.alpha = 0.12f;
  heat.soft = true;
  heat.rate = 6;
  heat.lifetimeMin = 3;
  heat.lifetimeMax = 5;
  heat.speedMin = 0.4f;
  heat.speedMax = 0.8f;
  heat.sizeMin = 1.2f;
  heat.sizeMax = 2.2f;
  heat.originY = -6.5f;
  heat.directionY = 1;
  heat.spread = 10;
  GameObject& shimmer = MakeWeather(root, heat);
  shimmer.SetName("HeatWave");
  shimmer.SetActive(false);
  root.AddComponent<VolcanoEffect>().HeatWaveEffect = shimmer;
}
