/*
 * Links a configured furnace to its record in the save and to the skill that gates it. The lookups
 * go through the shared `SaveData` maps by entity id: a plain read leaves the save untouched,
 * while `create` adds the missing record.
 */
#include "activities/FurnaceEntity.h"

#include "engine/data/Archive.h"
#include "progression/SkillEntity.h"
#include "progression/skills/SkillController.h"
#include "save/SaveData.h"

void FurnaceEntity::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("hasAscensionSkillEntityToGate", hasAscensionSkillEntityToGate);
  archive("ascensionSkillEntity", ascensionSkillEntity);
}

FurnaceSaveData* FurnaceEntity::GetFurnaceSaveData(bool create) const {
  auto& records = SaveData::Instance().furnaceSaveDatas;
  if (!create) {
    const auto found = records.find(id);
    return found == records.end() ? nullptr : &found->second;
  }
  // `try_emplace` leaves an existing record and its progress alone. Only a new one needs its id
  // filled in, as the record repeats its own key.
  auto [entry, added] = records.try_emplace(id);
  if (added) entry->second.furnaceID = id;
  return &entry->second;
}

FurnacePrioritySlotSaveData* FurnaceEntity::GetFurnacePrioritySlotSaveData(const FurnaceAutoSlotEntity& slot,
                                                                           bool create) const {
  FurnaceSaveData* furnace = GetFurnaceSaveData(create);
  if (!furnace) return nullptr;
  auto& slots = furnace->furnacePrioritySlotSaveDatas;
  if (!create) {
    const auto found = slots.find(slot.id);
    return found == slots.end() ? nullptr : &found->second;
  }
  auto [entry, added] = slots.try_emplace(slot.id);
  if (added) entry->second.slotID = slot.id;
  return &entry->second;
}

bool FurnaceEntity::IsUnlocked() const {
  if (!hasAscensionSkillEntityToGate) return true;
  // A furnace marked as gated whose skill reference finds nothing stays locked.
  const AscensionSkillEntity* skill = ascensionSkillEntity.Get();
  return skill && SkillController::IsSkillUnlocked(*skill);
}
