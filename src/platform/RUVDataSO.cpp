/*
 * Loads the build details once and falls back to the game version when the build number is blank.
 * A failed read is caught inside the initialiser, so the blank result stays for the whole run and
 * is not retried.
 */
#include "platform/RUVDataSO.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/data/Archive.h"
#include "engine/data/Files.h"

namespace {

/// The desktop build has no store build number of its own, so the version stands in for it.
std::string PlatformBuildNumber() { return TUNNELMANCER_VERSION; }

// Empty text counts as blank too, since the search then finds nothing.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

void RUVDataSO::Describe(Archive& archive) {
  archive("BuildNumber", BuildNumber);
  archive("CommitHash", CommitHash);
  archive("CommitHashShort", CommitHashShort);
  archive("SourceBranch", SourceBranch);
  archive("plexaBuildVersion", plexaBuildVersion);
  archive("xcodeBuildVersion", xcodeBuildVersion);
  archive("cloudBuildTarget", cloudBuildTarget);
  archive("cloudBuildStartTime", cloudBuildStartTime);
}

const RUVDataSO& RUVDataSO::Get() {
  static const RUVDataSO data = [] {
    RUVDataSO read;
    try {
      FromJson(ReadFile(Paths::Asset("data/config/RUVDataSO.json")), read, JsonOptions::Content(), "RUVDataSO.json");
    } catch (const std::exception& error) {
      Log::Error("the build information could not be read: {}", error.what());
      // Discards whatever was filled in before the error, so a damaged file yields all blanks and
      // not a mix.
      read = RUVDataSO();
    }
    return read;
  }();
  return data;
}

std::string RUVDataSO::BuildNumberOrPlatform() {
  const std::string& number = Get().BuildNumber;
  return IsBlank(number) ? PlatformBuildNumber() : number;
}
