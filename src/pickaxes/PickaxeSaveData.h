#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Archive.h"

// The saved state of one pickaxe.

/// One pickaxe, in `SaveData.pickaxeSaveDatas` under its id.
struct PickaxeSaveData {
  std::string id;
  /// 0 = locked; 1 or more = owned at that level.
  int32_t level = 0;
  bool isFavorited = false;

  void Describe(Archive& archive) {
    archive("id", id);
    archive("level", level);
    archive("isFavorited", isFavorited);
  }
};
