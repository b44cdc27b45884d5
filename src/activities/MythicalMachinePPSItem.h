#pragma once

#include "game/PPSItem.h"

/// A mythical machine, built from mythical blocks; `MythicalBlockController` holds its level rule and effect text.
class MythicalMachinePPSItem : public PPSItem {
 public:
  std::string_view LOC_PREFIX() const override { return "MYTHICAL_ITEMS/"; }
  /// The term of the machine's description.
  std::string DescKey() const { return std::string(LOC_PREFIX()) + id + "_DESCRIPTION"; }
};
