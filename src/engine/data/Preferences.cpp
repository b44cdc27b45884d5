/*
 * Keeps settings in three ordered maps, one for each kind of value, that are read from a JSON file
 * at construction and written back by `Save`. The setters go through `Set`, which clears the key
 * from all three maps before storing it, so a key never has two kinds at once. `isChanged` links
 * the edits to the file: a real change raises it and only a successful write lowers it.
 */
#include "engine/data/Preferences.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/data/Archive.h"
#include "engine/data/Files.h"

void Preferences::Entries::Describe(Archive& archive) {
  archive("ints", ints);
  archive("floats", floats);
  archive("strings", strings);
}

namespace {

/// Unknown members are skipped, so that an older game can read a newer file.
constexpr JsonOptions FILE_OPTIONS = {.strict = false};

}  // namespace

Preferences& Preferences::Shared() {
  static Preferences shared(Paths::DataDirectory() / "preferences.json");
  return shared;
}

Preferences::Preferences(std::filesystem::path file) : file(std::move(file)) {
  std::error_code error;
  // With an error code `exists` does not throw; a path that cannot be checked counts as absent,
  // and the store starts empty.
  if (!std::filesystem::exists(this->file, error)) return;
  try {
    FromJson(ReadFile(this->file), entries, FILE_OPTIONS, this->file.filename().string());
  } catch (const DataError& damage) {
    // Drops anything read before the error, so that no half-filled store is left.
    entries = {};
    try {
      const std::filesystem::path copy = KeepDamagedCopy(this->file);
      Log::Warning("preferences start empty: {}; the damaged file is kept as {}", damage.what(),
                   copy.filename().string());
    } catch (const DataError& stuck) {
      Log::Warning("preferences start empty: {}; {}", damage.what(), stuck.what());
    }
  }
}

bool Preferences::Has(std::string_view key) const {
  return entries.ints.contains(key) || entries.floats.contains(key) || entries.strings.contains(key);
}

int32_t Preferences::GetInt(std::string_view key, int32_t fallback) const {
  const auto found = entries.ints.find(key);
  return found == entries.ints.end() ? fallback : found->second;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  const auto found = entries.floats.find(key);
  return found == entries.floats.end() ? fallback : found->second;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  const auto found = entries.strings.find(key);
  return found == entries.strings.end() ? std::string(fallback) : found->second;
}

template <class Value>
void Preferences::Set(OrderedMap<std::string, Value>& kind, std::string_view key, Value value) {
  const auto found = kind.find(key);
  // An equal value leaves the flag alone, so setting the same number every frame causes no write.
  if (found != kind.end() && found->second == value) return;
  Delete(key);
  kind.insert_or_assign(std::string(key), std::move(value));
  isChanged = true;
}

void Preferences::SetInt(std::string_view key, int32_t value) { Set(entries.ints, key, value); }

void Preferences::SetFloat(std::string_view key, float value) { Set(entries.floats, key, value); }

void Preferences::SetString(std::string_view key, std::string_view value) {
  Set(entries.strings, key, std::string(value));
}

void Preferences::Delete(std::string_view key) {
  // Added with + rather than joined by ||, which would stop at the first map that held the key.
  if (entries.ints.erase(key) + entries.floats.erase(key) + entries.strings.erase(key) > 0) isChanged = true;
}

void Preferences::DeleteAll() {
  if (entries.ints.empty() && entries.floats.empty() && entries.strings.empty()) return;
  entries = {};
  isChanged = true;
}

bool Preferences::Save() {
  if (!isChanged) return true;
  try {
    WriteFileAtomically(file, ToJson(entries, FILE_OPTIONS));
  } catch (const DataError& failure) {
    Log::Warning("preferences not saved: {}", failure.what());
    return false;
  }
  // Reached only when the write did not throw; after a failure the flag stays up and the next
  // `Save` tries again.
  isChanged = false;
  return true;
}
