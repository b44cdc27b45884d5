/*
 * Runs play scripts against a small scene and checks the exit code, answers and errors each run
 * leaves. Each run is forked into a child process, where Watcher records in the global tally what
 * the engine tells it, and TallyJson turns that tally into the state which `expect` and `state`
 * read. The child writes to files, which the parent reads once the child has ended. Changes a
 * child makes to the globals never reach the parent, so what a run needs is set before the fork or
 * passed to Play. The last tests check command line flags without a run.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/data/Terms.h"
#include "engine/gfx/Graphics.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "tools/play/Player.h"

namespace fs = std::filesystem;

namespace {

/// What the test scene saw of the run, as the game would see it.
struct Tally {
  // Counts the calls of Watcher::Update, which start one frame into the run: `wait 1` is 60 frames
  // but leaves 59 here.
  long frames = 0;
  int presses = 0;
  Vec2 lastPress;
  int pauses = 0;
  double pausedAt = 0;
  double away = 0;
  double longestFrame = 0;
  // The sum of one random draw per frame, so runs with different random sequences end in different
  // states even if their inputs agree.
  double rolls = 0;
  Vec2i size;
  /// Every input in order, so that two runs can be compared.
  std::string inputs;
} tally;

/// Where the quit hook writes, so that a test can tell whether it ran.
std::ostream* quitNotes = nullptr;

/// Where the scene takes a picture of itself when "c" is pressed, as the game does for a share; empty for never.
fs::path capturedPicture;

// What Watcher does wrong on purpose: throw at frames 30 and 90, or ask for an absent term at
// frame 30. PlayHere sets it in the child, so it stays None in the parent.
enum class Fault { None, Throws, MissingTerm };
Fault fault = Fault::None;

// The member names here are the paths the scripts use, as in `expect /away`. Doubled braces are
// fmt's way to print one. `inputs` goes in unescaped, so its codes must hold no quotes or
// backslashes.
std::string TallyJson() {
  return fmt::format(R"({{"frames":{},"presses":{},"x":{},"y":{},"pauses":{},"away":{},"longestFrame":{},"rolls":{},)"
                     R"("width":{},"height":{},"inputs":"{}"}})",
                     tally.frames, tally.presses, tally.lastPress.x, tally.lastPress.y, tally.pauses, tally.away,
                     tally.longestFrame, tally.rolls, tally.size.x, tally.size.y, tally.inputs);
}

class Watcher : public Component {
 protected:
  void Update() override {
    ++tally.frames;
    tally.longestFrame = std::max(tally.longestFrame, Time::UnscaledDeltaTime());
    tally.rolls += Chance::Value();
    tally.size = Input::ScreenSize();
    if (Input::WasPointerPressed()) {
      ++tally.presses;
      tally.lastPress = Input::PointerPosition();
      tally.inputs += fmt::format("P{},{} ", tally.lastPress.x, tally.lastPress.y);
    }
    if (Input::WasPointerReleased()) tally.inputs += "R ";
    if (Input::WasKeyPressed("back")) tally.inputs += "B ";
    if (Input::WasShaken()) tally.inputs += "S ";
    if (Input::WasKeyPressed("c") && !capturedPicture.empty()) Graphics::Capture(capturedPicture);
    // Two throws, 60 frames apart, let a script choose how many errors it meets: `wait 1` ends at
    // frame 59 and sees one, `wait 2` ends at frame 119 and sees both.
    if ((tally.frames == 30 || tally.frames == 90) && fault == Fault::Throws)
      throw std::runtime_error("the wall cracked");
    if (tally.frames == 30 && fault == Fault::MissingTerm) Terms::Get("UI_POPUP/Nowhere");
  }

  void OnApplicationPause(bool paused) override {
    if (paused) {
      ++tally.pauses;
      tally.pausedAt = Clock::RealTime();
      tally.inputs += "A ";
    } else {
      // Relies on the matching pause having set pausedAt. Separate trips add up in `away`.
      tally.away += Clock::RealTime() - tally.pausedAt;
    }
  }

  // Needs quitNotes to be set, which PlayHere does before the run starts.
  void OnApplicationQuit() override { *quitNotes << "quit hooks ran after " << tally.frames << " frames\n"; }
};

struct Outcome {
  int exitCode = -1;
  std::string answers;
  std::string errors;
};

// A file that is missing or empty reads as an empty string, not as an error. The temporary stream
// lives until the end of the statement, long enough for the copy.
std::string ReadFile(const fs::path& file) {
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

class PlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folders; the
    // removal below clears what an earlier process with the same id left.
    folder = fs::temp_directory_path() / fmt::format("tunnelmancer-play-test-{}", getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  /// Plays `script` over the test scene in a child process, so that every run starts from a fresh world as the
  /// program does, and collects what it wrote and how it ended.
  Outcome Play(const std::string& script, std::vector<std::string> flags = {}, Fault withFault = Fault::None) {
    // Reads `runs` before the next line raises it, so the answers and data of one run share a
    // number. A data folder per run keeps saved state from carrying over. The errors file is
    // shared, and each run overwrites it.
    const fs::path answersFile = folder / fmt::format("answers-{}", runs), errorsFile = folder / "errors";
    const fs::path data = folder / fmt::format("data-{}", runs++);
    const pid_t child = fork();
    if (child == 0) {
      std::ofstream answers(answersFile), errors(errorsFile);
      // _exit leaves at once, so the child neither goes on with the remaining tests nor reaches
      // TearDown, which would delete the folder before the parent has read it.
      _exit(PlayHere(script, data, flags, withFault, answers, errors));
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit code and gives -1, which no test expects, so a crash
    // fails the test.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(answersFile), ReadFile(errorsFile)};
  }

  fs::path folder;
  int runs = 0;

 private:
  static int PlayHere(const std::string& script, const fs::path& data, std::vector<std::string> flags, Fault withFault,
                      std::ostream& answers, std::ostream& errors) {
    fault = withFault;
    quitNotes = &answers;
    World::Get().RegisterScene("__Scenes/LoadingScene",
                               [](Scene&) { GameObject::Create("Watcher").AddComponent<Watcher>(); });
    // Done before argv is filled, because argv points into these strings and a later insert could
    // move them.
    flags.insert(flags.begin(), {"tunnelmancer-play", "--data-dir", data.string()});
    std::vector<const char*> argv;
    for (const std::string& flag : flags) argv.push_back(flag.c_str());
    PlayOptions options;
    // A returned value means the program should stop with that exit code; nullopt means the
    // options are ready for a run.
    if (const auto exitCode = ReadPlayFlags(static_cast<int>(argv.size()), argv.data(), options, answers, errors)) {
      return *exitCode;
    }
    Player player(options, answers, errors);
    player.SetStateSource(TallyJson);
    std::istringstream lines(script);
    const int exitCode = player.Run(lines);
    // The child leaves through _exit, which runs no destructors, so text still buffered in the
    // file streams would be lost without these flushes.
    answers.flush();
    errors.flush();
    return exitCode;
  }
};

// In the 540x960 window the tap lands at 0.25 * 540 = 135 and 0.5 * 960 = 480. It takes two
// frames, 59 to 61, and half a second adds 30 to make 91. The frame limit lies just above 1/60 s,
// so the 90 seconds away must not show up as one long frame. `wait 10` is never played, as the
// quit note still says 91.
TEST_F(PlayerTest, WaitsTapsAndTimeAwayReachTheGameAsAPlayerWould) {
  const Outcome run = Play(R"(# the scene opens at the end of the first frame, so its frames start one later
wait 1
expect /frames == 59
tap 0.25 0.5
expect /presses == 1
expect /x == 135
expect /y == 480
away 90
expect /frames == 61   # none while away
expect /away >= 89.999
expect /away <= 90.001
wait 0.5
expect /frames == 91
expect /longestFrame < 0.0167
quit
wait 10
)");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.answers, "quit hooks ran after 91 frames\n");
}

TEST_F(PlayerTest, TheSameSeedAndScriptEndInTheSameState) {
  const std::string script = "monkey 30\nexpect /width == 540\nstate\n";
  const Outcome first = Play(script, {"--seed", "7"});
  const Outcome second = Play(script, {"--seed", "7"});
  const Outcome other = Play(script, {"--seed", "8"});
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  EXPECT_EQ(first.answers, second.answers);
  EXPECT_NE(first.answers, other.answers);
  // The codes Watcher writes for presses, releases, the back key and trips away must all occur, or
  // two idle runs could pass as equal. Shakes are not demanded.
  for (const char* input : {"P", "R ", "B ", "A "}) EXPECT_NE(first.answers.find(input), std::string::npos) << input;
}

TEST_F(PlayerTest, AFailingCommandEndsTheRunAndNamesItsLine) {
  struct Case {
    std::string script;
    std::string says;
  };
  const Case cases[] = {
      {"wait 1\nfly away", "line 2: fly away: no command \"fly\""},
      {"tap 1.5 0.5", "line 1: tap 1.5 0.5: X and Y are fractions of the window"},
      {"wait soon", "line 1: wait soon: expected seconds, not \"soon\""},
      {"away -1", "seconds cannot be negative"},
      {"resize 540", "expected WxH"},
      {"# nothing yet\n\nexpect /frames > 5", "line 3: expect /frames > 5: /frames is 0, not > 5"},
      {"until 0.5 Treasure", "line 1: until 0.5 Treasure: no visible text contains \"Treasure\" after 0.5 s"},
      {"key bogus", "no key \"bogus\""},
      {"key Return", "no key \"Return\""},
      {"key escape", "no key \"escape\""},
      {"wait 1e9", "at most 86400 seconds (a day of game time) in one command"},
      {"monkey 86401", "at most 86400 seconds"},
      {"away 1e300", "at most 315360000 seconds (ten years) in one command"},
      {"resize 99999x99999", "each side from 1 to 16384"},
  };
  for (const Case& c : cases) {
    const Outcome run = Play(c.script);
    EXPECT_EQ(run.exitCode, 1) << c.script;
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    EXPECT_EQ(run.answers, "") << "a failed run does not quit properly";
  }
}

TEST_F(PlayerTest, AnErrorInTheGameFailsTheRunAtTheLineThatRanIntoIt) {
  struct Case {
    Fault fault;
    std::string says, because;
  };
  const Case cases[] = {
      {Fault::Throws, "line 2: wait 1: the game logged an error: ", "Watcher (Update): the wall cracked"},
      {Fault::MissingTerm, "line 2: wait 1: ", "the term \"UI_POPUP/Nowhere\" is missing"},
  };
  for (const Case& c : cases) {
    const Outcome run = Play("wait 0.25\nwait 1\nwait 1\n", {}, c.fault);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(c.because), std::string::npos) << run.errors;
  }
}

TEST_F(PlayerTest, TheLongestTripAwayEndsAndIsSpentWhole) {
  // Uses the largest time `away` accepts, and a key whose name contains a space. One second of
  // slack is allowed on the sum.
  const Outcome run =
      Play("wait 0.5\nkey keypad enter\naway 315360000\nexpect /away >= 315359999\nexpect /pauses == 1\n");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
}

TEST_F(PlayerTest, AnExpectedErrorLetsTheRunGoOnPastThatOneError) {
  struct Case {
    std::string script;
    int exitCode;
    std::string says;
  };
  // Each `expect-error` covers one error whose text contains its words. Two of them cover frames
  // 30 and 90 in `wait 2`; with just one, the second error fails the run. One left unused also
  // fails it, at the end of the script or at `kill`: 0.25 seconds stops short of frame 30.
  const Case cases[] = {
      {"expect-error the wall cracked\nwait 1\n", 0, ""},
      {"expect-error the wall\nexpect-error cracked\nwait 2\n", 0, ""},
      {"expect-error the wall cracked\nwait 2\n", 1, "line 2: wait 2: the game logged an error: "},
      {"expect-error the floor gave way\nwait 1\n", 1, "line 2: wait 1: the game logged an error: "},
      {"expect-error the wall cracked\nwait 0.25\n", 1,
       "the game never logged the expected error \"the wall cracked\""},
      {"expect-error the wall cracked\nwait 0.25\nkill\n", 1, "line 3: kill: the game never logged the expected"},
  };
  for (const Case& c : cases) {
    const Outcome run = Play(c.script, {}, Fault::Throws);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.script << run.errors;
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << c.script << run.errors;
  }
}

TEST_F(PlayerTest, QuitRunsTheQuitHooksAndKillDoesNot) {
  // 0.1 seconds is 6 frames, of which Watcher sees 5. The second case shows that reaching the end
  // of the script quits just as `quit` does.
  const std::pair<std::string, std::string> cases[] = {
      {"wait 0.1\nquit\nwait 1", "quit hooks ran after 5 frames\n"},
      {"wait 0.1", "quit hooks ran after 5 frames\n"},
      {"wait 0.1\nkill\nwait 1", ""},
  };
  for (const auto& [script, answers] : cases) {
    const Outcome run = Play(script);
    EXPECT_EQ(run.exitCode, 0) << script;
    EXPECT_EQ(run.answers, answers) << script;
  }
}

/// A PNG gives its width and height, four bytes each, big-endian, from its 16th byte.
Vec2i SizeOfPng(const fs::path& png) {
  const std::string bytes = ReadFile(png);
  // Height ends at byte 24. A shorter or missing file gives 0 by 0, which matches no expected
  // size, so the caller's check fails without reading past the end.
  if (bytes.size() < 24) return Vec2i(0);
  const auto word = [&](size_t at) {
    uint32_t value = 0;
    // The cast matters where char is signed: 0xC0 would otherwise widen to a negative number and
    // set the higher bits. Bytes 00 00 03 C0 give 3 * 256 + 192 = 960.
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return static_cast<int>(value);
  };
  return Vec2i(word(16), word(20));
}

TEST_F(PlayerTest, AShotIsAPictureOfTheWholeWindowFromTheFirstLineOn) {
  const fs::path first = folder / "first.png", turned = folder / "turned.png";
  const Outcome outcome = Play(fmt::format("shot {}\nresize 960x540\nshot {}\n", first.string(), turned.string()));
  // Must come before the exit code check, so that a run which reports it cannot draw skips the
  // test instead of failing it.
  if (outcome.errors.find("cannot draw") != std::string::npos) GTEST_SKIP() << outcome.errors;
  ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
  EXPECT_EQ(SizeOfPng(first), Vec2i(540, 960));
  EXPECT_EQ(SizeOfPng(turned), Vec2i(960, 540));
}

// A run draws only for its shots, yet a picture the game takes of itself (to share it) is drawn then, as a shot is.
TEST_F(PlayerTest, APictureTheGameTakesOfItselfIsDrawnThenAsAShotIs) {
  // Set before Play forks, so the child inherits it. It is cleared right after the run, ahead of
  // the skip and the assertion, which can both leave the test early and would pass the path on to
  // later tests.
  capturedPicture = folder / "taken.png";
  const Outcome outcome = Play("wait 0.1\nkey c\nwait 0.1\n", {"--size", "960x540"});
  capturedPicture.clear();
  if (outcome.errors.find("cannot draw") != std::string::npos) GTEST_SKIP() << outcome.errors;
  ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
  EXPECT_EQ(SizeOfPng(folder / "taken.png"), Vec2i(960, 540));
}

TEST(PlayFlags, ReadsTheCommandLine) {
  const char* const argv[] = {
      "tunnelmancer-play",   "--data-dir", "d",     "--size", "960x540", "--seed", "42", "--date",
      "2030-01-01T00:00:00", "--offline",  "--age", "12"};
  PlayOptions options;
  std::ostringstream answers, errors;
  ASSERT_EQ(ReadPlayFlags(std::size(argv), argv, options, answers, errors), std::nullopt) << errors.str();
  EXPECT_EQ(options.size, Vec2i(960, 540));
  EXPECT_EQ(options.seed, 42u);
  // From 1970 to 2030 there are 60 * 365 + 15 leap days = 21915 days, times 86400 seconds.
  EXPECT_EQ(options.date, 1'893'456'000.0) << "a date without a zone is UTC";
  EXPECT_TRUE(options.offline);
  EXPECT_EQ(options.age, 12);

  // The upper limits themselves are accepted: 16384 a side, where the next test has 16385 refused,
  // and 2^64 - 1 as the seed, which would not survive a detour through a double.
  const char* const largest[] = {"tunnelmancer-play",   "--data-dir", "d", "--size", "16384x16384", "--seed",
                                 "18446744073709551615"};
  ASSERT_EQ(ReadPlayFlags(std::size(largest), largest, options, answers, errors), std::nullopt) << errors.str();
  EXPECT_EQ(options.size, Vec2i(16384, 16384));
  EXPECT_EQ(options.seed, 18'446'744'073'709'551'615u);
}

TEST(PlayFlags, BadUsageExitsWithTwoAndSaysWhyInOneLine) {
  // Exit code 2 sets bad usage apart from a failed run, which gives 1. The first case fails for
  // want of `--data-dir`; the others supply it, so that their own mistake is what gets reported.
  const std::vector<std::vector<const char*>> cases = {
      {"tunnelmancer-play"},
      {"tunnelmancer-play", "--data-dir", "d", "--size", "0x960"},
      {"tunnelmancer-play", "--data-dir", "d", "--date", "soon"},
      {"tunnelmancer-play", "--data-dir", "d", "--seed", "-3"},
      {"tunnelmancer-play", "--data-dir", "d", "--seed", "99999999999999999999999"},
      {"tunnelmancer-play", "--data-dir", "d", "--size", "99999x99999"},
      {"tunnelmancer-play", "--data-dir", "d", "--size", "16385x960"},
      {"tunnelmancer-play", "--data-dir", "d", "/no/such/script"},
      {"tunnelmancer-play", "--data-dir", "d", "--bogus"},
  };
  for (const auto& argv : cases) {
    PlayOptions options;
    // Fresh streams for each case, so the count of line ends below covers one message only.
    std::ostringstream answers, errors;
    EXPECT_EQ(ReadPlayFlags(static_cast<int>(argv.size()), argv.data(), options, answers, errors), 2) << argv.back();
    const std::string said = errors.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_LT(said.size(), 160u) << "a reason short enough to read: " << said;
    EXPECT_EQ(answers.str(), "");
  }
}

}  // namespace
