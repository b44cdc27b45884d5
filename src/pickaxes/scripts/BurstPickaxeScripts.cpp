/*
 * Drives the powers of the creep, gingerbread, bunny and cheese pickaxes, along with the mini-mobs
 * and carrots that two of them use. The pickaxe scripts and the mini-mob listen to the shared
 * PickaxePowerEvent from Start to OnDestroy, and begin or undo their work as the state turns
 * Active or End. Damage to the wall goes through BlockLevelManager, as timed single hits, a batch
 * of breaks or a replaced block stack. Gingerbread and cheese cut their power short by setting the
 * shared CurrentDuration to zero.
 */
#include "pickaxes/scripts/BurstPickaxeScripts.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/canvas/Controls.h"
#include "engine/core/Chance.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "game/GameLogic.h"
#include "game/StatController.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/Block.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/scripts/PowerScriptHelpers.h"
#include "presentation/particles/ParticleSystems.h"

using namespace PowerScriptHelpers;

namespace {

/// The creep's blast: it runs on the game's logic, so a pickaxe swapped away mid-blast does not cut it short.
Routine CreepBurst() {
  if (!BlockLevelManager::IsAlive()) co_return;
  const std::string tag;
  BlockLevelManager::Instance()->StartBlockKillFeedTracking(tag);
  for (int32_t hit = 0; hit < CreepPickaxeScript::BurstHits; ++hit) {
    // The manager can go away during the wait below, so it is checked and fetched anew for each
    // hit. 25 hits at 0.025 seconds spread the blast over about 0.6 seconds.
    if (!BlockLevelManager::IsAlive()) co_return;
    BlockLevelManager::Instance()->BlockLevelHit(-1, true, tag, true, false);
    co_await Wait::Seconds(CreepPickaxeScript::HitSpacing);
  }
  if (BlockLevelManager::IsAlive()) BlockLevelManager::Instance()->StopBlockKillFeedTracking(tag);
}

}  // namespace

void CreepPickaxeScript::Start() {
  if (!CreepHeadRed) CreepHeadRed = Object().Find("CreepHeadRed");
  UpdateRedCreepTexture(false);
  StatController::UpdatePlayerStat(Stat::MobSpawn, OriginOf(&PickaxeControllerData::creepPickaxe), 10, true);
  // Set only once the modifier is added, so OnDestroy removes it only if Start got this far. Both
  // calls must name the same origin.
  passiveSet = true;
  PickaxePowerController::PickaxePowerEvent += {this, &CreepPickaxeScript::CheckPowerState};
}

void CreepPickaxeScript::CheckPowerState(PowerState state) {
  if (state == PowerState::Active) StartRoutine(Charge());
}

void CreepPickaxeScript::UpdateRedCreepTexture(bool enabled) {
  if (CreepHeadRed) CreepHeadRed->SetActive(enabled);
}

// Four flashes of half a second each put two seconds of warning before the blast. This part runs
// on the component itself; only the blast is handed to GameLogic.
Routine CreepPickaxeScript::Charge() {
  ShakeOnce({.magnitude = 1, .roughness = 5, .fadeIn = 4, .fadeOut = 0.5f, .position = Vec3(0.4f, 0.15f, 0)});
  Play(creepRumble);
  for (int flash = 0; flash < 4; ++flash) {
    UpdateRedCreepTexture(true);
    co_await Wait::Seconds(0.25);
    UpdateRedCreepTexture(false);
    co_await Wait::Seconds(0.25);
  }
  UpdateRedCreepTexture(false);
  ShakeOnce({.magnitude = 3, .roughness = 16.29f, .fadeIn = 1, .fadeOut = 1, .position = Vec3(0.37f, 0.15f, 0)});
  if (ParticleSystemManager::IsAlive()) ParticleSystemManager::Instance()->OnCreepExplosion();
  if (GameLogic::IsAlive()) GameLogic::Instance()->StartRoutine(CreepBurst());
  Play(creepExplosion);
}

void CreepPickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &CreepPickaxeScript::CheckPowerState};
  if (passiveSet) StatController::RemoveStatModifier(Stat::MobSpawn, OriginOf(&PickaxeControllerData::creepPickaxe));
}

void GingerbreadPickaxeScript::Start() {
  if (!GingerbreadAnimation) GingerbreadAnimation = Object().GetComponentInChildren<Animator>(true);
  if (!SnowFallEffect) {
    if (GameObject* snow = Object().Find("SnowFall")) SnowFallEffect = snow->GetComponent<ParticleEmitter>();
  }
  PickaxePowerController::PickaxePowerEvent += {this, &GingerbreadPickaxeScript::CheckPickaxePower};
}

void GingerbreadPickaxeScript::CheckPickaxePower(PowerState state) {
  if (state != PowerState::Active) return;
  // Taps count per power, so a leftover count from the last one must not carry over.
  CurrentGingerbreadCount = 0;
  if (GingerbreadAnimation) GingerbreadAnimation->Play("Show");
}

void GingerbreadPickaxeScript::RegisterGingerbreadHit() {
  CurrentGingerbreadCount += 1;
  // The limit has to be passed, not just met: with a total of 6, the first six taps return here
  // and the seventh sets off the explosion.
  if (CurrentGingerbreadCount <= GingerbreadTotalCount) return;
  if (GameObject* burst = Resources::Instantiate(explosionTemplate, &Object())) DestroyAfter(*burst, 5);
  Play(ExplodeGingerbread);
  BlockLevelManager::BreakBlocks(40, 0, false, "", false);
  if (SnowFallEffect) SnowFallEffect->Play();
  if (PickaxePowerController::IsActive()) PickaxePowerController::CurrentDuration = 0;
}

void GingerbreadPickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &GingerbreadPickaxeScript::CheckPickaxePower};
}

void GingerBreadPickaxeMiniMob::Start() {
  if (!thisRenderer) thisRenderer = Object().GetComponentInChildren<SpriteRenderer>(true);
  // Taken before any shake moves the mob; Pressed shakes around this point and puts the mob back
  // on it.
  restingPosition = GetTransform().LocalPosition();
  if (auto* collider = Object().GetComponent<Collider>()) {
    collider->OnPointerDown += {this, &GingerBreadPickaxeMiniMob::Pressed};
  }
  PickaxePowerController::PickaxePowerEvent += {this, &GingerBreadPickaxeMiniMob::CheckPowerState};
}

void GingerBreadPickaxeMiniMob::Pressed(const PointerPress&) {
  // A tap is ignored while a UI control is selected, and after the first one until the power's end
  // sets clicks back to zero.
  if (Selectable::Selected() || clicks >= 1) return;
  clicks = 1;
  if (thisRenderer) {
    thisRenderer->SetTint(Color(1, 0, 0, 1));
    // The red flash lasts 0.05 seconds. The renderer is captured as a Ref and tested again, since
    // it may be gone by then.
    Tweens::Call(*thisRenderer, 0.05, {thisRenderer.Get(), [renderer = thisRenderer] {
                                         if (renderer) renderer->SetTint(Color::White);
                                       }});
  }
  Transform& transform = GetTransform();
  const Vec3 rest = restingPosition;
  // Each step offsets from the resting position rather than the current one, so the jitter stays
  // within 0.03 units and cannot drift.
  Tweens::Number(*this, 0, 1, 0.2, [&transform, rest](float) {
    const Vec2 offset = Chance::Cosmetic().InsideUnitCircle() * 0.03f;
    transform.SetLocalPosition(rest + Vec3(offset, 0));
  }).OnComplete({this, [this] {
                   GetTransform().SetLocalPosition(restingPosition);
                   FadeOut();
                 }});
  // Raised at the tap itself, while the shake and fade are still to come, so the pickaxe's count
  // does not wait for the animation.
  CallbackToPickaxeScript();
  Play(gingerbreadDeath);
}

void GingerBreadPickaxeMiniMob::FadeOut() {
  if (!thisRenderer) {
    Object().SetActive(false);
    return;
  }
  // Starts from the present alpha, so a mob that is already partly transparent does not jump back
  // to full before fading.
  const float alpha = thisRenderer->Tint().a;
  Tweens::Number(*thisRenderer, alpha, 0, 0.2, [renderer = thisRenderer](float a) {
    if (renderer) renderer->SetTint(Color(1, 1, 1, a));
  }).OnComplete({this, [this] { Object().SetActive(false); }});
}

void GingerBreadPickaxeMiniMob::CheckPowerState(PowerState state) {
  if (state != PowerState::End) return;
  // Makes the mob tappable again for the next power. Those still showing fade out; those already
  // hidden are left alone.
  clicks = 0;
  if (Object().ActiveSelf()) FadeOut();
}

void GingerBreadPickaxeMiniMob::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &GingerBreadPickaxeMiniMob::CheckPowerState};
}

void BunnyPickaxeScript::Start() {
  if (!eyeEffect) eyeEffect = Object().Find("BunnyEyes");
  if (eyeEffect) eyeEffect->SetActive(false);
  PickaxePowerController::PickaxePowerEvent += {this, &BunnyPickaxeScript::CheckPickaxePower};
}

void BunnyPickaxeScript::CheckPickaxePower(PowerState state) {
  // The flag pairs each dimming with one reset: a repeated Active does not restart the intro, and
  // an End without a start leaves the light alone.
  if (state == PowerState::Active && !powerRunning) {
    powerRunning = true;
    StartRoutine(Intro());
  } else if (state == PowerState::End && powerRunning) {
    powerRunning = false;
    ResetLight();
    if (eyeEffect) eyeEffect->SetActive(false);
  }
}

Routine BunnyPickaxeScript::Intro() {
  // Takes the light from full to a quarter. Nothing in this routine brings it back; that is left
  // to the End state or OnDestroy.
  FadeLight(1, 0.25f, false);
  if (eyeEffect) eyeEffect->SetActive(true);
  Play(BunnyVoice);
  co_await Wait::Seconds(2);
  ShakeOnce({.magnitude = 1, .roughness = 10, .fadeIn = 7.5f, .fadeOut = 7.5f, .position = Vec3(0.4f, 0.15f, 0)});
}

void BunnyPickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &BunnyPickaxeScript::CheckPickaxePower};
  // Swapped away in the dark, the scene gets its light back.
  if (powerRunning && !GameLogic::IsQuitting) ResetLight();
}

void BunnyParticleColliderScript::Start() {
  if (auto* emitter = Object().GetComponent<ParticleEmitter>()) {
    emitter->OnParticleCollision += {this, &BunnyParticleColliderScript::OnParticleCollision};
  }
}

void BunnyParticleColliderScript::OnParticleCollision(const ParticleContact&) {
  const double now = Time::Now();
  // A negative time means no hit yet. After a hit at 3.00 seconds, a carrot at 3.05 is dropped and
  // one at 3.12 counts.
  if (lastTimeHit >= 0 && now - lastTimeHit <= HitSpacing) return;
  if (BlockLevelManager::IsAlive()) BlockLevelManager::Instance()->BlockLevelHit(-1, true, "", true, false);
  lastTimeHit = now;
  // Only counted hits get here, and sounds are spaced more widely: with hits at 3.00, 3.12, 3.24
  // and 3.36, only the first and last are heard.
  if (lastTimeAudioPlay < 0 || now - lastTimeAudioPlay > SoundSpacing) {
    PlayAny(carrotHit);
    lastTimeAudioPlay = now;
  }
}

void BunnyParticleColliderScript::OnDestroy() {
  if (auto* emitter = Object().GetComponent<ParticleEmitter>()) {
    emitter->OnParticleCollision -= {this, &BunnyParticleColliderScript::OnParticleCollision};
  }
}

void CheesePickaxeScript::Start() {
  PickaxePowerController::PickaxePowerEvent += {this, &CheesePickaxeScript::CheckPowerEvent};
  if (BlockLevelManager::IsAlive())
    BlockLevelManager::Instance()->OnBlockBreak += {this, &CheesePickaxeScript::CountCheese};
  if (BiomeController::IsAlive())
    BiomeController::Instance()->BiomeChange += {this, &CheesePickaxeScript::OnBiomeChange};
}

void CheesePickaxeScript::SummonCheese(int32_t count) {
  const BlockManagerData* blocks = BlockManagerData::Instance();
  const BlockData* cheese = blocks ? blocks->Cheese.Get() : nullptr;
  // Checked before the stack is cleared, so missing cheese data or a count of zero leaves the wall
  // as it was.
  if (!cheese || count <= 0) return;
  BlockLevelManager::ClearBlockStack(false);
  // One block pushed again and again: each comes back with its health full.
  auto block = std::make_shared<Block>(cheese, 6 * PickaxeController::GetMaxDamage());
  BlockLevelManager::AddBlocksToStack(block, count);
  BlockLevelManager::ChangeCurrentBlock(block);
}

void CheesePickaxeScript::CheckPowerEvent(PowerState state) {
  if (state == PowerState::Active) {
    Play(CheeseFoundEffect);
    cheeseBroken = 0;
    // The count and flag are set before the blocks go up, because CountCheese ignores breaks while
    // the flag is off.
    isSummoning = true;
    SummonCheese(CheeseToFind);
  } else if (state == PowerState::End) {
    Reset();
  }
}

void CheesePickaxeScript::CountCheese(const BlockData* block) {
  const BlockManagerData* blocks = BlockManagerData::Instance();
  // Cheese is recognised by the identity of its data object, so breaks of other blocks do not
  // count.
  if (!isSummoning || !block || !blocks || block != blocks->Cheese.Get()) return;
  cheeseBroken += 1;
  if (cheeseBroken < CheeseToFind) return;
  // Cleared before the power is ended, so that Reset, called on End, returns at once and leaves
  // the stack alone after a full set.
  isSummoning = false;
  PickaxePowerController::CurrentDuration = 0;
}

void CheesePickaxeScript::OnBiomeChange() {
  if (isSummoning) StartRoutine(RebuildAfterTravel());
}

Routine CheesePickaxeScript::RebuildAfterTravel() {
  co_await Wait::NextFrame();
  // Only the remainder is put back: with 5 to find and 2 broken, 3 return. The flag is tested
  // after the wait because the power may have ended in that frame.
  const int32_t missing = CheeseToFind - cheeseBroken;
  if (isSummoning && !BossFightRuns() && missing > 0) SummonCheese(missing);
}

void CheesePickaxeScript::Reset() {
  // Goes on only when the power stopped with cheese still to break, whether it ran out or the
  // pickaxe was destroyed.
  if (!isSummoning) return;
  isSummoning = false;
  const BlockManagerData* blocks = BlockManagerData::Instance();
  const Biome* biome = BiomeController::CurrentBiome();
  // Tells ClearBlockStack whether the block now on the wall is itself cheese; any missing link in
  // the chain counts as no.
  const bool onCheese =
      biome && biome->currentBlock && blocks && biome->currentBlock->blockData == blocks->Cheese.Get();
  BlockLevelManager::ClearBlockStack(onCheese);
}

void CheesePickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &CheesePickaxeScript::CheckPowerEvent};
  // While quitting or loading a scene, the managers and the wall are left untouched. Otherwise the
  // cheese is taken down with the pickaxe.
  if (GameLogic::IsQuitting || GameLogic::IsLoadingScene) return;
  if (BlockLevelManager::IsAlive())
    BlockLevelManager::Instance()->OnBlockBreak -= {this, &CheesePickaxeScript::CountCheese};
  if (BiomeController::IsAlive())
    BiomeController::Instance()->BiomeChange -= {this, &CheesePickaxeScript::OnBiomeChange};
  Reset();
}
