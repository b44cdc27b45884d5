#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/PlayProcess.h"

namespace fs = std::filesystem;

namespace {

constexpr std::array TUTORIAL_CHAIN = {
    "fte1_swing",      "fte2_buy",   "fte11_fire",         "fte5_ability",         "fte10_boss",      "fte6_pickstore",
    "fte7_cheststore", "fte3_skill", "fte8_explorebiomes", "fte12_furancepointer", "fte4_questchest", "fte9_runicgift"};

/// The tutorials the last save model printed by `state` in `answers` holds as done.
std::set<std::string> TutorialsDoneIn(const std::string& answers) {
  std::set<std::string> done;
  std::istringstream lines(answers);
  std::string last;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with('{')) last = line;
  }
  if (last.empty()) return done;
  const nlohmann::json save = nlohmann::json::parse(last, nullptr, false);
  if (const auto found = save.find("tutorialsCompleted"); found != save.end() && found->is_array()) {
    for (const nlohmann::json& id : *found) {
      if (id.is_string()) done.insert(id.get<std::string>());
    }
  }
  return done;
}

bool ChainDone(const std::set<std::string>& done) {
  return std::ranges::all_of(TUTORIAL_CHAIN, [&done](const char* tutorial) { return done.contains(tutorial); });
}

// A new player who is forever interrupted: short bursts of attentive play, and between them, in turn, the back key,
// a turn of the phone, quitting, and the system killing the game, each relaunch from what was saved. Whatever step
// each tutorial stood at, the chain still runs to its end within a bound, with nothing logged as an error. Hours of
// game time in many processes take too long under the sanitizers, so `./dev test` runs this in the optimised build.
TEST(LongFirstRun, QuittingKillingBackAndTurnsAtAnyStepOfAnyTutorialNeverLeaveThePlayerStuck) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("tunnelmancer-interrupted-{}", getpid());
  fs::remove_all(folder);
  fs::create_directories(folder);

  // Burst lengths that share no rhythm with the tutorials' own timers, so the interruptions fall at every step.
  constexpr std::array BURSTS = {3, 11, 5, 17, 7, 13, 2};
  // How long each launch plays before it is quit or killed: short ones fall within a step, and the long ones leave
  // room for what a tutorial asks a while of play for (the boss tutorial starts its summon count afresh).
  constexpr std::array LIVES = {20, 120, 40, 150, 10, 90};
  // The chain takes about three quarters of an hour undisturbed, most of it waiting for the biomes.
  constexpr double BOUND = 2 * 3600;

  bool sideways = false;
  double played = 0;
  int burst = 0;
  std::set<std::string> done;
  std::string history;
  for (int launch = 0; played < BOUND && !ChainDone(done); ++launch) {
    // What the relaunch found on disk comes first, then the play up to the next quit or kill; the back key and
    // turns fall in between.
    std::string script = "wait 1\nstate\n";
    played += 1;
    const double end = played + LIVES[launch % LIVES.size()];
    bool back = true;
    while (played < end) {
      const int seconds = BURSTS[burst++ % BURSTS.size()];
      script += fmt::format("autoplay {}\n", seconds);
      played += seconds;
      if (back) {
        script += "key back\n";
      } else {
        sideways = !sideways;
        script += sideways ? "resize 960x540\n" : "resize 540x960\n";
      }
      back = !back;
    }
    script += launch % 2 ? "kill\n" : "state\nquit\n";
    const PlayOutcome run = PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed",
                                              std::to_string(launch + 1), "--size", sideways ? "960x540" : "540x960"},
                                             script, folder / "answers", folder / "errors");
    ASSERT_EQ(run.exitCode, 0) << "launch " << launch << " after " << played << " s of play\n" << script << run.errors;
    for (const std::string& id : TutorialsDoneIn(run.answers)) {
      if (done.insert(id).second) history += fmt::format("{} after {:.0f} s of play\n", id, played);
    }
  }
  fs::remove_all(folder);
  for (const char* tutorial : TUTORIAL_CHAIN) {
    EXPECT_TRUE(done.contains(tutorial)) << tutorial << " not done within " << BOUND << " s of play\n" << history;
  }
  std::cout << history;
}

}  // namespace
