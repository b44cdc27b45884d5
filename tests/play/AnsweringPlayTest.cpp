#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/PlayProcess.h"

namespace fs = std::filesystem;

namespace {

/// Plays `script` from a copy of the save a player has just after a first prestige, tutorials done, in a folder of its
/// own that goes once the run passed.
PlayOutcome PlayFromPrestigedSave(const std::string& name, const std::string& script,
                                  const std::vector<std::string>& extraFlags = {}) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("answering-play-{}-{}", name, getpid());
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  fs::copy_file(PRESTIGED_SAVE, folder / "data" / "quorvel-prestiged.json");
  std::vector<std::string> flags{
      "tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--date", "2026-12-29T09:30:00Z"};
  flags.insert(flags.end(), extraFlags.begin(), extraFlags.end());
  const PlayOutcome run = PlayInOwnProcess(flags, script, folder / "answers", folder / "errors");
  if (run.exitCode == 0) fs::remove_all(folder);
  return run;
}

// Past its first few, a free chest asks whether to watch an advert for its twin. Its yes plays the advert, and the
// twin comes; where no advert can be shown, as offline, the player is told so rather than met with nothing.
TEST(AnsweringPlayTest, TheFreeChestsAdvertPlaysAndPaysItsTwinOrSaysThatNoneCanBeShown) {
  // Two hours on, the free chest is ready; the welcome-back comes first.
  const std::string toTheQuestion =
      "wait 3\naway 8000\nwait 3\npress Collect\nwait 2\npress ChestsButton\nwait 1\npress FreeChest\nwait 1\n"
      "press Watch advert\n";
  const PlayOutcome watched = PlayFromPrestigedSave("advert", toTheQuestion +
                                                                  "until 2 Close, without the reward\n"
                                                                  "wait 4\n"
                                                                  "expect /recordIntDictionary/AdViews == 1\n");
  EXPECT_EQ(watched.exitCode, 0) << watched.errors;
  const PlayOutcome offline =
      PlayFromPrestigedSave("offline", toTheQuestion + "until 2 No advert right now\n", {"--offline"});
  EXPECT_EQ(offline.exitCode, 0) << offline.errors;
}

// The advert's twin opens straight after the first chest, named as the second, and once both are open the player is
// told that the free slot already holds its next chest: a chest seen opening twice, and a slot refilled at once, are
// no mystery.
TEST(AnsweringPlayTest, TheAdvertsTwinSaysItIsTheSecondAndTheFreeSlotsNextChestIsTold) {
  std::string script =
      "wait 3\naway 8000\nwait 3\npress Collect\nwait 2\npress ChestsButton\nwait 1\npress FreeChest\nwait 1\n"
      "press Watch advert\nuntil 2 Close, without the reward\nwait 6\n";
  // Each chest: a tap throws the lid open, its rewards all come out, and a tap goes on.
  const std::string openOne = "wait 1\ntap 0.5 0.5\nwait 1\npress Open all\nwait 4\ntap 0.5 0.5\n";
  script += openOne + "until 5 Second \n" + openOne + "until 5 Both chests are open. Your free slot already holds\n";
  const PlayOutcome run = PlayFromPrestigedSave("twin", script);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
}

// A menu eases out for a moment after its close: a tap on the wall in that moment digs, as the player sees the wall,
// and does not reach the menu's free chest that was there, whose popup would take the taps after it too.
TEST(AnsweringPlayTest, ATapOnTheWallJustAfterAMenuClosesDigs) {
  const PlayOutcome run = PlayFromPrestigedSave("tap", R"(wait 3
expect /recordDoubleDictionary/LifetimeTouches == 22724
press ChestsButton
wait 1
press Close
wait 0.05
tap 0.5 0.62
wait 0.1
tap 0.5 0.62
wait 0.1
expect /recordDoubleDictionary/LifetimeTouches == 22726
)");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
}

}  // namespace
