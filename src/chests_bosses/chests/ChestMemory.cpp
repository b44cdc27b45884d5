/*
 * Counts the chests opened in a row without a pickaxe, one streak per class of chest, and tells
 * when the next must give one. `CounterFor` sorts a chest into its class; the hit test, the
 * increment and the reset all go through it, so they work on the same record. The counts live in
 * `SaveData`, and the payout moves them on.
 */
#include "chests_bosses/chests/ChestMemory.h"

#include <limits>

#include "chests_bosses/ChestEntity.h"
#include "engine/data/Archive.h"
#include "events/SeasonEntity.h"
#include "game/GameBalance.h"
#include "pickaxes/PickaxeController.h"
#include "save/SaveData.h"

ChestMemorySaveData* ChestMemoryEntity::GetChestMemorySaveData(bool createIfNotFound) const {
  auto& records = SaveData::Instance().chestMemorySaveDatas;
  if (auto found = records.find(id); found != records.end()) return &found->second;
  if (!createIfNotFound) return nullptr;
  return &records.emplace(id, ChestMemorySaveData{id, 0}).first->second;
}

void ChestMemoryEntity::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("hasOldEnumForCompatibility", hasOldEnumForCompatibility);
  archive("chestMemoryIndex", chestMemoryIndex);
}

const ChestMemoryEntity* ChestMemoryManagerData::GetChestMemoryEntityForOldEnum(ChestMemoryIndex index) const {
  for (const auto& ref : chestMemoryEntities) {
    const ChestMemoryEntity* counter = ref.Get();
    // The flag matters because `chestMemoryIndex` starts as `PickaxeOrganic`: without the test, a
    // counter that had no old number would answer to that one.
    if (counter && counter->hasOldEnumForCompatibility && counter->chestMemoryIndex == index) return counter;
  }
  return nullptr;
}

void ChestMemoryManagerData::Describe(Archive& archive) {
  archive("chestMemoryEntities", chestMemoryEntities);
  archive("po", po);
  archive("pi", pi);
  archive("peo", peo);
  archive("pei", pei);
}

namespace ChestMemory {

const ChestMemoryEntity* CounterFor(const ChestEntity& chest) {
  const ChestMemoryManagerData* config = ChestMemoryManagerData::Instance();
  if (!config) return nullptr;
  // A chest marked seasonal whose season does not resolve counts as a normal one.
  const bool seasonal = chest.isSeasonal && chest.seasonEntity.Get();
  // Tested first, so a bought chest that can also be discovered uses the bought counter.
  if (chest.isIAPChest) return (seasonal ? config->pei : config->pi).Get();
  if (chest.canBeDiscovered) return (seasonal ? config->peo : config->po).Get();
  return nullptr;
}

int32_t ChestMemoryThresholdForIndex(const ChestMemoryEntity* counter) {
  const ChestMemoryManagerData* config = ChestMemoryManagerData::Instance();
  const GameBalance& balance = GameBalance::gameBalance();
  if (config && counter) {
    if (counter == config->po.Get()) return balance.ChestMemoryOrganicPickaxe;
    if (counter == config->pi.Get()) return balance.ChestMemoryIAPPickaxe;
    if (counter == config->peo.Get()) return balance.ChestMemoryOrganicEventPickaxe;
    if (counter == config->pei.Get()) return balance.ChestMemoryIAPEventPickaxe;
  }
  // No real streak gets this far, so an unlisted counter makes nothing certain.
  return std::numeric_limits<int32_t>::max();
}

bool PickaxePityHitForChest(const ChestEntity& chest) {
  const ChestMemoryEntity* counter = CounterFor(chest);
  if (!counter) return false;
  // With a threshold of 5, five misses bring the count to 5 and the sixth chest hits. Asking also
  // makes a missing record, at 0.
  return counter->GetChestMemorySaveData(true)->count >= ChestMemoryThresholdForIndex(counter);
}

void IncrementPickaxeMemForChest(const ChestEntity& chest) {
  // Nothing is left to wait for once the pool is empty.
  const bool seasonal = chest.isSeasonal && chest.seasonEntity.Get();
  // The same seasonal test as in `CounterFor`, so that the pool looked at belongs to the counter
  // that would grow.
  const bool poolEmpty = seasonal ? PickaxeController::AllCurrentSeasonalChestPickaxesUnlocked()
                                  : PickaxeController::AllNormalChestPickaxesUnlocked();
  if (poolEmpty) return;
  if (const ChestMemoryEntity* counter = CounterFor(chest)) {
    ChestMemorySaveData& record = *counter->GetChestMemorySaveData(true);
    // A negative stored count starts over: -3 becomes 1, not -2.
    record.count = std::max(0, record.count) + 1;
  }
}

void ResetPickaxeMemForChest(const ChestEntity& chest) {
  if (const ChestMemoryEntity* counter = CounterFor(chest)) counter->GetChestMemorySaveData(true)->count = 0;
}

}  // namespace ChestMemory
