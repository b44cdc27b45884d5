#pragma once

#include "game/PPSItem.h"

/// A boss's keepsake, bought with the boss's souls; it sells one level per prestige.
class BossPPSItem : public PPSItem {
 public:
  std::string_view LOC_PREFIX() const override { return "BOSS_ITEMS/"; }
  // TODO(bosses): the store rule and the price that grows with each level
};
