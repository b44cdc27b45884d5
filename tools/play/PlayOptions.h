#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "engine/core/Math.h"

/// How a scripted run is set up, from its command line.
struct PlayOptions {
  std::filesystem::path dataDirectory;
  /// The window's size in pixels; wider than tall is landscape.
  Vec2i size{540, 960};
  /// Seeds the game's randomness and the monkey; without one, both start from the machine's entropy.
  std::optional<uint64_t> seed;
  /// Unix seconds at launch; without one, the machine's time.
  std::optional<double> date;
  bool offline = false;
  /// The store gives every purchase for free, as with the game's own flag.
  bool freePurchases = false;
  /// An age the player has declared already, so that the age gate does not ask; 0 leaves the question to be asked.
  /// Without one, a data folder that holds no age gets `DEFAULT_AGE`.
  std::optional<int> age;
  static constexpr int DEFAULT_AGE = 30;
  /// The local backend's file, so that several runs can share one backend.
  std::filesystem::path backendFile;
  /// A registered scene to open in place of the game's first one, such as a development scene.
  std::string scene;
  /// Empty to read commands from standard input.
  std::filesystem::path script;
};

/// Reads the command line into `options`. The exit code when the run must not start: 0 after --help, 2 for bad usage,
/// with the reason written to `errors` in one line.
std::optional<int> ReadPlayFlags(int argc, const char* const* argv, PlayOptions& options, std::ostream& answers,
                                 std::ostream& errors);
