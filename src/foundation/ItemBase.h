#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Archive.h"

/// One granted item: an instance of an `ItemDefinition` with its quantity and free-form data, such as the "picks" of a
/// gift. The reward inbox keeps these in the save.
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

  /// The value of `key`, or 0.
  double GetData(const std::string& key) const {
    const auto found = data.find(key);
    return found == data.end() ? 0 : found->second;
  }
  /// Adds a missing key, or replaces a present one only when `force`; true when the value was stored.
  bool CheckSetData(const std::string& key, double value, bool force) { return CheckSet(data, key, value, force); }
  /// Adds `value` to what `key` holds (0 when missing), stores the sum and gives it.
  /// Nothing in the game calls it yet.
  double AddData(const std::string& key, double value) {
    const double sum = GetData(key) + value;
    data.insert_or_assign(key, sum);
    return sum;
  }
  /// As `CheckSetData`, for the text attributes.
  /// Nothing in the game calls it yet.
  bool CheckSetAttribute(const std::string& key, const std::string& value, bool force) {
    return CheckSet(attributes, key, value, force);
  }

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

 private:
  template <class Value>
  static bool CheckSet(OrderedMap<std::string, Value>& map, const std::string& key, const Value& value, bool force) {
    if (!force && map.contains(key)) return false;
    map.insert_or_assign(key, value);
    return true;
  }
};
