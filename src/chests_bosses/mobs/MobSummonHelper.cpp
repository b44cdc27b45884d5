/*
 * Passes the configured mob kind on to `MobControllerNew`, either directly or through a routine
 * that spaces the summons out in time.
 */
#include "chests_bosses/mobs/MobSummonHelper.h"

#include "chests_bosses/MobData.h"
#include "chests_bosses/mobs/MobControllerNew.h"

void MobSpawnerHelper::SpawnMob(int amount) { MobControllerNew::SummonMob(mobDataToSpawn.Get(), amount, true); }

void MobSpawnerHelper::SpawnMobsWithDelay(int amount) {
  MobControllerNew::SummonMobsWithDelay(mobDataToSpawn.Get(), amount, true);
}

void MobSummonHelper::SummonMobSet() { StartRoutine(Summon()); }

Routine MobSummonHelper::Summon() {
  // Waits before the first mob even when the quantity is zero; the pause below also follows the
  // last mob.
  co_await Wait::Seconds(DelayToSpawnMob);
  for (int mob = 0; mob < MobQuantityToSummon; ++mob) {
    MobControllerNew::SummonMob(MobDataToSummon.Get(), 1, true);
    co_await Wait::Seconds(DelayBetweenMobSpawn);
  }
}
