/*
 * Registers a looping particle template for hydrogen, whose emission rate depends on the graphics
 * quality when the template is built.
 */
#include "presentation/biomes/GasCloud.h"

#include <algorithm>
#include <memory>

#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "presentation/Quality.h"
#include "presentation/particles/Emitters.h"

namespace {

/// A pale cloud drifting slowly up across the lower wall, thicker at higher quality.
void BuildHydrogen(GameObject& root) {
  root.GetTransform().SetPosition({0, -3, -0.6f});
  auto& cloud = root.AddComponent<ParticleEmitter>();
  cloud.SetSharedMaterial(Emitters::SoftDot("Particles/Alpha"));
  ParticleSettings& puffs = cloud.System().settings;
  constexpr float RATES[] = {2, 4, 7};
  puffs.looping = true;
  // The clamp keeps the index inside the table for any quality value: -1 uses 2 and 5 uses 7. With
  // lives averaging 5 s, the three rates keep about 10, 20 or 35 puffs alive.
  puffs.rateOverTime = RATES[std::clamp(GraphicsQuality(), 0, 2)];
  puffs.lifetime = {4, 6};
  puffs.radius = 2.6f;
  puffs.startSpeed = {0.15f, 0.4f};
  puffs.spread = 30;
  puffs.startSize = {1.2f, 2.4f};
  puffs.startRotation = {0, 360};
  puffs.rotationSpeed = {-15, 15};
  puffs.startColorMin = Color::Hex(0xbfe8ff, 0.18f);
  puffs.startColorMax = Color::Hex(0x4db8ff, 0.12f);
  // Each puff fades in over its first quarter and out over its last, so none pops into or out of
  // view as the cloud loops.
  puffs.colorOverLifetime.keys = {{0, Color::Clear}, {0.25f, Color::White}, {0.75f, Color::White}, {1, Color::Clear}};
  puffs.sizeOverLifetime.keys = {{0, 0.7f}, {1, 1.4f}};
}

}  // namespace

void RegisterGasClouds() { Resources::RegisterTemplate("Biomes/Gas/Hydrogen", BuildHydrogen); }
