#include "events/SeasonEntity.h"

#include "engine/data/Archive.h"
#include "progression/AchievementEntity.h"

void SeasonEntity::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("serverCode", serverCode);
  archive("hasAchievementForUnlockingAllItems", hasAchievementForUnlockingAllItems);
  archive("achievementEntityForUnlockingItems", achievementEntityForUnlockingItems);
  archive("onlyCountPPSItemsForAchievement", onlyCountPPSItemsForAchievement);
  archive("seasonIcon", seasonIcon);
  archive("lockedInfoForPickaxe", lockedInfoForPickaxe);
  archive("pickaxeInfoForPickaxeFromChests", pickaxeInfoForPickaxeFromChests);
}
