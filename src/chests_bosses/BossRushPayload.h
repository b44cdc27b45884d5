#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/Archive.h"

// The boss-rush orders as the backend sends them.

/// The bosses of one rush, in fight order, by their type names; a name that is no boss is skipped when the rush is
/// set up.
struct BossOrder {
  int32_t orderId = 0;
  std::vector<std::string> bossList;

  void Describe(Archive& archive) {
    archive("orderId", orderId);
    archive("bossList", bossList);
  }
};

struct BossRushPayload {
  std::vector<BossOrder> bossOrder;

  void Describe(Archive& archive) { archive("bossOrder", bossOrder); }
};
