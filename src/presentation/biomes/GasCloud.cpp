#include "presentation/biomes/GasCloud.h"

#include <algorithm>
#include <memory>

#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "presentation/Quality.h"

namespace {

/// A soft round puff, brightest in the middle and gone at the rim, in chunky pixels like the rest of the art.
TexturePtr Puff() {
  constexpr int SIZE = 12;
  Bitmap pixels(SIZE, SIZE);
  for (int y = 0; y < SIZE; ++y) {
    for (int x = 0; x < SIZE; ++x) {
      const float dx = (x + 0.5f) / SIZE * 2 - 1, dy = (y + 0.5f) / SIZE * 2 - 1;
      const float fade = std::clamp(1 - (dx * dx + dy * dy), 0.0f, 1.0f);
      pixels.At(x, y) = Color::White.WithAlpha(fade).ToPixel();
    }
  }
  return std::make_shared<Texture>(std::move(pixels));
}

/// A pale cloud drifting slowly up across the lower wall, thicker at higher quality.
void BuildHydrogen(GameObject& root) {
  root.GetTransform().SetPosition({0, -3, -0.6f});
  auto& cloud = root.AddComponent<ParticleEmitter>();
  auto material = std::make_shared<Material>("Particles/Alpha");
  material->SetTexture("mainTexture", Puff());
  cloud.SetSharedMaterial(material);
  ParticleSettings& puffs = cloud.System().settings;
  constexpr float RATES[] = {2, 4, 7};
  puffs.looping = true;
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
  puffs.colorOverLifetime.keys = {{0, Color::Clear}, {0.25f, Color::White}, {0.75f, Color::White}, {1, Color::Clear}};
  puffs.sizeOverLifetime.keys = {{0, 0.7f}, {1, 1.4f}};
}

}  // namespace

void RegisterGasClouds() { Resources::RegisterTemplate("Biomes/Gas/Hydrogen", BuildHydrogen); }
