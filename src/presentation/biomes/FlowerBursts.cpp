/*
 * Builds the particle bursts for two flower blocks and tells which template belongs to a block.
 * Register ties each template name to a builder, and TemplateFor returns the same names, so
 * registration has to come before a burst is created from one.
 */
#include "presentation/biomes/FlowerBursts.h"

#include <memory>

#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/wall/TapClickArea.h"
#include "presentation/particles/Emitters.h"

namespace {

constexpr const char* DANDELION = "Prefabs/Biomes/DandelionEffect";
constexpr const char* ORCHID = "Prefabs/Biomes/OrchidEffect";

struct Flower {
  Color from, to;
  /// Seeds float up and away; petals tumble down.
  float gravity;
  float speed;
};

/// The middle of the tap area, a little in front of the wall.
Vec3 Origin() {
  const auto corners = TapClickArea::WorldCorners();
  // Corners 0 and 2 must be opposite each other for their average to be the centre.
  return (corners[0] + corners[2]) * 0.5f + Vec3(0, 0, -0.8f);
}

void BuildBurst(GameObject& root, const Flower& flower) {
  root.GetTransform().SetPosition(Origin());
  auto& emitter = root.AddComponent<ParticleEmitter>();
  emitter.SetSharedMaterial(std::make_shared<Material>("Particles/Alpha"));
  // Speeds start at 40 percent of the flower's own, so the orchid's 3.5 gives 1.4 to 3.5. The last
  // particle is gone after about 0.2 + 3 = 3.2 s, within the 5 s a burst stays; longer lifetimes
  // must keep within that.
  Emitters::SetSpray(emitter, {.burst = 40,
                               .duration = 0.2f,
                               .lifetime = {1.5f, 3},
                               .speed = {flower.speed * 0.4f, flower.speed},
                               .size = {0.08f, 0.2f},
                               .radius = 0.6f,
                               .spread = 180,
                               .colorMin = flower.from,
                               .colorMax = flower.to,
                               .gravity = flower.gravity});
  ParticleSettings& burst = emitter.System().settings;
  burst.startRotation = {0, 360};
  burst.rotationSpeed = {-180, 180};
  // Full colour holds for 70 percent of a life, so a particle living 3 s begins to fade at 2.1 s.
  burst.colorOverLifetime.keys = {{0, Color::White}, {0.7f, Color::White}, {1, Color::Clear}};
}

}  // namespace

const char* FlowerBursts::TemplateFor(const BlockData* block) {
  const BlockManagerData* blocks = BlockManagerData::Instance();
  if (!blocks || !block) return nullptr;
  // Blocks are matched by address, not by content. An unset flower reference cannot match, because
  // a null block has already returned.
  if (block == blocks->Dandelion.Get()) return DANDELION;
  if (block == blocks->Orchid.Get()) return ORCHID;
  return nullptr;
}

void FlowerBursts::Register() {
  // The builder runs when the template is built, not here, so the tap area's position is read at
  // that time.
  Resources::RegisterTemplate(
      DANDELION, [](GameObject& root) { BuildBurst(root, {Color::Hex(0xfff2c0), Color::White, -0.05f, 2.5f}); });
  Resources::RegisterTemplate(
      ORCHID, [](GameObject& root) { BuildBurst(root, {Color::Hex(0xb678ff), Color::Hex(0xff9ad8), 0.35f, 3.5f}); });
}
