#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Archive.h"

// An item of the reward inbox.

/// One item waiting in, or taken from, the reward inbox.
struct ItemBase {
  /// The id of its definition.
  std::string itemDefinitionId;
  std::string itemInstanceId;
  int32_t quantity = 0;
  /// At most one per definition in the unique inventory.
  bool isUnique = false;
  std::string source;
  OrderedMap<std::string, double> data;
  OrderedMap<std::string, std::string> attributes;
  OrderedMap<std::string, bool> flags;

  void Describe(Archive& archive) {
    archive("itemDefinitionId", itemDefinitionId);
    archive("itemInstanceId", itemInstanceId);
    archive("quantity", quantity);
    archive("isUnique", isUnique);
    archive("source", source);
    archive("data", data);
    archive("attributes", attributes);
    archive("flags", flags);
  }
};
