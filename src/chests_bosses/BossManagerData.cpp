/*
 * Ties the boss settings to archive keys spelled exactly like the fields, capitals included.
 */
#include "chests_bosses/BossManagerData.h"

#include "engine/data/Archive.h"
#include "mining/BiomeData.h"

void BossManagerData::Describe(Archive& archive) {
  archive("witchWhiteList", witchWhiteList);
  archive("bossRushCanvasPrefab", bossRushCanvasPrefab);
  archive("BossRushMusic", BossRushMusic);
}
