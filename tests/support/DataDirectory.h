#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Paths.h"

/// A fresh, empty data directory for one test, made the game's own; removed when the test ends.
class TemporaryDataDirectory {
 public:
  TemporaryDataDirectory()
      : directory(std::filesystem::path(testing::TempDir()) /
                  ("data-" + std::to_string(getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name())) {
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
  std::filesystem::path directory;
};
