#include "progression/AchievementEntity.h"

#include "engine/data/Archive.h"

void AchievementEntity::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("googlePlayId", googlePlayId);
  archive("appleId", appleId);
  archive("icon", icon);
  archive("descriptionTerm", descriptionTerm);
}
