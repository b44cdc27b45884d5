#pragma once

#include "chests_bosses/BossData.h"
#include "engine/scene/Component.h"

/// Starts a fight against one boss at once when its template asks: no readiness check, the fight's own music, and the
/// player's boss bar, wait and rotation left as they were.
class BossSummonHelper : public Component {
 public:
  BossType bossTypeToSummon = BossType::Bunny;

  void SummonBoss();
};
