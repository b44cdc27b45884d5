#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "foundation/SingletonBehaviour.h"

class BiomeData;
class BlockData;
class GameObject;
class MobData;
class MobGameObject;

/// Decides when a mob comes and which, places new mobs at the sides of the wall, pays what a defeated mob drops and
/// keeps the defeat records. Every 30 counted seconds (fewer with the stat `MobSpawnReductionPercent`) it rolls for a
/// mob, unless one is already on screen. Seconds are counted on unscaled time, so a slowed game does not slow mobs.
class MobControllerNew : public SingletonBehaviour<MobControllerNew> {
 public:
  /// A mob was tapped away; raised once per defeat, after the records.
  static inline Event<MobData*> OnMobDefeated;
  /// A mob ran out of time and left.
  static inline Event<MobData*> OnMobFailed;
  /// A mob object was made.
  static inline Event<GameObject&> OnMobSummoned;

  /// The left and the right spawn band (entry 0 is the path's end on that side, the two entries span the band's
  /// height) and the start rotations of the two sides. Rewritten in place; mobs on screen share them.
  std::array<Vec3, 2> LeftScreenSpawnRanges{}, RightScreenSpawnRanges{}, ScreenSpawnRotations{};
  /// Unscaled seconds since the last counted second, and counted seconds since the last roll.
  float secondCounter = 0;
  float currentTrackingTimeForSpawn = 0;

  /// Summons `quantity` mobs of a kind. None, with nothing made, when the gate is closed and `force` is false.
  static std::optional<std::vector<MobGameObject*>> SummonMob(MobData* mobData, int quantity, bool force);
  /// The same, begun on the next frame from fresh spawn ranges: for a caller that is itself still being made or torn
  /// down, such as the end effect of a mob that has just gone.
  static void SummonMobsWithDelay(MobData* mobData, int quantity, bool force);
  std::optional<std::vector<MobGameObject*>> summonMob(MobData* mobData, int quantity, bool force);
  /// A mob of the current biome, unless the gate is closed and `force` is false.
  /// Nothing in the game calls it yet.
  static void SummonRandomMobFromBiome(const BiomeData* biome, bool force);
  /// Any mob that the unlocked biomes hold, chosen without weights and without the gate.
  static void SummonRandomMobNoWeights(bool shouldIncludeSpecialEventMobs);
  /// The chance that a timed roll brings a mob, with `spawn` as the stat `MobSpawn`.
  static double RollChance(double spawn);
  /// The timed roll: a chest creep when a slot is free and the roll says so, else a mob of the biome.
  void MobRoll(bool force);
  /// Nothing in the game calls it yet.
  static void IntervalMobRoll();

  /// Some mob is on screen.
  static bool IsMobActive();
  /// The mob bought in the store: a chest creep when its roll allows one, else a mob of the current biome, forced.
  void SummonMobFromStore();
  /// Removes every mob from the screen at once.
  static void ClearAllMobs();
  /// Whether a mob may come now: not during a fight or while something covers the wall.
  bool IsSummonable() const;

  /// Adds a mob's drop, with the stat `MobDropAdder` unless skipped, and answers how many were added.
  static int AwardBlocksFromMob(const BlockData* blockToAward, int quantity, bool skipMobAdder);
  /// Sends up to 10 icons of the block (25 with better graphics) flying from a world point toward the inventory.
  static void BlockDropAnimation(const BlockData* block, int quantity, Vec3 fromWorldPoint);
  /// Notes that a defeat of `mob` paid `count` of `block`. Once the defeat's payments are all in, the word over the
  /// wall names the mob and what it gave ("Snow Golem beaten: +3 Snow"), as the wall names its block.
  static void TellPaid(const MobData& mob, const BlockData& block, int count);
  /// The words of the payments noted since the last were said, none when none are waiting.
  static std::string PaidWords();
  /// Counts one defeat: the per-mob record, season counters, the mob's own record and achievement, the creep
  /// achievements; then raises `OnMobDefeated`.
  void UpdateMobTrackers(MobData& mobData);
  static void CheckCreeperAchievements();
  static void MobFailed(MobData& mob);
  static void FireMobSummonEvent(GameObject& mob);
  /// Puts the bands just outside the tap area's left and right edges; during a fight in landscape the left band
  /// starts at the screen's left edge instead.
  void CalculateScreenPositionsToSpawn();
  /// The world x of the screen's left edge at depth `z` while a fight runs in landscape; none otherwise.
  static std::optional<float> FightLeftEdge(float z);

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  bool rollForChestCreep(bool forced);
  void summonRandomMobFromBiome(const BiomeData* biome, bool force);
  /// In the harvest season a leaf may follow a biome's visitor, 8 s later.
  void CheckSpecialEventMobSummon();
  /// Says what the noted payments were, and forgets them.
  static void SayPaid();

  /// The mob whose payments wait to be said, and each block it gave with the count, in the order given.
  static inline const MobData* paidBy = nullptr;
  static inline std::vector<std::pair<const BlockData*, int>> paid;
};
