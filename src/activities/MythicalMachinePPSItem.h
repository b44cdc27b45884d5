#pragma once

#include "game/PPSItem.h"

/// A mythical machine, built from mythical blocks.
class MythicalMachinePPSItem : public PPSItem {
 public:
  std::string_view LOC_PREFIX() const override { return "MYTHICAL_ITEMS/"; }
  // TODO(machines): the level rule and the effect text
};
