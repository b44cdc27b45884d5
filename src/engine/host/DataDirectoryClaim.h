#pragma once

#include <filesystem>

#include "engine/host/HostError.h"

/// Thrown when another copy of the program holds the folder.
class DataDirectoryHeld : public HostError {
 public:
  using HostError::HostError;
};

/// The folder of the player's files, held by this copy of the program for as long as the object lives. As on a phone,
/// only one copy at a time may use it, so that two never write the same save.
class DataDirectoryClaim {
 public:
  /// Creates the folder where it is missing, and every missing folder above it, readable by their owner only; a
  /// folder that exists is used as it is, never changed. Then locks it. Throws `HostError` for an empty path, one
  /// that is not a folder, a folder that cannot be read and written, or one that another copy holds
  /// (`DataDirectoryHeld`).
  explicit DataDirectoryClaim(std::filesystem::path directory);
  DataDirectoryClaim(const DataDirectoryClaim&) = delete;
  DataDirectoryClaim& operator=(const DataDirectoryClaim&) = delete;
  /// Lets the next copy in.
  ~DataDirectoryClaim();

  const std::filesystem::path& Directory() const { return directory; }

 private:
  std::filesystem::path directory;
  /// The folder, open and locked.
  int lock = -1;
};
