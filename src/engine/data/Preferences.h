#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/data/OrderedMap.h"

class Archive;

/// A small store of named settings kept on the device beside the save, as a phone keeps one for each app. A key holds
/// one whole number, float or text at a time; asking for another kind gives the fallback. Changes reach the file
/// only through `Save`. Main thread only.
class Preferences {
 public:
  /// The game's store, in the data directory.
  static Preferences& Shared();

  /// Reads `file` when it exists. A damaged file is a warning and is kept beside it under another name (see
  /// `KeepDamagedCopy`); the store starts empty.
  explicit Preferences(std::filesystem::path file);

  bool Has(std::string_view key) const;
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void Delete(std::string_view key);
  /// Forgets every key, as clearing an app's data does.
  void DeleteAll();

  /// Writes the store, if it changed, in one step that a crash cannot leave half done. A failure, such as a full
  /// disk, is a warning and gives false; the changes are kept for the next try.
  bool Save();

 private:
  /// What the file holds.
  struct Entries {
    OrderedMap<std::string, int32_t> ints;
    OrderedMap<std::string, float> floats;
    OrderedMap<std::string, std::string> strings;

    void Describe(Archive& archive);
  };

  template <class Value>
  void Set(OrderedMap<std::string, Value>& kind, std::string_view key, Value value);

  std::filesystem::path file;
  Entries entries;
  bool isChanged = false;
};
