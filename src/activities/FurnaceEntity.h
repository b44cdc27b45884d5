#pragma once

#include "content/ContentRef.h"
#include "foundation/FEntity.h"

class Archive;
class AscensionSkillEntity;

/// A furnace that turns blocks into other blocks.
class FurnaceEntity : public FEntity {
 public:
  // TODO(furnace): the furnace's save record
  /// The furnace's auto slots and tab wait for an ascension skill.
  bool hasAscensionSkillEntityToGate = false;
  ContentRef<AscensionSkillEntity> ascensionSkillEntity;

  void Describe(Archive& archive);
};

/// One auto slot of a furnace; the configuration's order is their priority.
class FurnaceAutoSlotEntity : public FEntity {
 public:
  void Describe(Archive&) {}
};
