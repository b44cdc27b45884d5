#pragma once

#include "game/PPSItem.h"

/// A boss's keepsake, bought with the boss's souls; it sells one level per prestige.
class BossPPSItem : public PPSItem {
 public:
  std::string_view LOC_PREFIX() const override { return "BOSS_ITEMS/"; }
  /// Figured in single precision, as the boss items always were.
  double GetPPSItemValueForLevel(int32_t level) const override;
  /// Once the player holds a soul or a level, and only while the levels stay below the prestige level.
  bool ShowInStore() const override;
  /// A fifth dearer with each level owned.
  int32_t GetBlockCost() const override;
};
