#include "chests_bosses/MobData.h"

#include "engine/data/Archive.h"
#include "events/SeasonEntity.h"
#include "pickaxes/PickaxeData.h"
#include "progression/AchievementEntity.h"

void MobData::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("MobIcon", MobIcon);
  archive("hasAchievementToCheck", hasAchievementToCheck);
  archive("amountForAchievement", amountForAchievement);
  archive("achievementEntity", achievementEntity);
  archive("hasMobChildren", hasMobChildren);
  archive("mobChildrenData", mobChildrenData);
  archive("MobAnimation", MobAnimation);
  archive("ShouldFlipBasedOnXOrigination", ShouldFlipBasedOnXOrigination);
  archive("Duration", Duration);
  archive("disableDeathAtEndOfDuration", disableDeathAtEndOfDuration);
  archive("SpinSpeed", SpinSpeed);
  archive("HitEffect", HitEffect);
  archive("DeathEffect", DeathEffect);
  archive("IsABossMob", IsABossMob);
  archive("ScreenYRangePercent", ScreenYRangePercent);
  archive("TapHealthPerWave", TapHealthPerWave);
  archive("TotalTapHealth", TotalTapHealth);
  archive("ShouldAwardCurrency", ShouldAwardCurrency);
  archive("BlockTypeAward", BlockTypeAward);
  archive("SummonableByAnything", SummonableByAnything);
  archive("ShouldRollUniqueDuringEvent", ShouldRollUniqueDuringEvent);
  archive("eventBlockTypeAward", eventBlockTypeAward);
  archive("BaseMobWeight", BaseMobWeight);
  archive("AvailableDuringEventOnly", AvailableDuringEventOnly);
  archive("seasonEntities", seasonEntities);
  archive("PickaxeDatasWeakAgainst", PickaxeDatasWeakAgainst);
  archive("MobDatasReplaced", MobDatasReplaced);
}
