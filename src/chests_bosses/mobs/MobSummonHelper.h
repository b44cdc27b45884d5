#pragma once

#include "content/ContentRef.h"
#include "engine/scene/Component.h"

class MobData;

/// Brings a mob of one kind onto the screen at once when its template asks, past the usual gate.
class MobSpawnerHelper : public Component {
 public:
  ContentRef<MobData> mobDataToSpawn;

  void SpawnMob(int amount);
  /// The same, from the next frame: for a template that is still being made when it asks.
  void SpawnMobsWithDelay(int amount);
};

/// Brings a set of mobs of one kind onto the screen one after another when its template asks, past the usual gate.
/// The set stops with the object that carries it.
class MobSummonHelper : public Component {
 public:
  ContentRef<MobData> MobDataToSummon;
  int MobQuantityToSummon = 1;
  /// Seconds before the first, and between two.
  float DelayToSpawnMob = 0, DelayBetweenMobSpawn = 0;

  void SummonMobSet();

 private:
  Routine Summon();
};
