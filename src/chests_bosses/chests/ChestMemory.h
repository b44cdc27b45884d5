#pragma once

#include <vector>

#include "chests_bosses/ChestSaveData.h"
#include "content/ContentRef.h"
#include "foundation/FEntity.h"
#include "foundation/ScriptableSingleton.h"

class Archive;
class ChestEntity;

/// One streak counter of chests without a pickaxe.
class ChestMemoryEntity : public FEntity {
 public:
  /// The counter's record, made with 0 when asked and missing.
  ChestMemorySaveData* GetChestMemorySaveData(bool createIfNotFound) const;

  void Describe(Archive& archive);

  /// Its number in old saves, when it had one.
  bool hasOldEnumForCompatibility = false;
  ChestMemoryIndex chestMemoryIndex = ChestMemoryIndex::PickaxeOrganic;
};

/// The four streak counters: found (`po`) and bought (`pi`) normal chests, and the same for seasonal chests.
class ChestMemoryManagerData : public ScriptableSingleton<ChestMemoryManagerData> {
 public:
  std::vector<ContentRef<ChestMemoryEntity>> chestMemoryEntities;
  ContentRef<ChestMemoryEntity> po, pi, peo, pei;

  /// The first counter that had this number in old saves; none when none had.
  const ChestMemoryEntity* GetChestMemoryEntityForOldEnum(ChestMemoryIndex index) const;
  void Describe(Archive& archive);
};

/// Keeps an unlucky run short: after enough chests of one class without a pickaxe, the next one of that class rolls
/// its pickaxe for certain. Boss, free and special chests belong to no class.
namespace ChestMemory {

/// The counter of a chest, or none.
const ChestMemoryEntity* CounterFor(const ChestEntity& chest);
/// Chests in a row without a pickaxe that make the next one certain.
int32_t ChestMemoryThresholdForIndex(const ChestMemoryEntity* counter);
bool PickaxePityHitForChest(const ChestEntity& chest);
/// After a chest without a pickaxe.
void IncrementPickaxeMemForChest(const ChestEntity& chest);
/// After a chest with one.
void ResetPickaxeMemForChest(const ChestEntity& chest);

}  // namespace ChestMemory
