#pragma once

#include <string>

class Archive;

/// What the build pipeline knows of this build: its number, the commit it came from and the tools that made it. Read
/// from data/config/RUVDataSO.json; any value may be blank.
struct RUVDataSO {
  std::string BuildNumber;
  std::string CommitHash;
  std::string CommitHashShort;
  std::string SourceBranch;
  std::string plexaBuildVersion;
  std::string xcodeBuildVersion;
  std::string cloudBuildTarget;
  std::string cloudBuildStartTime;

  void Describe(Archive& archive);

  /// Read once, on first use; blank everywhere when the file is missing or damaged, which is logged.
  static const RUVDataSO& Get();
  /// `BuildNumber`, or the platform's own build number when that is blank.
  static std::string BuildNumberOrPlatform();
};
