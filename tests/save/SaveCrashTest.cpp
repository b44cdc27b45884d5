#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "engine/data/Files.h"
#include "tests/save/SaveTestFolder.h"

extern char** environ;

namespace {

/// Loads as the game starts, then saves in a loop, telling `report` of every save that completed.
[[noreturn]] void SaveForEver(int report) {
  SaveSystem::Init();
  SaveTestFolder::Load();
  auto picks = static_cast<int64_t>(SaveData::Instance().currentPicks);
  for (;;) {
    SaveData::Instance().currentPicks = static_cast<double>(++picks);
    if (SaveSystem::Save(false) && ::write(report, &picks, sizeof picks) != sizeof picks) ::_exit(2);
  }
}

TEST(SaveCrash, KillingASavingProcessAlwaysLeavesTheLastCompletedSave) {
  SaveTestFolder test;
  std::mt19937 random(std::random_device{}());
  int64_t lastCompleted = 0;
  for (int round = 0; round < 25; ++round) {
    SaveSystem::WaitForPurges();
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipe[0]);
      SaveForEver(pipe[1]);
    }
    ::close(pipe[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(2'000, 60'000)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself";
    for (int64_t picks = 0; ::read(pipe[0], &picks, sizeof picks) == sizeof picks;) lastCompleted = picks;
    ::close(pipe[0]);

    QuorvelSaveData::ResetSaveDataInstance();
    SaveSystem::Init();
    SaveTestFolder::Load();
    ASSERT_TRUE(SaveSystem::loadSucceeded) << "round " << round;
    if (lastCompleted > 0) ASSERT_FALSE(SaveSystem::IsFreshLaunch) << "round " << round;
    ASSERT_GE(SaveData::Instance().currentPicks, static_cast<double>(lastCompleted)) << "round " << round;
    ASSERT_FALSE(std::filesystem::exists(test.folder / ".corrupt")) << "round " << round;
  }
  EXPECT_GT(lastCompleted, 0);
}

namespace fs = std::filesystem;

/// Plays the first seconds, shows the save as it was loaded, then saves all through an hour of play: routinely, on
/// the way to the background and at the end.
constexpr const char* LONG_PLAY = "wait 1\nstate\nwait 100\naway 20\nwait 3000\nquit\n";
/// Longer than any run of that script in game time, so that each start comes after the last one's saves.
constexpr int64_t BETWEEN_STARTS = 4000;

/// The shipped game, started as a player would start the scripted player, on `data` at the virtual time `launch`,
/// with its answers going to `answers`.
pid_t StartGame(const fs::path& data, const fs::path& script, const fs::path& answers, int64_t launch) {
  const std::string program = (Paths::ExecutableDirectory() / "tunnelmancer-play").string();
  const std::time_t when = launch;
  std::tm utc{};
  ::gmtime_r(&when, &utc);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%SZ", &utc);
  std::vector<std::string> arguments{program, "--data-dir", data.string(), "--date", date, script.string()};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, answers.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  return failed ? -1 : pid;
}

/// The `lastSaveTime` of the save the game would load: the newest whole save file.
std::optional<int64_t> NewestSaveTime(const fs::path& data) {
  std::optional<fs::path> newest;
  for (const fs::path& file : SaveFiles().List(data, "quorvel", ".json")) {
    if (!newest || LastWriteTime(file) > LastWriteTime(*newest) ||
        (LastWriteTime(file) == LastWriteTime(*newest) && file.filename() > newest->filename())) {
      newest = file;
    }
  }
  if (!newest) return std::nullopt;
  return nlohmann::json::parse(ReadFile(*newest)).value("lastSaveTime", int64_t{0});
}

/// The `lastSaveTime` of the save as it was loaded, when the game got as far as showing it.
std::optional<int64_t> LoadedSaveTime(const fs::path& answers) {
  std::ifstream text(answers);
  std::string line;
  if (!std::getline(text, line)) return std::nullopt;
  const auto state = nlohmann::json::parse(line, nullptr, false);
  if (state.is_discarded()) return std::nullopt;
  return state.value("lastSaveTime", int64_t{0});
}

// Killed at any moment (while it starts, loads, saves, purges or writes its other files) the game starts again on
// the last save it completed or a newer one, sets nothing aside, and leaves no file behind that it did not mean to
// keep. A few rounds run here; many hundreds by hand with --gtest_repeat.
TEST(SaveCrash, KillingTheGameFromOutsideAtRandomMomentsLosesNoSaveAndLeavesNoStrayFile) {
  const fs::path folder = fs::temp_directory_path() / ("tunnelmancer-kills-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path data = folder / "data", script = folder / "script", answers = folder / "answers";
  const auto play = [&](const char* lines, int64_t launch) {
    std::ofstream(script, std::ios::trunc) << lines;
    return StartGame(data, script, answers, launch);
  };
  int64_t launch = 1'800'000'000;
  // A first run that ends by itself, so that every round has a save to lose.
  ::waitpid(play("wait 70\nquit\n", launch), nullptr, 0);
  ASSERT_TRUE(NewestSaveTime(data));

  std::mt19937 random(std::random_device{}());
  for (int round = 0; round < 8; ++round) {
    launch += BETWEEN_STARTS;
    const std::optional<int64_t> kept = NewestSaveTime(data);
    const pid_t game = play(LONG_PLAY, launch);
    ASSERT_GT(game, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution(20, 2'000)(random)));
    ::kill(game, SIGKILL);
    ::waitpid(game, nullptr, 0);
    // A round killed before it showed the save is checked by the next one.
    if (const auto loaded = LoadedSaveTime(answers)) {
      EXPECT_GE(*loaded, *kept) << "round " << round << " started on an older save than the last one completed";
    }
    ASSERT_FALSE(fs::exists(data / ".corrupt")) << "round " << round;
  }

  // A last start, left to its end, tidies up what the last kill left.
  const std::optional<int64_t> kept = NewestSaveTime(data);
  int status = 0;
  ::waitpid(play("wait 1\nstate\nquit\n", launch + BETWEEN_STARTS), &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_GE(LoadedSaveTime(answers).value_or(0), *kept);
  EXPECT_FALSE(fs::exists(data / ".corrupt"));
  const std::vector<std::string> meant = {"backend.sqlite",    "backend.sqlite-shm", "backend.sqlite-wal",
                                          "device-id",         "game-service.json",  "preferences.json",
                                          "analytics.jsonl",   "tunnelmancer.log",   "tunnelmancer.log.previous",
                                          "notifications.json"};
  for (const auto& entry : fs::directory_iterator(data)) {
    const std::string name = entry.path().filename().string();
    const bool save = name.starts_with("quorvel") && name.ends_with(".json");
    EXPECT_TRUE(save || std::ranges::find(meant, name) != meant.end()) << "a stray " << name;
  }
  // A purge starts once ten saves lie in the folder; one killed before it finished leaves ten, and the last start's
  // closing save, which never purges, adds one.
  EXPECT_LE(SaveFiles().List(data, "quorvel", ".json").size(), MobileSaveSystem::SAVE_PURGE_THRESHOLD + 1);
  fs::remove_all(folder);
}

}  // namespace
