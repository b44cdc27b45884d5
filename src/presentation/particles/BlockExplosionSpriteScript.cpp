/*
 * Builds the emitter template for the sprite burst, hands out the material for each block's icon
 * and plays the burst on request. The emitter never plays by itself: EmitBlock gives it a material
 * and starts it. From Start to OnDestroy the component listens to GameData's gravity event, and
 * FollowGravity rewrites the emitter's pull whenever it fires.
 */
#include "presentation/particles/BlockExplosionSpriteScript.h"

#include <memory>
#include <unordered_map>

#include "engine/art/Art.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/GameData.h"
#include "mining/BlockData.h"
#include "save/SaveData.h"

namespace {

/// The pull on the grains at the game's normal gravity, as a share of the world's.
constexpr float GRAVITY_SHARE = 0.6f;

void Build(GameObject& root) {
  auto& emitter = root.AddComponent<ParticleEmitter>();
  emitter.SetPlayOnStart(false);
  ParticleSettings& settings = emitter.System().settings;
  settings.looping = false;
  settings.duration = 0.2f;
  settings.rateOverTime = 0;
  // With no steady rate, these six at time zero are all that one play lets out, and maxParticles
  // leaves room for just that many.
  settings.bursts = {{.time = 0, .count = 6}};
  settings.maxParticles = 6;
  settings.lifetime = {0.8f, 1.2f};
  settings.radius = 0.3f;
  // Out of the wall towards the player, and upwards more than down.
  settings.direction = Vec3(0, 0.6f, -1);
  settings.spread = 55;
  settings.startSpeed = {2.5f, 4.5f};
  settings.startSize = {0.35f, 0.55f};
  settings.startRotation = {0, 360};
  settings.rotationSpeed = {-360, 360};
  settings.startColorMin = Color::White;
  settings.startColorMax = Color::White;
  // Holds only until Start, where FollowGravity overwrites it if GameData is alive.
  settings.gravityModifier = GRAVITY_SHARE;
  settings.sizeOverLifetime.keys = {{0, 1}, {1, 0.4f}};
  root.AddComponent<BlockExplosionSpriteScript>().thisParticleSystem = emitter;
}

}  // namespace

void BlockExplosionSpriteScript::RegisterTemplate() { Resources::RegisterTemplate(TEMPLATE, Build); }

MaterialPtr BlockExplosionSpriteScript::IconMaterial(const BlockData& block) {
  // Particle materials draw a whole texture, so each icon gets a texture of its own, cut from the atlas once.
  static std::unordered_map<const BlockData*, MaterialPtr> made;
  // The lookup adds an empty entry for a new block, and the reference writes the material straight
  // into it. The key is the block's address, not its contents.
  MaterialPtr& material = made[&block];
  if (material) return material;
  material = std::make_shared<Material>("Particles/Alpha");
  const std::string& icon = block.Icon.Name();
  // A block whose icon has no recipe still gets its material, without a texture, and that one is
  // kept too, so the lookup is not tried again.
  if (!icon.empty() && Art::Recipes().Has(icon)) {
    material->SetTexture("mainTexture", std::make_shared<Texture>(Art::Get(icon)->Pixels()));
  }
  return material;
}

void BlockExplosionSpriteScript::Start() {
  // Build already sets the reference; the search serves an object put together without it.
  if (!thisParticleSystem) {
    if (auto* emitter = Object().GetComponent<ParticleEmitter>()) thisParticleSystem = *emitter;
  }
  // The event tells only of changes, so the direct call below picks up the gravity already in
  // force.
  if (GameData::IsAlive()) GameData::Instance()->GravityChanged += {this, &BlockExplosionSpriteScript::FollowGravity};
  FollowGravity();
}

void BlockExplosionSpriteScript::OnDestroy() {
  if (GameData::IsAlive()) GameData::Instance()->GravityChanged -= {this, &BlockExplosionSpriteScript::FollowGravity};
}

void BlockExplosionSpriteScript::FollowGravity() {
  if (!thisParticleSystem || !GameData::IsAlive()) return;
  // At normal gravity the share is 1 and the modifier 0.6; at half gravity it is 0.3.
  const float share = GameData::Instance()->CurrentGravity / GameData::GRAVITY_CONSTANT;
  thisParticleSystem->System().settings.gravityModifier = GRAVITY_SHARE * share;
}

void BlockExplosionSpriteScript::EmitBlock(const MaterialPtr& material) {
  if (!thisParticleSystem || (SaveData::HasInstance() && SaveData::Instance().blockBreakDisabled)) return;
  // The material goes on before the play, so that the burst shows this block's icon and not the
  // one before.
  thisParticleSystem->SetSharedMaterial(material);
  thisParticleSystem->Play();
}
