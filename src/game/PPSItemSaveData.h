#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Archive.h"

// The saved level of one idle-income item.

/// Levels owned of one item, in `SaveData.ppsItems` under the item id; 0 = not owned.
struct PPSItemSaveData {
  std::string itemId;
  int32_t level = 0;

  void Describe(Archive& archive) {
    archive("itemId", itemId);
    archive("level", level);
  }
};
