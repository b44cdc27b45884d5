#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/ContentRef.h"
#include "engine/scene/GameObject.h"
#include "foundation/ScriptableSingleton.h"

class Archive;
class MobData;
class PPSItem;
struct PPSItemSaveData;

/// Which kind of number a machine's level stands for.
enum class MythicalDeltaEnumStruct : int32_t { None, Integer, Float };

struct MythicalDeltaStruct {
  int32_t IntDelta = 0;
  float FloatDelta = 0;
  MythicalDeltaEnumStruct TypeOfDelta = MythicalDeltaEnumStruct::None;
};

/// One machine: its icon, its item and the object that carries its effect once it is owned.
struct MythicalItemDefinition {
  Picture Icon;
  ContentRef<PPSItem> ppsItem;
  /// The template of the effect object.
  std::string GameObjectToSpawn;
  /// The live effect object, while the machine is owned; not authored.
  Ref<GameObject> GameObjectInstance;

  void Describe(Archive& archive);

  /// The machine's saved record, made when missing.
  PPSItemSaveData* playerData() const;
  std::string DeltaTermKey() const;
  MythicalDeltaStruct GetParamValuesOfLevel(int32_t level) const;
  /// How many blocks one armoured creep of `mob` breaks at the Device's `level`; 0 for a mob without the explosion.
  static int32_t GetExplosionBlocks(const MobData& mob, int32_t level, float percentAdder);
};

/// The machines and their effect objects, authored in one list.
class MythicalManagerData : public ScriptableSingleton<MythicalManagerData> {
 public:
  std::vector<MythicalItemDefinition> MythicalGameObjectsList;

  /// The definitions by machine, built from the list on first use.
  std::unordered_map<const PPSItem*, MythicalItemDefinition>& MythicalItemDefinitions();
  /// Builds the lookup from the list again, forgetting every spawned object.
  void InitDictionary();
  void Init() { InitDictionary(); }

  void Describe(Archive& archive);

 private:
  std::unordered_map<const PPSItem*, MythicalItemDefinition> dictionary;
};
