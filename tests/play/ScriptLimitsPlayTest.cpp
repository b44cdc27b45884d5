#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/PlayProcess.h"

namespace fs = std::filesystem;

namespace {

// The largest window the scripted player takes, either way up, and the longest time away: the game lays out its
// screens, pays ten years away and plays on without an error.
TEST(LongScriptLimitsPlay, TheLargestWindowAndTheLongestTimeAwayPlayOn) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("limits-play-{}", getpid());
  for (const char* size : {"16384x16384", "16384x1", "1x16384"}) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    const PlayOutcome run = PlayInOwnProcess(
        {"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--offline", "--size", size},
        "autoplay 20\naway 315360000\nwait 5\nmonkey 20\nquit\n", folder / "answers", folder / "errors");
    EXPECT_EQ(run.exitCode, 0) << size << ": " << run.errors;
  }
  fs::remove_all(folder);
}

}  // namespace
