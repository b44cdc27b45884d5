/*
 * Names the fields of a boss for the archive and decides whether a boss schedule has a season
 * running at the current time.
 */
#include "chests_bosses/BossData.h"

#include <algorithm>
#include <cmath>

#include "chests_bosses/BossDataStructVO.h"
#include "chests_bosses/ChestEntity.h"
#include "engine/core/Clock.h"
#include "engine/data/Archive.h"
#include "mining/BlockData.h"
#include "online/servertime/PFServerTime.h"

// The strings are the keys the archive knows the fields by, so renaming one also means changing
// the data that uses it.
void BossData::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("BossType", BossType);
  archive("BossRecord", BossRecord);
  archive("BossPrefabNew", BossPrefabNew);
  archive("BossIcon", BossIcon);
  archive("chestEntityToAward", chestEntityToAward);
  archive("TimerLimit", TimerLimit);
  archive("TotalHealth", TotalHealth);
  archive("RewardBlockDatas", RewardBlockDatas);
  archive("localizedName", localizedName);
  archive("HasTrophy", HasTrophy);
  archive("Trophy", Trophy);
  archive("TrophyAlreadyExists", TrophyAlreadyExists);
}

bool BossDataStructVO::IsValid() const {
  // The estimated server time decides once it is initialized; until then the device's clock does,
  // rounded to the nearest second, so 99.5 counts as 100.
  const int64_t now = PFServerTime::TimeInitalized() ? PFServerTime::CurrentEstimatedServerUnixTime()
                                                     : static_cast<int64_t>(std::llround(Clock::Utc()));
  // With a start of 100 and an end of 200, 199 matches and 200 does not, so back-to-back seasons
  // never overlap. An empty list gives false, whatever the default rotation holds.
  return std::ranges::any_of(
      BossSeason, [now](const BossSeasonDataVO& season) { return season.startTime <= now && now < season.endTime; });
}
