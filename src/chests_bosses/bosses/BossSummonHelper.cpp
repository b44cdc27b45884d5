/*
 * Passes the template's boss type to the controller's summon outside the rotation.
 */
#include "chests_bosses/bosses/BossSummonHelper.h"

#include "chests_bosses/bosses/BossControllerNew.h"

void BossSummonHelper::SummonBoss() { BossControllerNew::SummonBossOutsideRotation(bossTypeToSummon); }
