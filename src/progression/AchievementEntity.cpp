/*
 * Describes an achievement's fields to an archive, the common entity ones first, and leaves
 * granting and checking to the achievement manager. Unlocking does nothing while no manager
 * exists.
 */
#include "progression/AchievementEntity.h"

#include "engine/data/Archive.h"
#include "progression/achievements/AchievementManager.h"

void AchievementEntity::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("googlePlayId", googlePlayId);
  archive("appleId", appleId);
  archive("icon", icon);
  archive("descriptionTerm", descriptionTerm);
}

void AchievementEntity::Unlock() const {
  if (const auto manager = AchievementManager::Instance()) manager->UnlockAchievement(*this);
}

bool AchievementEntity::IsUnlocked() const { return AchievementManager::IsAchievementEarned(*this); }
