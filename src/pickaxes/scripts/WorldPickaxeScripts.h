#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Tracked.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "mining/wall/Block.h"
#include "pickaxes/power/PickaxePowerController.h"

class BiomeData;
class GameObject;
class ParticleEmitter;
class SpriteRenderer;

/// Pickaxes whose power changes the world round the wall.

/// Its power carries the player to the next biome still to unlock, and brings them back when it ends. Leaving that
/// biome by any other way ends the power.
class TransportPickaxeScript : public Component {
 public:
  const BiomeData* biomeSetOn = nullptr;
  const BiomeData* biomeToTransportTo = nullptr;

  void TransportToNextBiome();
  void ResetBiomeLocation();
  bool Travelling() const { return travelling; }

 protected:
  void OnDestroy() override;

 private:
  void CheckSwitch();
  bool travelling = false;
};

/// Its power floods the scene and lowers gravity to a quarter.
class TridentPickaxeEffect : public Component {
 public:
  std::vector<Ref<ParticleEmitter>> tridentPickaxeParticleSystems;
  /// The flood shown while the power runs.
  Ref<GameObject> oceanEffect;

  void OnPowerState(PowerState state);
  void SetParticles();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static void SetGravity(float share);
  bool powerRunning = false;
};

/// Its power opens a portal that fills the wall with thousands of blocks from every biome.
class VodaPickaxeScript : public Component {
 public:
  static constexpr int BlocksToPush = 5000;
  std::vector<const BiomeData*> biomeDataWhiteList;
  std::vector<BlockPtr> ListOfAllBlocks;
  std::string startPortalEffect = "voda_portal", startSummonEffect = "voda_summon",
              startEarthQuakeEffect = "voda_quake";

  void OnPowerState(PowerState state);
  /// Every block the power may push: the white-listed biomes' own, without runic dust and seasonal blocks.
  void RebuildBlockList();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Open();
  void PushOne();
  void Reset();
  RoutineHandle opening;
  bool powerRunning = false, pushing = false;
};

/// Grows a saved pair of blocks: two of a kind merge into one of the next kind, and each power queues fifty of the
/// kind on the wall.
class FusewrightPickaxeScript : public Component {
 public:
  static constexpr int BlocksToQueue = 50;
  /// One per shown block.
  std::vector<Ref<SpriteRenderer>> meshRendererBlocks;
  Event<> MergePickaxeBlockAdding, MergePickaxeBlockChanging;

  static int32_t mergePickaxeLevel();
  static void SetMergePickaxeLevel(int32_t level);
  static int32_t mergePickaxeBlockCount();
  static void SetMergePickaxeBlockCount(int32_t count);
  /// The kind of block of the saved level; resets the level when it lies past every drop table.
  static BlockPtr BlockOfLevel();

  void Show();
  void IncrementMergePickaxeLevel();
  void WhenPickaxePowerActivated();
  void WhenPickaxePowerLevelUp();

 protected:
  void Start() override;
};
