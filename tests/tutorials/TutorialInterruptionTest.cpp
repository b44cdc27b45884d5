#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <istream>
#include <map>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>

#include "engine/canvas/CanvasQuery.h"
#include "engine/data/Dates.h"
#include "engine/scene/GameObject.h"
#include "game/SceneController.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/biomes/BiomeController.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "tests/support/PlayProcess.h"
#include "tools/play/PlayOptions.h"
#include "tools/play/Player.h"
#include "tutorials/FTETutorial_1.h"
#include "tutorials/FTETutorial_10.h"
#include "tutorials/FTETutorial_11.h"
#include "tutorials/FTETutorial_12.h"
#include "tutorials/FTETutorial_2.h"
#include "tutorials/FTETutorial_3.h"
#include "tutorials/FTETutorial_4.h"
#include "tutorials/FTETutorial_5.h"
#include "tutorials/FTETutorial_6.h"
#include "tutorials/FTETutorial_7.h"
#include "tutorials/FTETutorial_8.h"
#include "tutorials/FTETutorial_9.h"
#include "tutorials/PickaxeUpgradeTutorial.h"
#include "tutorials/UITutorialManager.h"
#include "ui/UIScreenManager.h"

namespace fs = std::filesystem;

namespace {

constexpr std::array TUTORIAL_CHAIN = {
    "fte1_swing",      "fte2_buy",   "fte11_fire",         "fte5_ability",         "fte10_boss",      "fte6_pickstore",
    "fte7_cheststore", "fte3_skill", "fte8_explorebiomes", "fte12_furancepointer", "fte4_questchest", "fte9_runicgift"};

/// What is done to the player at a step, each once.
enum Interruption { Back, Turn, Quit, Kill, Interruptions };

template <class... Tutorials>
std::string StepOf(GameObject& overlay) {
  std::string step;
  const auto look = [&overlay, &step]<class Tutorial>() {
    if (const Tutorial* tutorial = step.empty() ? overlay.GetComponent<Tutorial>() : nullptr)
      step = fmt::format("{}:{}", Tutorial::TemplateName, static_cast<int>(tutorial->state));
  };
  (look.template operator()<Tutorials>(), ...);
  return step;
}

/// The tutorial on screen and its step, such as "FTETutorial_5:3"; "none" between two tutorials.
std::string CurrentStep() {
  GameObject* overlay = UITutorialManager::IsAlive() ? UITutorialManager::Instance()->CurrentTutorial() : nullptr;
  if (!overlay || overlay->IsDoomed()) return "none";
  return StepOf<FTETutorial_1, FTETutorial_2, FTETutorial_11, FTETutorial_5, FTETutorial_10, FTETutorial_6,
                FTETutorial_7, FTETutorial_3, FTETutorial_8, FTETutorial_12, FTETutorial_4, FTETutorial_9,
                PickaxeUpgradeTutorial>(*overlay);
}

std::string TopScreen() { return UIScreenManager::IsAlive() ? UIScreenManager::Instance()->GetActiveScreenName() : ""; }

bool ChainDoneNow() {
  const std::vector<std::string>& done = SaveData::Instance().tutorialsCompleted;
  return std::ranges::all_of(TUTORIAL_CHAIN,
                             [&done](const char* tutorial) { return std::ranges::find(done, tutorial) != done.end(); });
}

/// The main-chain place furthest on that is unlocked; empty for none.
std::string NewestPlace() {
  const BiomeManagerData* biomes = BiomeManagerData::Instance();
  const BiomeData* newest = nullptr;
  for (const auto& biome : biomes ? biomes->biomeDataCollection : std::vector<ContentRef<BiomeData>>{}) {
    const BiomeData* data = biome.Get();
    if (!data || BiomeController::IsBiomeSpecialNonCannon(*data) || !BiomeController::IsBiomeUnlocked(*data)) continue;
    if (!newest || data->biomeOrder > newest->biomeOrder) newest = data;
  }
  return newest ? newest->id : "";
}

/// A script written as it is read, one line at a time, by `next`; an empty line ends it.
class LineSource : public std::streambuf {
 public:
  explicit LineSource(std::function<std::string()> next) : next(std::move(next)) {}

 protected:
  int_type underflow() override {
    line = next();
    if (line.empty()) return traits_type::eof();
    setg(line.data(), line.data(), line.data() + line.size());
    return traits_type::to_int_type(line.front());
  }

 private:
  std::function<std::string()> next;
  std::string line;
};

/// What the launches so far have told: the steps interrupted, the tutorials found saved, the play.
struct Story {
  std::map<std::string, int> tried;
  std::set<std::string> saved;
  bool sideways = false;
  double played = 0;
  std::string lastStep;
  std::string history;

  bool ChainDone() const {
    return std::ranges::all_of(TUTORIAL_CHAIN, [this](const char* tutorial) { return saved.contains(tutorial); });
  }

  /// Takes in one line of a launch's log.
  void Read(const std::string& line) {
    std::istringstream words(line);
    std::string what;
    words >> what;
    if (what == "tried") {
      std::string step, how;
      double at = 0;
      words >> step >> how >> at;
      ++tried[step];
      history += fmt::format("{:.0f} s: {} at {}\n", played + at, how, step);
    } else if (what == "closed" || what == "travelled") {
      std::string where;
      double at = 0;
      words >> where >> at;
      history += fmt::format("{:.0f} s: {} {}\n", played + at, what, where);
    } else if (what == "sideways") {
      words >> sideways;
    } else if (what == "played") {
      double seconds = 0;
      words >> seconds >> lastStep;
      played += seconds;
    } else if (what == "done") {
      for (std::string id; words >> id;) {
        if (saved.insert(id).second) history += fmt::format("{:.0f} s: {} done\n", played, id);
      }
    }
  }
};

/// Seconds of play a screen with a close button may stay on top unanswered.
constexpr double UNANSWERED = 30;

/// One launch, in a process of its own: bursts of attentive play, a quarter second each, and at each step of the
/// tutorial on screen the interruptions not yet tried there, a second of play apart. It ends at a quit or a kill, or
/// once `budget` seconds are played; what it did goes to `logFile`, line by line, before it happens.
int PlayOneLaunch(const fs::path& data, int seed, double date, const Story& story, double budget,
                  const fs::path& logFile) {
  const pid_t child = fork();
  if (child == 0) {
    std::ofstream answers(data.parent_path() / "answers"), errors(data.parent_path() / "errors");
    std::ofstream log(logFile);
    const std::string size = story.sideways ? "960x540" : "540x960";
    const std::string seedText = std::to_string(seed), dataText = data.string(), dateText = IsoText(date);
    const std::array<const char*, 9> argv{"tunnelmancer-play", "--data-dir", dataText.c_str(), "--seed",
                                          seedText.c_str(),    "--size",     size.c_str(),     "--date",
                                          dateText.c_str()};
    PlayOptions options;
    if (const auto exitCode = ReadPlayFlags(static_cast<int>(argv.size()), argv.data(), options, answers, errors))
      _exit(*exitCode);
    std::map<std::string, int> tried = story.tried;
    bool sideways = story.sideways, loaded = false, backPressed = false;
    double played = 0, sinceInterruption = 1, shownFor = 0, awayFor = 0;
    std::string last, shownScreen;
    const auto done = [] { return fmt::format("done {}\n", fmt::join(SaveData::Instance().tutorialsCompleted, " ")); };
    const auto end = [&](const char* command) {
      log << fmt::format("played {} {}\n", played, last) << std::flush;
      return std::string(command);
    };
    LineSource source([&]() -> std::string {
      log.flush();
      if (!loaded && SceneController::IsMainScene() && SaveSystem::loadSucceeded) {
        log << done();
        loaded = true;
      }
      // The back key over the main view asks whether to leave; the player says no and plays on.
      if (std::exchange(backPressed, false) && TopScreen() == "SimplePopup") return "key back\n";
      // Nor does the automatic player answer an offer that pops up on its own; a person closes it after a while.
      const std::string top = TopScreen();
      if (top != shownScreen) {
        shownScreen = top;
        shownFor = 0;
      } else if (shownFor >= UNANSWERED && CanvasQuery::Locate("Close").control) {
        log << fmt::format("closed {} {}\n", top, played);
        shownFor = 0;
        return "press Close\n";
      }
      // A launch can come back in a place left behind (a quit between an unlock and the journey there), and the
      // automatic player only travels to a place it has just unlocked; a person goes back to the newest.
      if (const std::string newest = NewestPlace(); newest.empty() || newest == SaveData::Instance().activeBiomeID) {
        awayFor = 0;
      } else if (awayFor >= UNANSWERED) {
        if (top == "BiomeScreen" && CanvasQuery::Locate("Travel-" + newest).control) {
          log << fmt::format("travelled {} {}\n", newest, played);
          awayFor = 0;
          return fmt::format("press Travel-{}\n", newest);
        }
        if (top.empty() && CanvasQuery::Locate("MapButton").control) return "press MapButton\n";
      }
      // At a step, the interruptions not yet tried there, a second of play apart, until one ends the launch; the
      // rest wait for the step to be reached again after the relaunch.
      const std::string step = CurrentStep();
      if (step != last) sinceInterruption = 1;
      last = step;
      if (int& kind = tried[step]; loaded && kind < Interruptions && sinceInterruption >= 1) {
        static constexpr std::array NAMES = {"back", "turn", "quit", "kill"};
        // Each step begins the round somewhere else, so that the first visit to a step may as well end the launch.
        const int next = static_cast<int>((std::hash<std::string>{}(step) + kind++) % Interruptions);
        log << fmt::format("tried {} {} {}\n", step, NAMES[next], played);
        sinceInterruption = 0;
        switch (next) {
          case Back:
            backPressed = TopScreen() != "SimplePopup";
            return "key back\n";
          case Turn:
            sideways = !sideways;
            log << fmt::format("sideways {}\n", sideways ? 1 : 0);
            return sideways ? "resize 960x540\n" : "resize 540x960\n";
          case Quit:
            log << done();
            return end("quit\n");
          default:
            return end("kill\n");
        }
      }
      if (played >= budget || ChainDoneNow()) {
        log << done();
        return end("quit\n");
      }
      played += 0.25;
      sinceInterruption += 0.25;
      shownFor += 0.25;
      awayFor += 0.25;
      return "autoplay 0.25\n";
    });
    std::istream script(&source);
    Player player(options, answers, errors);
    const int exitCode = player.Run(script);
    log.flush();
    answers.flush();
    errors.flush();
    _exit(exitCode);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A new player who is interrupted at every step of every tutorial: as the tutorial on screen reaches a step, the back
// key, then on a later visit a turn of the phone, then quitting, then the system killing the game, each relaunch
// starting from what was saved. The chain still runs to its end within a bound, with nothing logged as an error.
// A player left stuck between two interruptions plays on until the bound, since only a step reached ends a launch.
// Hours of game time in many launches take too long under the sanitizers, so `./dev test` runs this in the
// optimised build.
TEST(LongFirstRun, QuittingKillingBackAndTurnsAtAnyStepOfAnyTutorialNeverLeaveThePlayerStuck) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("tunnelmancer-interrupted-{}", getpid());
  fs::remove_all(folder);
  fs::create_directories(folder);
  // The chain takes about three quarters of an hour undisturbed, most of it waiting for the biomes.
  constexpr double BOUND = 3 * 3600;
  constexpr double FIRST_LAUNCH = 1'800'000'000;

  Story story;
  for (int launch = 0; story.played < BOUND && !story.ChainDone(); ++launch) {
    // Each launch comes a minute of game time after the play before it, as a player's clock runs on between two.
    const double date = FIRST_LAUNCH + story.played + 60.0 * launch;
    const int exitCode = PlayOneLaunch(folder / "data", launch + 1, date, story, BOUND - story.played, folder / "log");
    std::ifstream log(folder / "log");
    for (std::string line; std::getline(log, line);) story.Read(line);
    ASSERT_EQ(exitCode, 0) << "launch " << launch << "\n" << story.history << ReadWholeFile(folder / "errors");
  }
  fs::remove_all(folder);
  for (const char* tutorial : TUTORIAL_CHAIN) {
    EXPECT_TRUE(story.saved.contains(tutorial)) << tutorial << " not done within " << BOUND
                                                << " s of play, the last launch ending at " << story.lastStep << "\n"
                                                << story.history;
  }
  std::cout << story.history
            << fmt::format("{} steps interrupted, the chain done after {:.0f} s of play\n", story.tried.size(),
                           story.played);
}

}  // namespace
