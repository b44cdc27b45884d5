#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "pickaxes/power/PickaxePowerController.h"

class Animator;
class AudioSource;
class GameObject;
class SpriteRenderer;

/// Pickaxes whose power breaks blocks by itself.

/// Its power breaks a pile of blocks that grows with the runic dust the player spent since the last one.
class RunicPickaxeScript : public Component {
 public:
  int32_t MinBlocksToExplode = 50;
  /// The glow's picture per wrap-around glow level (index level - 1); its alpha pulses for subscribers.
  std::vector<std::string> RunicPickaxeTextureLevels;
  Ref<SpriteRenderer> RunicGlowMaterial;
  Vec2 ActiveRunicTweenRate{0.35f, 1};
  float RateTweenPingPong = 0.8f;
  float t = 0;
  Ref<Animator> PickaxePowerAnimation;
  Ref<GameObject> RunicParticleSystemGlow;

  /// The saved build-up of spent runic dust.
  static int32_t RunicBuildUpForPickaxeExplosion();
  static void SetRunicBuildUpForPickaxeExplosion(int32_t value);

  void OnPowerState(PowerState state);
  void ShowGlowTexture();
  void BlockExplosionEvent();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool powerRunning = false;
};

/// Its power breaks a block every tenth of a second until ten rare blocks came up.
class RadioactivePickaxeScript : public Component {
 public:
  int32_t MinimumRareCount = 10, maxCap = 300;
  int32_t currentCounter = 0, rareCounter = 0;
  bool ShouldStopBreakingBlocks = false;
  std::string RadioactiveSoundEffect = "radioactive_hum", FoundARareBlockEffect = "radioactive_found";

  void OnPowerState(PowerState state);
  void OnBlockChange();
  bool HoldsAudio() const { return audio != nullptr; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine BreakBlocks();
  void ReturnAudio();
  AudioSource* audio = nullptr;
  RoutineHandle breaking;
  bool powerRunning = false;
};

/// Its power scatters berries over the wall; each tapped berry breaks five blocks.
class WinterBerryPickaxeScript : public Component {
 public:
  static constexpr int MaxBerries = 21;
  /// The template of a berry.
  std::string berryTemplate = "Prefabs/PickaxePowers/WinterBerry/Berry";
  std::vector<Ref<GameObject>> berries;

  void StartSpawnBerries();
  void EndSpawnBerries();
  void Cleanup();
  void OnBerryTapped();
  void SpawnBerry();

 protected:
  void OnDestroy() override;

 private:
  Routine SpawnRoutine();
  RoutineHandle spawning;
};
