#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/Paths.h"

/// A fresh, empty data directory for one test, made the game's own; removed when the test ends.
class TemporaryDataDirectory {
 public:
  TemporaryDataDirectory() : directory(std::filesystem::path(testing::TempDir()) / FolderName()) {
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    Paths::SetDataDirectory(directory);
  }
  ~TemporaryDataDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }
  TemporaryDataDirectory(const TemporaryDataDirectory&) = delete;
  TemporaryDataDirectory& operator=(const TemporaryDataDirectory&) = delete;

  const std::filesystem::path& Path() const { return directory; }

 private:
  /// One folder, not a folder within a folder: a case of a parameterised test is named "Test/3".
  static std::string FolderName() {
    std::string name =
        "data-" + std::to_string(getpid()) + "-" + testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
  }

  std::filesystem::path directory;
};
