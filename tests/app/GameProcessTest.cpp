#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <span>
#include <sstream>
#include <thread>

#include "engine/core/Paths.h"
#include "platform/DeepLinkController.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

/// Generous, because the game may be built with sanitizers and share the machine.
constexpr auto PATIENCE = std::chrono::seconds(30);

std::string ReadFile(const fs::path& file) {
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

/// The real game, started in a process of its own without a display, and with a sound device that plays nowhere.
class GameProcess {
 public:
  GameProcess(const fs::path& folder, std::vector<std::string> arguments, std::string videoDriver = "offscreen",
              std::string_view binary = "tunnelmancer", std::vector<std::string> audio = {"SDL_AUDIODRIVER=dummy"})
      : output(folder / ("out-" + std::to_string(counter++))) {
    const fs::path program = Paths::ExecutableDirectory() / binary;
    arguments.insert(arguments.begin(), program.string());
    // The graphics driver's library leaves allocations behind when it is unloaded at exit, out of reach of any
    // suppression; the leak checker watches the game's own code in the other tests.
    std::vector<std::string> environment{"SDL_VIDEODRIVER=" + videoDriver, "ASAN_OPTIONS=detect_leaks=0"};
    environment.insert(environment.end(), audio.begin(), audio.end());
    for (char** variable = environ; *variable; ++variable) {
      if (!std::string_view(*variable).starts_with("SDL_") && !std::string_view(*variable).starts_with("ASAN_")) {
        environment.emplace_back(*variable);
      }
    }

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, (output.string() + ".stdout").c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&files, 2, (output.string() + ".stderr").c_str(), O_WRONLY | O_CREAT, 0600);
    const auto argv = Pointers(arguments);
    const auto envp = Pointers(environment);
    const int failed = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (failed) throw std::runtime_error("cannot start " + program.string());
  }

  ~GameProcess() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }

  /// The exit code, or -1 when it did not end in time or was killed.
  int Wait() {
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }

  /// False when it did not appear in time.
  bool WaitForLog(const fs::path& dataDirectory, std::string_view line) const {
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    while (std::chrono::steady_clock::now() < deadline) {
      if (ReadFile(dataDirectory / "tunnelmancer.log").find(line) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  void Signal(int signal) const { kill(pid, signal); }
  std::string Stdout() const { return ReadFile(output.string() + ".stdout"); }
  std::string Stderr() const { return ReadFile(output.string() + ".stderr"); }

 private:
  static std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
  }

  static inline int counter = 0;
  fs::path output;
  pid_t pid = -1;
};

class GameProcessTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("tunnelmancer-test-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path Data() const { return folder / "data"; }

  fs::path folder;
};

bool IsOneLine(const std::string& text) { return !text.empty() && text.find('\n') == text.size() - 1; }

TEST_F(GameProcessTest, DrawsAFrameAndQuitsWhenSignalled) {
  for (const int signal : {SIGTERM, SIGINT}) {
    const fs::path data = Data() / strsignal(signal);
    GameProcess game(folder, {"--data-dir", data.string()});
    ASSERT_TRUE(game.WaitForLog(data, "first frame drawn")) << game.Stderr();
    game.Signal(signal);
    EXPECT_EQ(game.Wait(), 0) << strsignal(signal) << ": " << game.Stderr();
    EXPECT_TRUE(game.WaitForLog(data, "info: quit"));
    EXPECT_EQ(fs::status(data).permissions(), fs::perms::owner_all);
  }
}

// The whole game from a fresh start and from a save of hours of play, through the scripted player, which fails on any
// error the game logs.
TEST_F(GameProcessTest, ASeededMonkeyPlaysAFreshAndALateGameWithoutAnError) {
  std::ofstream(folder / "script") << "wait 3\nmonkey 20\nquit\n";
  for (const bool late : {false, true}) {
    const fs::path data = Data() / (late ? "late" : "fresh");
    fs::create_directories(data);
    // The late save was written two minutes before this date.
    if (late) fs::copy_file(LATE_SAVE, data / "quorvel-late.json");
    GameProcess play(folder,
                     {"--data-dir", data.string(), "--seed", "3", "--offline", "--date", "2027-01-15T08:00:00Z",
                      (folder / "script").string()},
                     "offscreen", "tunnelmancer-play");
    EXPECT_EQ(play.Wait(), 0) << (late ? "late: " : "fresh: ") << play.Stderr();
  }
}

TEST_F(GameProcessTest, ASecondCopyOnTheSameDataFolderIsTurnedAway) {
  GameProcess first(folder, {"--data-dir", Data().string()});
  ASSERT_TRUE(first.WaitForLog(Data(), "first frame drawn")) << first.Stderr();

  GameProcess second(folder, {"--data-dir", Data().string()});
  EXPECT_NE(second.Wait(), 0);
  EXPECT_EQ(second.Stderr(), "tunnelmancer: another copy is already running on " + Data().string() + "\n");

  first.Signal(SIGTERM);
  EXPECT_EQ(first.Wait(), 0);
  EXPECT_EQ(ReadFile(Data() / "tunnelmancer.log").find("another copy"), std::string::npos)
      << "the second copy must leave the first one's log alone";
}

TEST_F(GameProcessTest, ALinkOpenedWhileACopyRunsGoesToThatCopy) {
  // A player who has told the game their age, so that it goes on to the mine, where links are taken.
  fs::create_directories(Data());
  std::ofstream(Data() / "preferences.json")
      << R"({"ints":{"AgeGateDeclaredAge_V1":30},"floats":{},"strings":{"AgeGateCapturedUtc_V1":")" << time(nullptr)
      << R"("}})";
  GameProcess first(folder, {"--data-dir", Data().string(), "--offline"});
  ASSERT_TRUE(first.WaitForLog(Data(), "first frame drawn")) << first.Stderr();

  const std::string link = DeepLinkController::Scheme + "fusewright?" +
                           DeepLinkController::DeeplinkKeyFor(static_cast<double>(time(nullptr)));
  GameProcess second(folder, {"--data-dir", Data().string(), link});
  EXPECT_EQ(second.Wait(), 0) << second.Stderr();
  EXPECT_NE(second.Stdout().find("handed the link to the copy already running"), std::string::npos);
  EXPECT_TRUE(first.WaitForLog(Data(), "the Fusewright link unlocked its pickaxe"));

  first.Signal(SIGTERM);
  EXPECT_EQ(first.Wait(), 0);
}

// A kill in the middle of a write leaves its temporary file; the next start deletes the game's own, wherever they lie,
// and leaves the saves' to the save loader and a stranger's beside a backend's file kept elsewhere.
TEST_F(GameProcessTest, AStartDeletesTheWritesThatAKillCutShort) {
  const fs::path elsewhere = folder / "elsewhere";
  fs::create_directories(Data() / "links");
  fs::create_directories(elsewhere);
  const fs::path gone[] = {Data() / "preferences.json.new", Data() / "notifications.json.new",
                           Data() / "links" / "0123abcd.link.new", elsewhere / "backend.sqlite.new",
                           elsewhere / "game-service.json.new"};
  const fs::path kept[] = {elsewhere / "someone-else.json.new"};
  for (const auto& files : {std::span<const fs::path>(gone), std::span<const fs::path>(kept)}) {
    for (const fs::path& file : files) std::ofstream(file) << "cut short";
  }
  GameProcess game(folder,
                   {"--data-dir", Data().string(), "--backend", (elsewhere / "backend.sqlite").string(), "--offline"});
  ASSERT_TRUE(game.WaitForLog(Data(), "first frame drawn")) << game.Stderr();
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(), 0) << game.Stderr();
  for (const fs::path& file : gone) EXPECT_FALSE(fs::exists(file)) << file;
  for (const fs::path& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
}

TEST_F(GameProcessTest, FlagsThatDoNotLetItStartSayWhyInOneLine) {
  std::ofstream(folder / "file") << "in the way";
  fs::create_directories(folder / "shared");
  ::setenv("XDG_DATA_HOME", (folder / "usual").c_str(), 1);
  struct Case {
    std::vector<std::string> arguments;
    std::string videoDriver;
    int exitCode;
    std::string says;
  };
  const Case cases[] = {
      {{"--bogus"}, "offscreen", 2, "--bogus"},
      {{"--size", "540"}, "offscreen", 2, "WxH"},
      {{"--size", "0x960"}, "offscreen", 2, "WxH"},
      {{"--size", "99999x99999"}, "offscreen", 2, "each side from 1 to 16384"},
      {{"--data-dir", (folder / "file/data").string()}, "offscreen", 1, "cannot write to"},
      {{"--data-dir", (folder / "file").string()}, "offscreen", 1, "it is not a folder"},
      {{"--data-dir", ""}, "offscreen", 2, "--data-dir"},
      {{"--backend", ""}, "offscreen", 2, "--backend"},
      {{"--data-dir", Data().string(), "--backend", (folder / "shared").string()}, "offscreen", 1, "it is not a file"},
      {{"--data-dir", Data().string()}, "no-such-driver", 1, "no display"},
  };
  for (const Case& c : cases) {
    GameProcess game(folder, c.arguments, c.videoDriver);
    EXPECT_EQ(game.Wait(), c.exitCode) << c.arguments[0];
    EXPECT_TRUE(IsOneLine(game.Stderr())) << game.Stderr();
    EXPECT_NE(game.Stderr().find(c.says), std::string::npos) << game.Stderr();
  }
  // An empty folder name played on the usual data folder, and a folder named as the backend's file had the game
  // service's file written beside it.
  EXPECT_FALSE(fs::exists(folder / "usual"));
  EXPECT_FALSE(fs::exists(folder / "game-service.json"));
}

TEST_F(GameProcessTest, TellsItsVersionAndFlags) {
  GameProcess version(folder, {"--version"});
  EXPECT_EQ(version.Wait(), 0);
  EXPECT_EQ(version.Stdout(), "tunnelmancer " TUNNELMANCER_VERSION "\n");

  GameProcess help(folder, {"--help"});
  EXPECT_EQ(help.Wait(), 0);
  for (const char* flag : {"--data-dir", "--size", "--offline", "--version"}) {
    EXPECT_NE(help.Stdout().find(flag), std::string::npos) << flag;
  }
}

}  // namespace

// The window's game plays through the sound card: a card that writes what it is given to a file hears the plains'
// music and ambience once the wall is up (the age was declared on an earlier start).
TEST_F(GameProcessTest, TheWindowsGamePlaysItsSoundThroughTheSoundCard) {
  fs::create_directories(Data());
  std::ofstream(Data() / "preferences.json")
      << R"({"ints":{"AgeGateDeclaredAge_V1":30},"strings":{"AgeGateCapturedUtc_V1":"1798655035"}})";
  const fs::path heard = folder / "heard.raw";
  GameProcess game(folder, {"--data-dir", Data().string(), "--offline"}, "offscreen", "tunnelmancer",
                   {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + heard.string()});
  ASSERT_TRUE(game.WaitForLog(Data(), "first frame drawn")) << game.Stderr();
  std::this_thread::sleep_for(std::chrono::seconds(4));
  game.Signal(SIGTERM);
  EXPECT_EQ(game.Wait(), 0) << game.Stderr();
  EXPECT_EQ(ReadFile(Data() / "tunnelmancer.log").find("plays silently"), std::string::npos);
  const std::string samples = ReadFile(heard);
  EXPECT_GT(samples.size(), 0u);
  EXPECT_TRUE(std::ranges::any_of(samples, [](char byte) { return byte != 0; })) << "the card was given only silence";
}
