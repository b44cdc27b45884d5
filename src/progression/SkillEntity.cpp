#include "progression/SkillEntity.h"

#include "engine/data/Archive.h"
#include "mining/BlockData.h"

void SkillEntity::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("icon", icon);
  archive("descriptionTerm", descriptionTerm);
  archive("costBlock", costBlock);
  archive("cost", cost);
  archive("costGrowth", costGrowth);
  archive("maxLevel", maxLevel);
  archive("prerequisites", prerequisites);
}
