#pragma once

#include "content/ContentRef.h"
#include "foundation/FEntity.h"

class Archive;
class AscensionSkillEntity;
struct FurnaceSaveData;
struct FurnacePrioritySlotSaveData;
class FurnaceAutoSlotEntity;

/// A furnace that turns blocks into other blocks.
class FurnaceEntity : public FEntity {
 public:
  std::string_view LOC_PREFIX() const override { return "FURNACE/"; }

  /// The furnace's save record; `create` makes it when missing, else none comes back for a furnace never used.
  FurnaceSaveData* GetFurnaceSaveData(bool create) const;
  /// One auto slot's record inside the furnace's, made when missing and `create` is set.
  FurnacePrioritySlotSaveData* GetFurnacePrioritySlotSaveData(const FurnaceAutoSlotEntity& slot, bool create) const;
  /// True while the gate skill, if any, is unlocked.
  bool IsUnlocked() const;
  /// The furnace's auto slots and tab wait for an ascension skill.
  bool hasAscensionSkillEntityToGate = false;
  ContentRef<AscensionSkillEntity> ascensionSkillEntity;

  void Describe(Archive& archive);
};

/// One auto slot of a furnace; the configuration's order is their priority.
class FurnaceAutoSlotEntity : public FEntity {
 public:
  std::string_view LOC_PREFIX() const override { return "FURNACE/"; }
  void Describe(Archive&) {}
};
