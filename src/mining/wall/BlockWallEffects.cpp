#include "mining/wall/BlockWallEffects.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "mining/biomes/effects/BiomeAmbience.h"
#include "mining/wall/BlockHelpers.h"

namespace {

/// Motes drifting up over the face of the wall.
WeatherLook Motes(const char* colorMin, const char* colorMax, float rate, float sizeMax) {
  return {
      .colorMin = colorMin,
      .colorMax = colorMax,
      .alpha = 0.9f,
      .glows = true,
      .rate = rate,
      .lifetimeMin = 1.5f,
      .lifetimeMax = 3,
      .speedMin = 0.3f,
      .speedMax = 0.8f,
      .sizeMin = 0.05f,
      .sizeMax = sizeMax,
      .gravity = -0.02f,
      .originY = 0.3f,
      .radius = 3,
      .directionY = 1,
      .spread = 40,
  };
}

void BuildBlockWallEffect(GameObject& root, const WeatherLook& look) {
  GameObject& particles = MakeWeather(root, look);
  particles.SetName("Effect");
  // Hidden until the effect knows its block is the one on the wall.
  particles.SetActive(false);
  root.AddComponent<BlockEffectGameObject>().biomeChildEffect = particles;
}

void Register(const char* path, WeatherLook look) {
  Resources::RegisterTemplate(path, [look](GameObject& root) { BuildBlockWallEffect(root, look); });
}

}  // namespace

void RegisterBlockWallEffectTemplates() {
  // Glowstone lights the air around it.
  Register("Blocks/Effects/Glow", Motes("#ffd060", "#fff3b0", 12, 0.1f));
  // Uranium gives off a green shimmer.
  Register("Blocks/Effects/Radiance", Motes("#7cff5a", "#c8ff9a", 9, 0.08f));
  // A magma block spits embers.
  Register("Blocks/Effects/Embers", Motes("#ff6a20", "#ffc040", 16, 0.07f));
}
