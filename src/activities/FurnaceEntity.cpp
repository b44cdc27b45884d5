#include "activities/FurnaceEntity.h"

#include "engine/data/Archive.h"
#include "progression/SkillEntity.h"

void FurnaceEntity::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("hasAscensionSkillEntityToGate", hasAscensionSkillEntityToGate);
  archive("ascensionSkillEntity", ascensionSkillEntity);
}
