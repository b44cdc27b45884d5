#include "chests_bosses/BossData.h"

#include "chests_bosses/ChestEntity.h"
#include "engine/data/Archive.h"
#include "mining/BlockData.h"

void BossData::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("BossType", BossType);
  archive("BossIcon", BossIcon);
  archive("chestEntityToAward", chestEntityToAward);
  archive("TimerLimit", TimerLimit);
  archive("TotalHealth", TotalHealth);
  archive("RewardBlockDatas", RewardBlockDatas);
  archive("HasTrophy", HasTrophy);
}
