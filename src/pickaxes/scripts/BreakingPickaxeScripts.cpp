/*
 * Breaks blocks for the player in three ways: one explosion whose size is kept in the save, a
 * steady stream that ends after enough rare blocks, and berries that break blocks when tapped. The
 * first two subscribe to the meter's events in Start and unsubscribe in OnDestroy, with a
 * `powerRunning` flag so that a repeated event of the same state acts once. The third is driven
 * through its public methods and reads the meter's state itself while it spawns.
 */
#include "pickaxes/scripts/BreakingPickaxeScripts.h"

#include <algorithm>
#include <cmath>

#include "economy/subscription/EliteSubController.h"
#include "engine/anim/Animator.h"
#include "engine/art/Art.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Chance.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "game/GameLogic.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/BlockLevelManager.h"
#include "mining/wall/TapClickArea.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeScript.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/helpers/RelayHelpers.h"
#include "save/SaveData.h"

// ---- Runic ----

int32_t RunicPickaxeScript::RunicBuildUpForPickaxeExplosion() {
  return SaveData::Instance().RunicBuildUpForPickaxeExplosion;
}

void RunicPickaxeScript::SetRunicBuildUpForPickaxeExplosion(int32_t value) {
  SaveData::Instance().RunicBuildUpForPickaxeExplosion = value;
}

void RunicPickaxeScript::Start() {
  // Only references that are still empty are looked up by child name. A missing child just leaves
  // its part out, as later uses check for null.
  if (!PickaxePowerAnimation) {
    if (GameObject* ring = Object().Find("RuneRing")) PickaxePowerAnimation = ring->GetComponent<Animator>();
  }
  if (!RunicGlowMaterial) {
    if (GameObject* glow = Object().Find("Glow")) RunicGlowMaterial = glow->GetComponent<SpriteRenderer>();
  }
  if (!RunicParticleSystemGlow) RunicParticleSystemGlow = Object().Find("RunicSparks");
  if (RunicPickaxeTextureLevels.empty()) {
    for (int level = 1; level <= 9; ++level) RunicPickaxeTextureLevels.push_back("powers_world/runic_glow");
  }
  PickaxePowerController::PickaxePowerEvent += {this, &RunicPickaxeScript::OnPowerState};
  if (PickaxeController::IsAlive()) {
    PickaxeController::Instance()->PickaxeUpgraded += {this, &RunicPickaxeScript::ShowGlowTexture};
  }
  // The event reports later upgrades only, so the present level is shown by hand once.
  ShowGlowTexture();
}

void RunicPickaxeScript::ShowGlowTexture() {
  const PickaxeData* active = PickaxeController::ActivePickaxe();
  if (!active || !RunicGlowMaterial) return;
  const int32_t level = PickaxeController::GetWrapAroundLevelForGlow(PickaxeController::GetLevel(*active));
  // Level 3 takes entry 2. A level outside the list keeps the picture and alpha as they are.
  if (level < 1 || level > static_cast<int32_t>(RunicPickaxeTextureLevels.size())) return;
  RunicGlowMaterial->SetSprite(Art::Get(RunicPickaxeTextureLevels[level - 1]));
  Color tint = RunicGlowMaterial->Tint();
  // Only Update raises the alpha again, and only for subscribers; for others the glow stays
  // invisible.
  tint.a = 0;
  RunicGlowMaterial->SetTint(tint);
}

void RunicPickaxeScript::Update() {
  if (!EliteSubController::IsSubscribed() || !RunicGlowMaterial) return;
  Color tint = RunicGlowMaterial->Tint();
  tint.a = std::lerp(ActiveRunicTweenRate.x, ActiveRunicTweenRate.y, std::clamp(t, 0.0f, 1.0f));
  RunicGlowMaterial->SetTint(tint);
  // At 0.8 a second a leg from 0.35 to 1 takes 1.25 s, and a full pulse 2.5 s. Swapping the ends
  // as `t` returns to 0 lets the next leg start where this one stopped, without a jump.
  t += RateTweenPingPong * static_cast<float>(Time::DeltaTime());
  if (t > 1) {
    t = 0;
    std::swap(ActiveRunicTweenRate.x, ActiveRunicTweenRate.y);
  }
}

void RunicPickaxeScript::OnPowerState(PowerState state) {
  if (state == PowerState::Active && !powerRunning) {
    powerRunning = true;
    if (PickaxePowerAnimation) PickaxePowerAnimation->Play("IntroRunicPickaxe");
    if (RunicParticleSystemGlow) RunicParticleSystemGlow->SetActive(true);
    PickaxeScript::ShouldTrackSwinging = false;
  } else if (state == PowerState::End && powerRunning) {
    powerRunning = false;
    if (PickaxePowerAnimation) PickaxePowerAnimation->Play("OutroRunicPickaxe");
    if (RunicParticleSystemGlow) RunicParticleSystemGlow->SetActive(false);
    PickaxeScript::ShouldTrackSwinging = true;
  }
}

// Part of the build-up carries over to the next explosion. A saved 10 is raised to 50 blocks and
// leaves 13 (50 to the power 0.6666, cut to a whole number); a saved 1000 breaks 1000 and leaves
// 99.
void RunicPickaxeScript::BlockExplosionEvent() {
  const int32_t n = std::max(MinBlocksToExplode, RunicBuildUpForPickaxeExplosion());
  BlockLevelManager::BreakBlocks(n, 0, true, "runicpickaxe", false);
  SetRunicBuildUpForPickaxeExplosion(static_cast<int32_t>(std::pow(static_cast<float>(n), 0.6666f)));
}

void RunicPickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &RunicPickaxeScript::OnPowerState};
  if (PickaxeController::IsAlive()) {
    PickaxeController::Instance()->PickaxeUpgraded -= {this, &RunicPickaxeScript::ShowGlowTexture};
  }
  // The flag is static and outlives this object. Destroyed in mid-power, the pickaxe no longer
  // hears End, so swing tracking has to come back here.
  PickaxeScript::ShouldTrackSwinging = true;
}

// ---- Radioactive ----

void RadioactivePickaxeScript::Start() {
  PickaxePowerController::PickaxePowerEvent += {this, &RadioactivePickaxeScript::OnPowerState};
  if (BlockLevelManager::IsAlive()) {
    BlockLevelManager::Instance()->BlockChange += {this, &RadioactivePickaxeScript::OnBlockChange};
  }
}

void RadioactivePickaxeScript::OnBlockChange() {
  const Biome* biome = BiomeController::CurrentBiome();
  const bool rare =
      biome && biome->currentBlock && biome->currentBlock->blockData && biome->currentBlock->blockData->isRareBlock;
  // The cap bounds a run without rare blocks. The counter is raised after this test, so from the
  // 302nd change since the power began each change counts as rare, and with `MinimumRareCount` at
  // 10 the 311th sets the stop flag.
  if ((PickaxePowerController::CurrentPowerState() == PowerState::Active && rare) || currentCounter > maxCap) {
    if (++rareCounter >= MinimumRareCount) ShouldStopBreakingBlocks = true;
  }
  ++currentCounter;
}

void RadioactivePickaxeScript::OnPowerState(PowerState state) {
  if (state == PowerState::Active && !powerRunning) {
    powerRunning = true;
    // Reset before the routine starts: a stop flag left from the last power would end the new run
    // on its first pass.
    ShouldStopBreakingBlocks = false;
    currentCounter = rareCounter = 0;
    breaking = StartRoutine(BreakBlocks());
  } else if (state == PowerState::End && powerRunning) {
    powerRunning = false;
    // The routine is not stopped from here; it sees the flag at the top of its loop, so that it
    // can hand back the audio source itself.
    ShouldStopBreakingBlocks = true;
  }
}

Routine RadioactivePickaxeScript::BreakBlocks() {
  // Gives back a source still held from an earlier run before borrowing another, which would
  // overwrite the only pointer to it.
  ReturnAudio();
  if ((audio = AudioManager::GetInterruptableAudioSource())) {
    audio->SetClip(Sounds::Clip(RadioactiveSoundEffect));
    audio->SetLoop(true);
    audio->Play();
  }
  while (true) {
    if (ShouldStopBreakingBlocks) {
      Sounds::Play(FoundARareBlockEffect);
      ReturnAudio();
      PickaxePowerController::CurrentDuration = 0;
      co_return;
    }
    co_await Wait::Seconds(0.1);
    BlockLevelManager::BreakBlocks(1, 0, false, "", false);
  }
}

void RadioactivePickaxeScript::ReturnAudio() {
  // The pointer is cleared as the source is handed back, so a second call does nothing and a
  // source is never returned twice.
  if (audio) AudioManager::ReturnInterruptableAudioSource(std::exchange(audio, nullptr));
}

void RadioactivePickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &RadioactivePickaxeScript::OnPowerState};
  if (BlockLevelManager::IsAlive()) {
    BlockLevelManager::Instance()->BlockChange -= {this, &RadioactivePickaxeScript::OnBlockChange};
  }
  // The hum loops on a borrowed source: gone in the middle of its power, the pickaxe hands it back.
  if (!GameLogic::IsQuitting && !GameLogic::IsLoadingScene) ReturnAudio();
}

// ---- Winter berry ----

void WinterBerryPickaxeScript::StartSpawnBerries() {
  // Ends an earlier spawner first, so that two never run side by side and double the pace.
  if (spawning) StopRoutine(spawning);
  spawning = StartRoutine(SpawnRoutine());
}

Routine WinterBerryPickaxeScript::SpawnRoutine() {
  // Started while the meter is not Active, the loop ends without a berry.
  while (PickaxePowerController::CurrentPowerState() == PowerState::Active) {
    // Tapped berries stay in the list until Cleanup, so the limit is on berries spawned and not on
    // those left. At two a second the first comes at once and the 21st after about 10 s.
    if (static_cast<int>(berries.size()) < MaxBerries) SpawnBerry();
    co_await Wait::Seconds(0.5);
  }
  co_await Wait::NextFrame();
}

void WinterBerryPickaxeScript::SpawnBerry() {
  const std::array<Vec3, 4> corners = TapClickArea::WorldCorners();
  // Corners 0 and 2 are used as opposite ends, so x and y drawn separately give a point in the
  // rectangle between them.
  const float x = Chance::Range(corners[0].x, corners[2].x);
  const float y = Chance::Range(corners[0].y, corners[2].y);
  GameObject* berry = Resources::Instantiate(berryTemplate);
  if (!berry) return;
  berry->GetTransform().SetPosition(Vec3(x, y, GetTransform().Position().z));
  berries.emplace_back(*berry);
  // A berry without the helper still shows and counts towards the limit, but taps on it break
  // nothing.
  if (auto* helper = berry->GetComponent<OnMouseDownHelper>()) {
    helper->CallbackHit += {this, &WinterBerryPickaxeScript::OnBerryTapped};
  }
}

void WinterBerryPickaxeScript::OnBerryTapped() { BlockLevelManager::BreakBlocks(5, 0, true, Object().Name(), false); }

// Ends the spawning only; berries already on the wall stay, and can be tapped, until Cleanup.
void WinterBerryPickaxeScript::EndSpawnBerries() { StopAllRoutines(); }

void WinterBerryPickaxeScript::Cleanup() {
  // A berry may already be gone, which leaves its reference empty. Clearing the list also frees
  // the whole limit for the next power.
  for (Ref<GameObject>& berry : berries) {
    if (berry) Destroy(*berry);
  }
  berries.clear();
}

void WinterBerryPickaxeScript::OnDestroy() {
  StopAllRoutines();
  // The berries were instantiated without this object as parent, so they are removed by hand.
  if (!GameLogic::IsQuitting) Cleanup();
}
