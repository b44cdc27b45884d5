#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class MobData;
class PPSItem;

/// What each owned mythical machine does in the mine. Each lives on the effect object that the machine controller
/// spawns once the machine has a level; the armoured creeps' explosion lives on their end effect.
namespace MachineEffects {

inline constexpr std::string_view CONTRAPTION = "Prefabs/Mythical/LegendaryContraptionOfTheEnd";
inline constexpr std::string_view DOODAD = "Prefabs/Mythical/DaringDoodadOfDiscovery";
inline constexpr std::string_view DEVICE = "Prefabs/Mythical/DominatingDeviceOfIron";
inline constexpr std::string_view GAUNTLET = "Prefabs/Mythical/FabledGuantletOfFire";
inline constexpr std::string_view FROST = "Prefabs/Mythical/MythicalMachineOfFrost";
inline constexpr std::string_view GAUNTLET_SHARD = "Prefabs/Mythical/FireShard";
inline constexpr std::string_view FROST_SHARD = "Prefabs/Mythical/FrostShard";
inline constexpr std::string_view AWARD_LABEL = "Prefabs/Mythical/PearlAward";

/// The machines' effect stat, in percent.
float PercentAdder();
/// ceil of a single-precision value, with +infinity (and anything past the range) as the smallest integer.
int32_t CeilToInt(float value);
/// The saved level of a machine, uncapped; 0 without the tables.
int32_t LevelOf(const PPSItem* machine);

}  // namespace MachineEffects

/// Pays ender pearls: the prestige level's worth (raised by the effect stat) for each new level, and the machine's
/// level at each prestige.
class LegendaryContraptionOfTheEndScript : public Component {
 public:
  std::string ChildEffectGameObject{MachineEffects::AWARD_LABEL};
  std::string LegendaryContraptionSprite = "items/legendarycontraptionoftheend";
  int32_t currentMachineLevel = 0;

  void AwardContraption();
  /// The popup that tells an owner what the contraption now does.
  static inline const std::string RENEWED_POPUP = "LegendaryContraptionRenewedPopup";
  /// Once per save, at a start: queues `RENEWED_POPUP` when the contraption is owned.
  static void QueueRenewedPopupOnce();

 protected:
  // Subscribing waits for the start hook: the first purchase has paid its award directly and counted its level by then.
  void Start() override;
  void OnDestroy() override;

 private:
  void prestigeEvent();
  void mythicalMachineUpgrade();
  Routine AwardSequence(int32_t amount);
  bool subscribed = false;
};

/// Flashes the Doodad when a discovery mob comes; the shorter wait itself is the discovery's own reckoning.
class DaringDoodadDiscoveryScript : public Component {
 public:
  std::string DaringDoodadSprite = "items/daringdoodadofdiscovery";
  std::string OnEffectStart = "doodad_discovery";
  static inline Ref<DaringDoodadDiscoveryScript> Instance;

  static void ShowEffect();

 protected:
  void Awake() override;
};

/// Chains creep kills: a creep brings an iron creep, which brings a gold one, which brings a diamond one.
class DominatingDeviceOfIronScript : public Component {
 public:
  void CheckLastMobDefeated(MobData* mob);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

/// On an armoured creep's end effect: breaks blocks for the Device's level.
class ArmorCreepExplode : public Component {
 public:
  int32_t AdditionalBlockScalar = 1;
  std::string ArmorCreepTag;

  static int32_t GetBlocksToBreak(int32_t scalar, int32_t level, float percentAdder);
  /// The scalar authored on the end effect at `templatePath`; none when that template has no explosion.
  static const int32_t* ScalarOf(std::string_view templatePath);
  /// The end-effect templates of the three armoured creeps.
  static void RegisterTemplates();

 protected:
  void Awake() override;
};

/// Drops fire shards over the wall while an ability cools down; each one tapped away cuts a cooldown.
class GuantletOfFireScript : public Component {
 public:
  std::string shardChildObject{MachineEffects::GAUNTLET_SHARD};
  static constexpr int32_t BaseCurrentCooldownReductionPerShard = 5;
  int32_t shardCount = 0;
  float spawnInterval = 20;
  double lastSpawnTime = 0;

  static int32_t CurrentCooldownReductionPerShard();
  static int32_t GetCooldownReductionPerShard(int32_t level);
  void SpawnShard();
  static void OnShardDestroyed();

 protected:
  void Start() override;
  void Update() override;
};

/// Drops frost shards over the wall while the pickaxe power runs; each one tapped away lengthens it.
class MachineOfFrostSpawner : public Component {
 public:
  std::string shardChildObject{MachineEffects::FROST_SHARD};
  int32_t MinShardToSummon = 5;
  float DurationIncreasePerShard = 5;
  int32_t shardCount = 0;
  double lastSpawnForFrost = 0;
  float spawnInterval = 8;
  /// The shortest interval, whatever the stat.
  float spawnIntervalMax = 1;

  float SpawnInterval() const;
  int32_t getMaxShards() const;
  void SpawnShard();
  void OnShardDestroyed();

 protected:
  void Start() override;
  void Update() override;
};

/// A shard that drifts down the wall and breaks after a few taps, or melts away untouched.
class MachineShard : public Component {
 public:
  /// Seconds before an untouched shard goes.
  float lifetime = 9;
  float fallSpeed = 0.9f;

  void Hit();
  /// Its health ran out.
  void Break();

 protected:
  void Update() override;

 private:
  float age = 0;
  bool broken = false;
};

/// The effect objects' templates.
void RegisterMachineEffectTemplates();
