#pragma once

#include "engine/core/Tracked.h"
#include "engine/gfx/Material.h"
#include "engine/scene/Component.h"

class BlockData;
class ParticleEmitter;

/// The light burst of a broken block at low quality: a handful of flat copies of the block's icon that fly out of
/// the wall and fall with the game's gravity. The wall keeps a pool of these (copies of `TEMPLATE`) while the
/// quality is low.
class BlockExplosionSpriteScript : public Component {
 public:
  static constexpr const char* TEMPLATE = "Prefabs/BlockSpriteExplosion";

  Ref<ParticleEmitter> thisParticleSystem;

  /// Bursts with copies of `material`; nothing while the player has turned break bursts off.
  void EmitBlock(const MaterialPtr& material);
  /// The material that draws a block's icon on a particle; one for each block, made on first use.
  static MaterialPtr IconMaterial(const BlockData& block);

  /// Registers `TEMPLATE`.
  static void RegisterTemplate();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  /// Falls as hard as the game's gravity pulls now.
  void FollowGravity();
};
