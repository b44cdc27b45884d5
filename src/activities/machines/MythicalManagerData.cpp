/*
 * Turns the authored list of machines into a lookup by item and answers questions about a single
 * definition. The lookup holds copies, so an effect object stored in an entry does not show up in
 * the list.
 */
#include "activities/machines/MythicalManagerData.h"

#include "activities/machines/MachineEffects.h"
#include "chests_bosses/MobData.h"
#include "engine/data/Archive.h"
#include "game/PPSItem.h"

void MythicalItemDefinition::Describe(Archive& archive) {
  archive("Icon", Icon);
  archive("ppsItem", ppsItem);
  archive("GameObjectToSpawn", GameObjectToSpawn);
}

PPSItemSaveData* MythicalItemDefinition::playerData() const {
  const PPSItem* item = ppsItem.Get();
  return item ? item->GetPPSItemSaveData(true) : nullptr;
}

std::string MythicalItemDefinition::DeltaTermKey() const {
  const PPSItem* item = ppsItem.Get();
  return item ? item->NameKey() + "_DELTA" : std::string();
}

MythicalDeltaStruct MythicalItemDefinition::GetParamValuesOfLevel(int32_t level) const {
  const PPSItem* item = ppsItem.Get();
  const PPSItem* named[] = {PPSItem::LegendaryContraptionOfTheEnd(), PPSItem::DaringDoodadOfDiscovery(),
                            PPSItem::FabledGuantletOfFire(), PPSItem::MythicalMachineOfFrost(),
                            PPSItem::DominatingDeviceOfIron()};
  for (const PPSItem* machine : named) {
    // The level itself is the parameter, so the float part stays 0; an item outside the five gets
    // the type None.
    if (item && item == machine) return {level, 0, MythicalDeltaEnumStruct::Integer};
  }
  return {};
}

int32_t MythicalItemDefinition::GetExplosionBlocks(const MobData& mob, int32_t level, float percentAdder) {
  // The scalar is read from the mob's own end-effect template, so creeps with different templates
  // can break different numbers of blocks at one level.
  const int32_t* scalar = ArmorCreepExplode::ScalarOf(mob.EndEffect);
  return scalar ? ArmorCreepExplode::GetBlocksToBreak(*scalar, level, percentAdder) : 0;
}

std::unordered_map<const PPSItem*, MythicalItemDefinition>& MythicalManagerData::MythicalItemDefinitions() {
  // Emptiness stands for "not built yet", so a list without any resolvable item is walked again on
  // each call.
  if (dictionary.empty()) InitDictionary();
  return dictionary;
}

void MythicalManagerData::InitDictionary() {
  dictionary.clear();
  for (const MythicalItemDefinition& definition : MythicalGameObjectsList) {
    // For an item listed twice, emplace keeps the first definition.
    if (const PPSItem* item = definition.ppsItem.Get()) dictionary.emplace(item, definition);
  }
}

void MythicalManagerData::Describe(Archive& archive) { archive("MythicalGameObjectsList", MythicalGameObjectsList); }
