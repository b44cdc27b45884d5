#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

/// What the fuzz targets share: a quiet log, and a folder of their own for inputs that the game reads from files.
namespace FuzzInput {

/// Silences the log once, so that the warnings damaged inputs are meant to cause do not flood the output. An error
/// is a finding all the same: the game logs one only for what should not happen, such as a hook that threw.
inline void QuietLog() {
  static const bool quiet = [] {
    Log::SetListener([](Log::Level level, std::string_view message) {
      if (level != Log::Level::Error) return;
      std::fprintf(stderr, "the game logged an error: %.*s\n", static_cast<int>(message.size()), message.data());
      std::abort();
    });
    return true;
  }();
  (void)quiet;
}

inline std::string Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

/// A scratch folder for this process, made on first use and removed at exit.
inline const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("tunnelmancer-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  // Registered once the path is made, so that it runs while the path still stands.
  static const bool removedAtExit = [] {
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Folder(), ignored);
    });
    return true;
  }();
  (void)removedAtExit;
  return folder;
}

/// Writes `bytes` as the whole of `file`.
inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace FuzzInput
