#pragma once

#include <filesystem>

/// The folder of the player's files, held by this copy of the program for as long as the object lives. As on a phone,
/// only one copy at a time may use it, so that two never write the same save.
class DataDirectoryClaim {
 public:
  /// Creates the folder where it is missing, readable by its owner only, and locks it through a file inside named
  /// after the program (`Paths::ProgramName`). Throws `HostError` when it cannot be written or another copy holds it.
  explicit DataDirectoryClaim(std::filesystem::path directory);
  DataDirectoryClaim(const DataDirectoryClaim&) = delete;
  DataDirectoryClaim& operator=(const DataDirectoryClaim&) = delete;
  /// Lets the next copy in.
  ~DataDirectoryClaim();

  const std::filesystem::path& Directory() const { return directory; }

 private:
  std::filesystem::path directory;
  int lockFile = -1;
};
