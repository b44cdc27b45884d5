/*
 * Names the fields of a status effect definition for an archive, after DescribeEntity has handled
 * the entity's own part; each name is the key its value goes by in the data.
 */
#include "abilities/StatusEffectEntity.h"

#include "engine/data/Archive.h"

void StatusEffectEntity::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("statToModify", statToModify);
  archive("statusValueFloat", statusValueFloat);
  archive("statusIcon", statusIcon);
  archive("hasSpriteForValues", hasSpriteForValues);
  archive("valueIcons", valueIcons);
  archive("disableTimerDisplay", disableTimerDisplay);
  archive("statusPrefab", statusPrefab);
  archive("hasStatusSourceEnumForCompatibility", hasStatusSourceEnumForCompatibility);
  archive("statusSourceEnumForCompatibility", statusSourceEnumForCompatibility);
}
