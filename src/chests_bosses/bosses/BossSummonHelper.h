#pragma once

#include "chests_bosses/BossData.h"
#include "engine/scene/Component.h"

/// Starts a fight against one boss at once when its template asks: no readiness check, the rotation left where it
/// is, the fight's own music.
class BossSummonHelper : public Component {
 public:
  BossType bossTypeToSummon = BossType::Bunny;

  void SummonBoss();
};
