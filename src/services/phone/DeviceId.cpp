/*
 * Finds the id in three steps: the copy kept in memory, then the stored file, then a new random
 * one. Once a call has returned, later calls give the same id without touching the disk.
 */
#include "services/phone/DeviceId.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SystemRandom.h"
#include "engine/data/DataError.h"
#include "engine/data/Files.h"

namespace {

bool IsWellFormed(const std::string& id) {
  return id.size() == 16 && std::ranges::all_of(id, [](unsigned char c) { return std::isxdigit(c); });
}

}  // namespace

std::filesystem::path DeviceId::File() { return Paths::DataDirectory() / "device-id"; }

std::string DeviceId::Get() {
  static std::string id;
  if (!id.empty()) return id;
  const std::filesystem::path file = File();
  if (std::filesystem::exists(file)) {
    try {
      std::string stored = ReadFile(file);
      // The id is stored with a line end, which would make 17 characters and fail the length
      // check.
      stored.erase(std::remove_if(stored.begin(), stored.end(), [](unsigned char c) { return std::isspace(c); }),
                   stored.end());
      if (IsWellFormed(stored)) return id = stored;
      Log::Warning("the device id file is damaged; this phone gets a new id");
    } catch (const DataError& error) {
      Log::Warning("{}; this phone gets a new id", error.what());
    }
  }
  id = SystemRandom::Hex(8);
  try {
    // A failed write is no failure of the call: the id is already held in memory.
    WriteFileAtomically(file, id + "\n");
  } catch (const DataError& error) {
    Log::Warning("{}; the device id lasts for this run only", error.what());
  }
  return id;
}
