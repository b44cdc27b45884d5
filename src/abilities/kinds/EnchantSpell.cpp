/*
 * Shows an enchant as a shield of light and keeps an extra-block bonus in the stats for as long as
 * the current block stands. The spell and the helper both instantiate the same effect template,
 * and the helper then overrides its bonus with SetData. Start launches the flight and the Enchant
 * routine, which subscribes to the block change, adds the bonus and later starts the hum. The
 * effect ends by the block changing or by its object being destroyed early, and both ways take
 * back the modifier under the same tracker name that added it.
 */
#include "abilities/kinds/EnchantSpell.h"

#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "engine/anim/Tween.h"
#include "engine/art/Art.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/GameLogic.h"
#include "game/StatController.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/Block.h"
#include "mining/wall/BlockLevelManager.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/particles/Emitters.h"
#include "presentation/particles/ParticleSystems.h"
#include "progression/AchievementEntity.h"
#include "progression/achievements/AchievementManagerData.h"

namespace {

/// Where the shield sets off, and where it settles before the wall.
const Vec3 FROM(-5, -0.14f, -3.62f), TO(0, -1.2f, 0);
// All three count from the start of the effect or from one another: the shield lands at 1 s, the
// camera shakes at 1.6 s, and the hum begins at 1.6 + 0.2 = 1.8 s.
constexpr double FLIGHT_SECONDS = 1, QUAKE_AFTER_SECONDS = 1.6, LOOP_AFTER_QUAKE_SECONDS = 0.2;
/// Where the shield stands in its flight; sideways, where the camera comes closer and the quest tracker covers the top
/// of the wall, down and to the right of it.
const Vec3 SHIELD_AT(0, 1.2f, -1.1f), SHIELD_AT_SIDEWAYS(2.4f, 0.8f, -1.1f);

// The effect holds no pointer to its spell and looks it up at each use. The result is null when
// the manager data or the controller is gone, or when the ability found is of another type, so
// callers test it.
EnchantSpell* TheSpell() {
  const AbilityManagerData* config = AbilityManagerData::Instance();
  if (!config || !AbilityController::IsAlive()) return nullptr;
  return dynamic_cast<EnchantSpell*>(AbilityController::Instance()->GetAbilityForEntity(config->enchantAbility.Get()));
}

// Each link from the biome to the block's data may be null, and a gap anywhere counts as not rare.
bool CurrentBlockIsRare() {
  const Biome* biome = BiomeController::CurrentBiome();
  return biome && biome->currentBlock && biome->currentBlock->blockData && biome->currentBlock->blockData->isRareBlock;
}

}  // namespace

// The base class decides first whether the ability may run; a refusal returns before any effect is
// made. The new effect keeps its default tracker and takes its bonus from the spell's level.
bool EnchantSpell::ActivateAbility(bool force, bool fromAutoCast) {
  if (!Ability::ActivateAbility(force, fromAutoCast)) return false;
  Resources::Instantiate(EnchantSpellInit::TEMPLATE);
  return true;
}

void EnchantSpellInit::Build(GameObject& root) {
  root.AddComponent<EnchantSpellInit>();
  GameObject& shield = GameObject::Create("Shield", &root);
  shield.GetTransform().SetLocalPosition(SHIELD_AT);
  auto& glow = shield.AddComponent<SpriteRenderer>();
  glow.SetSprite(Art::Get("ability/enchant_shield"));
  glow.SetSize(Vec2(2.6f));
  glow.SetTint(Color(1, 1, 1, 0.55f));
  glow.SetSortingOrder(25);
  auto& motes = Emitters::AddQuiet(shield, "Motes", Vec3(0), Emitters::SoftDot("Particles/Additive"));
  Emitters::SetSpray(motes, {.rate = 30,
                             .lifetime = {0.5f, 1},
                             .speed = {0.2f, 0.6f},
                             .size = {0.05f, 0.12f},
                             .radius = 1.1f,
                             .spread = 180,
                             .colorMin = Color::Hex(0xb678ff),
                             .colorMax = Color::Hex(0x7ee0ff)});
  // The motes are a finish the low graphics setting goes without; the shield itself shows at every setting.
  auto& gate = shield.AddComponent<ParticleQualityGate>();
  gate.MediumQuality = true;
  gate.particleSystemTarget = motes;
}

void EnchantSpellInit::BuildSparkle(GameObject& root) {
  auto& sparkle = root.AddComponent<ParticleEmitter>();
  sparkle.SetSharedMaterial(Emitters::SoftDot("Particles/Additive"));
  // A burst that takes its object with it, since the cubes are used again for later breaks.
  sparkle.SetDestroyWhenDone(true);
  Emitters::SetSpray(sparkle, {.burst = 14,
                               .duration = 0.4f,
                               .lifetime = {0.3f, 0.6f},
                               .speed = {0.1f, 0.4f},
                               .size = {0.04f, 0.09f},
                               .spread = 180,
                               .colorMin = Color::Hex(0xd9a8ff),
                               .colorMax = Color::White});
}

// Enchant reads these fields when it adds the bonus, so they must be set before that routine runs.
// The tracker name is also the key by which the modifier is removed later, so it must not change
// while the bonus stands.
void EnchantSpellInit::SetData(std::string statTrackerToSet, int32_t blocks) {
  statTracker = std::move(statTrackerToSet);
  isCustomOverride = true;
  blocksToBreak = blocks;
}

void EnchantSpellInit::LateUpdate() {
  // The player may turn the phone while the shield stands there.
  if (GameObject* shield = Object().Find("Shield")) {
    // This moves only the child within the effect, so it does not disturb the flight, which moves
    // the root.
    shield->GetTransform().SetLocalPosition(Input::IsLandscape() ? SHIELD_AT_SIDEWAYS : SHIELD_AT);
  }
}

// The root flies in world space from FROM to TO while the routine runs beside it. The bonus does
// not wait for the landing.
void EnchantSpellInit::Start() {
  Transform& transform = GetTransform();
  transform.SetPosition(FROM);
  Tweens::Value<Vec3>(
      Object(), [&transform] { return transform.Position(); }, [&transform](Vec3 at) { transform.SetPosition(at); }, TO,
      FLIGHT_SECONDS);
  StartRoutine(Enchant());
}

Routine EnchantSpellInit::Enchant() {
  if (BlockLevelManager::IsAlive()) {
    // The subscribed flag records that the handler was attached, so that either way of ending
    // detaches it once and only if it was.
    BlockLevelManager::Instance()->BlockChange += {this, &EnchantSpellInit::DestroyOnBlockBreak};
    subscribed = true;
  }
  EnchantSpell* spell = TheSpell();
  if (isCustomOverride) {
    if (spell) spell->IsCurrentlyEnchanted = true;
    StatController::UpdatePlayerStat(Stat::BlockWallBlockAdder, statTracker, static_cast<float>(blocksToBreak), true);
    bonusGiven = true;
  } else if (spell) {
    // Only additional-block entries of the level give a bonus. A level without one leaves the
    // spell unmarked and bonusGiven false, though the shield still flies.
    for (const AbilityStatConfig& stat : spell->GetAbilityStatsForCurrentLevel().abilityStatConfigs) {
      if (stat.abilityStatType != AbilityStatType::AdditionalBlock) continue;
      spell->IsCurrentlyEnchanted = true;
      StatController::UpdatePlayerStat(Stat::BlockWallBlockAdder, statTracker, stat.value, true);
      bonusGiven = true;
    }
    // The achievement belongs to the spell's own branch; an effect with an overridden bonus does
    // not unlock it, even on a rare block.
    const AchievementManagerData* named = AchievementManagerData::Instance();
    if (const AchievementEntity* rare = named ? named->enchantRunicBlockAchievement.Get() : nullptr;
        rare && CurrentBlockIsRare()) {
      rare->Unlock();
    }
  }
  co_await Wait::Seconds(QUAKE_AFTER_SECONDS);
  if (cameraAnimation::Registered) cameraAnimation::Registered->TNTQuake(0.1f, 0.05f);
  co_await Wait::Seconds(LOOP_AFTER_QUAKE_SECONDS);
  // Without the looping sound the routine stops here, and the bonus and shield carry on silently.
  // The source is borrowed from the audio manager and must go back to it, which OnDestroy does.
  if (!Sounds::Has(LoopingEffectShield)) co_return;
  loop = AudioManager::GetInterruptableAudioSource();
  if (!loop) co_return;
  loop->SetClip(Sounds::Clip(LoopingEffectShield));
  loop->SetLoop(true);
  loop->Play();
}

void EnchantSpellInit::DestroyOnBlockBreak() {
  if (subscribed && BlockLevelManager::IsAlive()) {
    BlockLevelManager::Instance()->BlockChange -= {this, &EnchantSpellInit::DestroyOnBlockBreak};
  }
  // Clearing both flags here keeps OnDestroy, which follows from the Destroy below, from detaching
  // the handler or removing the modifier a second time.
  subscribed = false;
  if (EnchantSpell* spell = TheSpell()) spell->IsCurrentlyEnchanted = false;
  StatController::RemoveStatModifier(Stat::BlockWallBlockAdder, statTracker);
  bonusGiven = false;
  AudioManager::Play(AudioLabel::EnchantBlockBreak, 0);
  Destroy(Object());
}

void EnchantSpellInit::OnDestroy() {
  if (subscribed && BlockLevelManager::IsAlive()) {
    BlockLevelManager::Instance()->BlockChange -= {this, &EnchantSpellInit::DestroyOnBlockBreak};
  }
  // Gone without its block breaking (a scene change): the bonus goes with it.
  if (bonusGiven && !GameLogic::IsQuitting) {
    if (EnchantSpell* spell = TheSpell()) spell->IsCurrentlyEnchanted = false;
    StatController::RemoveStatModifier(Stat::BlockWallBlockAdder, statTracker);
  }
  // This runs for both ways of ending, since DestroyOnBlockBreak leaves the loop alone. The
  // exchange empties the pointer as the source is handed back, so it cannot be returned twice.
  if (loop) AudioManager::ReturnInterruptableAudioSource(std::exchange(loop, nullptr));
}

void BlockEnchantHelper::WhenActivated() {
  GameObject* made = Resources::Instantiate(EnchantSpellInit::TEMPLATE);
  if (auto* effect = made ? made->GetComponent<EnchantSpellInit>() : nullptr) {
    // A tracker name of its own keeps this bonus apart from the spell's, so removing one modifier
    // by name leaves the other in place.
    effect->SetData("blockEnchantHelper", amountOfBlocksToAdd);
  }
}
