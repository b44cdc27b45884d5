#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/JsonPointer.h"
#include "tests/support/PlayProcess.h"

namespace fs = std::filesystem;

namespace {

/// The save in `folder` written last by the game clock, and its picks.
std::pair<fs::path, double> NewestSave(const fs::path& folder) {
  std::pair<fs::path, double> newest;
  double newestTime = -1;
  for (const auto& item : fs::directory_iterator(folder)) {
    const std::string name = item.path().filename().string();
    if (!name.starts_with("quorvel") || item.path().extension() != ".json") continue;
    const std::string text = ReadWholeFile(item.path());
    if (const double time = FindJsonValue(text, "/lastSaveTime").number; time > newestTime) {
      newestTime = time;
      newest = {item.path(), FindJsonValue(text, "/currentPicks").number};
    }
  }
  return newest;
}

// A newest save that fails its check is passed over for the one before it. The game logs the failed check as an
// error, which the script declares, so that it can play on from the older save.
TEST(SaveFallbackPlayTest, ACorruptedNewestSaveFallsBackOnTheOneBefore) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("fallback-play-{}", getpid());
  fs::remove_all(folder);
  fs::create_directories(folder);
  const auto play = [&](const std::string& date, const std::string& script) {
    return PlayInOwnProcess(
        {"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--offline", "--date", date},
        script, folder / "answers", folder / "errors", SkipTutorialsOnLoad);
  };
  const auto dig = [](int taps) {
    std::string script = "wait 8\n";
    for (int tap = 0; tap < taps; ++tap) script += "tap 0.5 0.45\nwait 0.1\n";
    return script + "quit\n";
  };

  const PlayOutcome first = play("2027-03-01T08:00:00Z", dig(30));
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  const double olderPicks = NewestSave(folder / "data").second;
  const PlayOutcome second = play("2027-03-01T09:00:00Z", dig(60));
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  const auto [newest, newestPicks] = NewestSave(folder / "data");
  ASSERT_GT(newestPicks, olderPicks);

  // Tampered with, the newest save no longer matches its hash. It keeps its time, by which saves are ordered.
  const auto written = fs::last_write_time(newest);
  std::string text = ReadWholeFile(newest);
  text.replace(text.find("\"currentPicks\":"), 15, "\"currentPicks\":9");
  std::ofstream(newest, std::ios::trunc) << text;
  fs::last_write_time(newest, written);

  const PlayOutcome fellBack =
      play("2027-03-01T10:00:00Z", fmt::format("expect-error LOAD FAILURE HERE HashFailure\nwait 5\n"
                                               "expect /currentPicks >= {}\nexpect /currentPicks < {}\nquit\n",
                                               olderPicks, newestPicks));
  EXPECT_EQ(fellBack.exitCode, 0) << fellBack.errors;
  if (!testing::Test::HasFailure()) fs::remove_all(folder);
}

// Scripts play their time faster than the machine's, so a run that follows another on one folder begins, by the
// machine's clock, before the last saves of the run before it. It starts where those saves leave off, as one device
// would, and loads the newest of them rather than taking them for saves from before a clock set back.
TEST(SaveFallbackPlayTest, ARunRightAfterAnotherLoadsTheSaveThatRunEndedWith) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("follow-play-{}", getpid());
  fs::remove_all(folder);
  fs::create_directories(folder);
  const auto play = [&](std::vector<std::string> flags, const std::string& script) {
    flags.insert(flags.begin(),
                 {"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--offline"});
    return PlayInOwnProcess(flags, script, folder / "answers", folder / "errors", SkipTutorialsOnLoad);
  };
  std::string taps;
  for (int tap = 0; tap < 30; ++tap) taps += "tap 0.5 0.45\nwait 0.1\n";

  // A save from long ago, then a run whose hour away dates its last save an hour past the machine's clock.
  const PlayOutcome old = play({"--date", "2026-01-01T08:00:00Z"}, "wait 8\n" + taps + "quit\n");
  ASSERT_EQ(old.exitCode, 0) << old.errors;
  const double oldPicks = NewestSave(folder / "data").second;
  const PlayOutcome ahead = play({}, "wait 8\n" + taps + "away 3600\nwait 2\n" + taps + "quit\n");
  ASSERT_EQ(ahead.exitCode, 0) << ahead.errors;
  const double newestPicks = NewestSave(folder / "data").second;
  ASSERT_GT(newestPicks, oldPicks);

  const PlayOutcome next = play({}, fmt::format("wait 5\nexpect /currentPicks >= {}\nquit\n", newestPicks));
  EXPECT_EQ(next.exitCode, 0) << next.errors;
  if (!testing::Test::HasFailure()) fs::remove_all(folder);
}

}  // namespace
