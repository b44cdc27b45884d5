#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "app/Game.h"
#include "bench/Figures.h"
#include "bench/InChild.h"
#include "economy/returns/ui/UIReturnRewardScreen.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "engine/data/Files.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/OffscreenContext.h"
#include "engine/host/Application.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "game/PPSItemSaveData.h"
#include "game/RecordsController.h"
#include "game/SceneController.h"
#include "platform/AgeGate.h"
#include "save/SaveData.h"
#include "save/SaveReading.h"
#include "services/phone/LocalNotifications.h"
#include "tools/play/AutoPlayer.h"
#include "tutorials/TutorialController.h"
#include "tutorials/TutorialEntity.h"
#include "ui/UIScreenManager.h"

extern char** environ;

// What a player feels of the whole game: launching, playing, tapping, coming back, idling and memory. Each is measured
// from four starts (a new player's first launch; some five hours of attentive play with no prestige; a game just past
// its fifth prestige; and weeks of visits played on from there past an ascension, with every feature in use), in a
// process of its own, since the game's statics outlive one run. Headless figures run on the
// virtual clock at 60 frames a second, from two minutes after the save was written; window figures run the real window
// on a virtual display, on the machine's clock.
namespace {

namespace fs = std::filesystem;
using Wall = std::chrono::steady_clock;

constexpr double FRAME = 1.0 / 60;
constexpr Vec2i PHONE{540, 960};
constexpr int FINGER = 0;
/// The fresh game's clock, and so its first launch date.
constexpr double FRESH_UTC = 1'800'000'000;
/// A save is opened this long after it was written.
constexpr double SAVE_AGE = 120;

double MillisecondsSince(Wall::time_point start) {
  return std::chrono::duration<double, std::milli>(Wall::now() - start).count();
}

enum class Start { Fresh, Late, Fifth, Ascended };

/// The start a benchmark runs from, from its argument.
Start StartOf(const benchmark::State& state) { return static_cast<Start>(state.range(0)); }

std::string Figure(const std::string& name, Start from) {
  switch (from) {
    case Start::Fresh:
      return name + ", fresh";
    case Start::Late:
      return name + ", late save";
    case Start::Fifth:
      return name + ", fifth-prestige save";
    case Start::Ascended:
      return name + ", ascended save";
  }
  return name;
}

const char* SaveOf(Start from) {
  switch (from) {
    case Start::Fresh:
      return nullptr;
    case Start::Late:
      return LATE_SAVE;
    case Start::Fifth:
      return FIFTH_PRESTIGE_SAVE;
    case Start::Ascended:
      return ASCENDED_SAVE;
  }
  return nullptr;
}

/// When the start's save was written, as Unix time; the fresh game's first launch for a fresh start.
double SavedAt(Start from) {
  const char* save = SaveOf(from);
  if (!save) return FRESH_UTC - SAVE_AGE;
  std::ostringstream text;
  text << std::ifstream(save).rdbuf();
  static const std::regex stamp("\"lastSaveTime\":([0-9]+)");
  std::smatch match;
  const std::string json = text.str();
  if (!std::regex_search(json, match, stamp)) throw std::runtime_error(fmt::format("{} has no lastSaveTime", save));
  return std::stod(match[1]);
}

/// The machine's clock, as Unix time.
double MachineUtc() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

/// Writes `save` again as `file`, stamped as written at `unixTime`: read and written by the game's own save code, so
/// that its digest matches the new stamp. Everything else in it stays as it was.
void Restamp(const fs::path& save, const fs::path& file, double unixTime) {
  const double written = InChild([&] {
    Paths::SetDataDirectory(file.parent_path());
    std::unique_ptr<SaveData> data = QuorvelSaveData::CreateFromJson(ReadFile(save));
    if (!data) throw std::runtime_error(fmt::format("{} does not read", save.string()));
    data->lastSaveTime = static_cast<int64_t>(unixTime);
    const std::optional<std::string> text = data->PrepareSaveData(false, false);
    if (!text) throw std::runtime_error(fmt::format("{} cannot be written again", save.string()));
    std::ofstream(file, std::ios::binary) << *text;
    // Read back as a load reads it: the digest holds and the stamp is the new one.
    const std::unique_ptr<SaveData> back = SaveReading::ReadChecked(ReadFile(file));
    if (!back || back->lastSaveTime != data->lastSaveTime) {
      throw std::runtime_error(fmt::format("{} does not read back as stamped", file.string()));
    }
    return 1.0;
  });
  if (std::isnan(written)) throw std::runtime_error(fmt::format("{} could not be stamped again", save.string()));
}

/// A data folder of its own, holding the start's save, gone afterwards. A folder for the real window, whose game runs
/// on the machine's clock, holds the save stamped as written two minutes before now, as the virtual clock of the
/// headless figures opens it: a save stamped later than the machine's clock would be opened as time travel, and one
/// written long ago would pay its days away on the way.
class Folder {
 public:
  enum class Opened { OnVirtualClock, OnMachineClock };

  explicit Folder(Start from, Opened opened = Opened::OnVirtualClock)
      : path(fs::temp_directory_path() / fmt::format("tunnelmancer-bench-{}", getpid())) {
    fs::remove_all(path);
    fs::create_directories(path);
    // The save folder takes the newest file whose name starts so.
    if (const char* save = SaveOf(from)) {
      if (opened == Opened::OnMachineClock) {
        Restamp(save, path / "quorvel-bench.json", MachineUtc() - SAVE_AGE);
      } else {
        fs::copy_file(save, path / "quorvel-bench.json");
      }
    }
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  const fs::path& Path() const { return path; }

 private:
  fs::path path;
};

/// The age question is answered once on a device, before any of these figures: a process of its own keeps the answer
/// in the folder's preferences.
void AnswerTheAgeQuestion(const fs::path& folder) {
  InChild([&folder] {
    Paths::SetDataDirectory(folder);
    AgeGate::Record(30);
    return 0.0;
  });
}

/// Presses and lets go of the back key over the open screens until none is left, as a player closes what greets them.
/// `step` runs a frame. Throws when screens are still open after ten presses: a figure of the main view would measure
/// them instead.
void CloseScreens(const std::function<void()>& step) {
  const auto anyOpen = [] {
    return UIScreenManager::IsAlive() && !UIScreenManager::Instance()->ActiveScreens().empty();
  };
  for (int press = 0; press < 10 && anyOpen(); ++press) {
    Input::PressKey("back");
    step();
    Input::ReleaseKey("back");
    for (int frame = 0; frame < 30; ++frame) step();
  }
  if (anyOpen()) throw std::runtime_error("the screens that greet the player do not close");
}

/// One game in a data folder of its own on the virtual clock, optionally drawing every frame into a software GL
/// context.
class Run {
 public:
  explicit Run(bool drawing, Start from = Start::Fresh) : folder(from) {
    Clock::UseVirtual(SavedAt(from) + SAVE_AGE);
    Input::Resize(PHONE);
    Input::NextFrame();
    if (drawing) {
      // The software renderer, whatever the machine has.
      setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
      context = OffscreenContext::Create(PHONE);
      if (!context) throw std::runtime_error("cannot draw: " + OffscreenContext::Failure());
      Graphics::Attach();
    }
  }
  ~Run() {
    if (context) Graphics::Detach();
    // The planned notifications are written on a thread of their own, into the folder about to go.
    if (LocalNotifications::IsInstalled()) LocalNotifications::Get().Flush();
  }

  /// Online, as the game's program starts by default: the main view waits for the login and the backend's checks.
  void Launch() {
    game = std::make_unique<Game>(GameOptions{.dataDirectory = folder.Path()});
    AgeGate::Record(30);
  }

  void Step() {
    Clock::Advance(FRAME);
    Input::NextFrame();
    game->Loop().Frame();
  }

  /// A drawn frame, waited for until the drawing is done.
  void DrawnStep() {
    Step();
    context->Finish();
  }

  /// Launches, then runs frames until the main scene runs with its game state and closes whatever greets the
  /// player; throws after a minute of frames without.
  void LaunchToMainView() {
    Launch();
    for (int frame = 0; frame < 3600; ++frame) {
      Step();
      if (SceneController::IsMainScene() && GameData::IsAlive()) {
        Step();
        CloseScreens([this] { Step(); });
        return;
      }
    }
    throw std::runtime_error("the main view never came");
  }

  /// Plays the first tutorial through as a player does, with the automatic player's taps through the game's input:
  /// it taps the wall, follows the finger into the bag and back, and digs on until the tutorial is done. Then closes
  /// what greets the player after it. Throws when the tutorial is not done within five minutes.
  void PlayFirstTutorial() {
    const double launched = Clock::RealTime();
    AutoPlayer player(
        {
            .tap = [this](Vec2 point) { Tap({point.x / PHONE.x, point.y / PHONE.y}, [this] { Step(); }); },
            .drag =
                [this](Vec2 from, Vec2 to) {
                  Input::PressFinger(FINGER, from);
                  Step();
                  Input::MoveFinger(FINGER, to);
                  Step();
                  Input::ReleaseFinger(FINGER, to);
                  Step();
                },
            .trace =
                [this](const std::vector<Vec2>& line) {
                  if (line.empty()) return;
                  Input::PressFinger(FINGER, line.front());
                  Step();
                  for (const Vec2& at : line) {
                    Input::MoveFinger(FINGER, at);
                    Step();
                  }
                  Input::ReleaseFinger(FINGER, line.back());
                  Step();
                },
            .wait =
                [this](long frames) {
                  for (long frame = 0; frame < frames; ++frame) Step();
                },
            .window = [] { return PHONE; },
            .now = [launched] { return Clock::RealTime() - launched; },
        },
        [](const std::string&) {});
    for (int second = 0; second < 300 && TutorialController::IsTutorialEnabled(TutorialType::FTE1_swing); ++second) {
      player.Play(1);
    }
    if (TutorialController::IsTutorialEnabled(TutorialType::FTE1_swing)) {
      throw std::runtime_error("the first tutorial was not played through");
    }
    CloseScreens([this] { Step(); });
  }

  void Tap(Vec2 fraction, const std::function<void()>& step) {
    const Vec2 at{fraction.x * PHONE.x, fraction.y * PHONE.y};
    Input::PressFinger(FINGER, at);
    step();
    Input::ReleaseFinger(FINGER, at);
    step();
  }

  GameLoop& Loop() { return game->Loop(); }

 private:
  Folder folder;
  std::unique_ptr<OffscreenContext> context;
  std::unique_ptr<Game> game;
};

/// Reports a figure measured by hand; the benchmark's own time means nothing, and reads as none.
void Report(benchmark::State& state, const std::string& figure, double value, const std::string& unit, double target,
            Figures::Bound bound = Figures::Bound::AtMost) {
  for (auto _ : state) state.SetIterationTime(0);
  state.counters[unit] = value;
  Figures::Record(figure, value, unit, target, bound);
}

// The programs as players run them, and a virtual display for the window.

/// Reads a character from `fd` unless nothing comes before `deadline`: false at the end, on an error, or when the
/// deadline passed first.
bool ReadBefore(int fd, char& c, Wall::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Wall::now()).count();
  pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
  if (left <= 0 || poll(&ready, 1, static_cast<int>(left)) != 1) return false;
  return read(fd, &c, 1) == 1;
}

/// A started program, ended when it goes out of scope. Its standard input is `input` when given, else nothing; its
/// standard output is `output` when given.
class Process {
 public:
  Process(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, int output = -1,
          int input = -1) {
    std::vector<std::string> texts = arguments;
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = environment;
    for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (input >= 0) {
      posix_spawn_file_actions_adddup2(&files, input, 0);
    } else {
      posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    }
    if (output >= 0) posix_spawn_file_actions_adddup2(&files, output, 1);
    const int failed = posix_spawn(&pid, texts[0].c_str(), &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (failed) throw std::runtime_error("cannot start " + texts[0]);
  }
  ~Process() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t Id() const { return pid; }
  /// Ends it at once; its wait then reads as failed.
  void Kill() {
    if (pid > 0) kill(pid, SIGKILL);
  }

  /// Waits for the end; the peak of its resident memory in MiB, or NaN when it failed.
  double WaitForPeakMebibytes() {
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    pid = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nan("");
    // Counted in units of 1,024 bytes.
    return static_cast<double>(usage.ru_maxrss) / 1024;
  }

 private:
  pid_t pid = -1;
};

/// A virtual display of the bench's own, started on first use and ended with the bench; empty when none can start.
const std::string& VirtualDisplay() {
  static const pid_t owner = getpid();
  static pid_t server = -1;
  static const std::string display = [] {
    std::array<int, 2> pipe{};
    if (::pipe(pipe.data()) != 0) return std::string();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&files, pipe[0]);
    std::string fd = std::to_string(pipe[1]);
    std::vector<std::string> arguments{"Xvfb", "-displayfd", fd, "-nolisten", "tcp", "-screen", "0", "1280x1024x24"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int failed = posix_spawnp(&server, "Xvfb", &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    close(pipe[1]);
    // The server writes its display's number once it listens; one that does not within the minute never will.
    const auto deadline = Wall::now() + std::chrono::minutes(1);
    std::string number;
    char c = 0;
    while (!failed && ReadBefore(pipe[0], c, deadline) && c != '\n') number += c;
    close(pipe[0]);
    if (!failed && c != '\n') {
      kill(server, SIGKILL);
      waitpid(server, nullptr, 0);
      server = -1;
      number.clear();
    }
    if (failed || number.empty()) {
      fmt::print(stderr, "no virtual display (is Xvfb installed?): the window's figures cannot be taken\n");
      return std::string();
    }
    std::atexit([] {
      if (getpid() == owner && server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
      }
    });
    return ":" + number;
  }();
  return display;
}

// Launching.

/// Seconds from starting the game's program to the log's first drawn frame and to the first frame handed to the window
/// that shows the main view rather than the loading cover, in the window.
std::array<double, 2> LaunchInWindow(Start from) {
  const std::string& display = VirtualDisplay();
  if (display.empty()) return {std::nan(""), std::nan("")};
  Folder folder(from, Folder::Opened::OnMachineClock);
  AnswerTheAgeQuestion(folder.Path());
  const fs::path log = folder.Path() / "tunnelmancer.log";
  const auto start = Wall::now();
  Process game({GAME_PROGRAM, "--data-dir", folder.Path().string()}, {"DISPLAY=" + display, "LIBGL_ALWAYS_SOFTWARE=1"});
  std::array<double, 2> seconds{std::nan(""), std::nan("")};
  const std::array<const char*, 2> marks{"first frame drawn", "main view shown"};
  while (std::isnan(seconds[1]) && MillisecondsSince(start) < 20'000) {
    std::ifstream file(log);
    std::stringstream text;
    text << file.rdbuf();
    for (size_t mark = 0; mark < marks.size(); ++mark) {
      if (std::isnan(seconds[mark]) && text.str().find(marks[mark]) != std::string::npos) {
        seconds[mark] = MillisecondsSince(start) / 1000;
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return seconds;
}

/// The middle of three launches, each from a fresh copy of the folder, so that one cold read of the files does not
/// decide it.
void BM_LaunchInWindow(benchmark::State& state) {
  const Start from = StartOf(state);
  std::array<std::array<double, 2>, 3> runs{};
  for (auto& run : runs) run = LaunchInWindow(from);
  std::array<double, 3> firstFrame{}, mainView{};
  bool failed = false;
  for (size_t i = 0; i < runs.size(); ++i) {
    firstFrame[i] = runs[i][0];
    mainView[i] = runs[i][1];
    failed = failed || std::isnan(firstFrame[i]) || std::isnan(mainView[i]);
  }
  // A launch that failed has no time to sort among the others: the figures are not measured.
  std::sort(firstFrame.begin(), firstFrame.end());
  std::sort(mainView.begin(), mainView.end());
  Figures::Record(Figure("process start to the first frame, in the window", from),
                  failed ? std::nan("") : firstFrame[1], "s", 0.3);
  Report(state, Figure("process start to the main view, in the window", from), failed ? std::nan("") : mainView[1], "s",
         0.3);
}

// Playing.

void BM_MainViewSpeedHeadless(benchmark::State& state) {
  const Start from = StartOf(state);
  const double factor = InChild([from] {
    Run run(false, from);
    run.LaunchToMainView();
    constexpr int SECONDS = 60;
    const auto start = Wall::now();
    for (int frame = 0; frame < SECONDS * 60; ++frame) run.Step();
    return SECONDS / (MillisecondsSince(start) / 1000);
  });
  Report(state, Figure("main view, headless", from), factor, "x_real_time", 1000, Figures::Bound::AtLeast);
}

/// Taps the wall ten times a second for five seconds, waiting for each frame's drawing to finish: the most draw calls
/// of a frame, and the mean time in milliseconds of a frame that was drawn. A frame that looked as the one before it
/// was not drawn, and is not counted.
std::array<double, 2> WhileTapping(Start from) {
  Run run(true, from);
  run.LaunchToMainView();
  // A new player's first taps go to the first tutorial, which sends them into the bag and back: the figure is for
  // taps that dig, as they do once it is done.
  if (from == Start::Fresh) run.PlayFirstTutorial();
  // The first frames draw pictures into the atlas; the figure is for play.
  for (int frame = 0; frame < 60; ++frame) run.DrawnStep();
  int mostCalls = 0, drawn = 0;
  double drawing = 0;
  const auto step = [&] {
    const auto start = Wall::now();
    run.DrawnStep();
    if (!Graphics::DrewLastFrame()) return;
    drawing += MillisecondsSince(start);
    ++drawn;
    mostCalls = std::max(mostCalls, Graphics::Stats().drawCalls);
  };
  const double tapsBefore = RecordsController::GetDoubleRecord(Record::LifetimeTouches);
  for (int tap = 0; tap < 50; ++tap) {
    run.Tap({0.5f, 0.45f}, step);
    for (int frame = 0; frame < 4; ++frame) step();
  }
  // Taps that something on screen took instead of the wall would measure a lighter frame than digging.
  if (drawn == 0 || RecordsController::GetDoubleRecord(Record::LifetimeTouches) < tapsBefore + 40) {
    return {std::nan(""), std::nan("")};
  }
  return {static_cast<double>(mostCalls), drawing / drawn};
}

void BM_WhileTapping(benchmark::State& state) {
  const Start from = StartOf(state);
  const auto [drawCalls, milliseconds] = InChildAll<2>([from] { return WhileTapping(from); });
  Figures::Record(Figure("draw calls of a frame while tapping", from), drawCalls, "draw_calls", 40);
  Report(state, Figure("a drawn frame while tapping", from), milliseconds, "ms", 4);
}

/// The game's share of the machine over half a minute of the main view left alone in the real window, once what
/// greets the player is closed: the cores of the whole process (the driver's threads included), the percentage of
/// one core that the game's own thread takes, the frames the game made a second, and of those the frames drawn a
/// second. A frame that would look just as the one on the screen is made but not drawn, and the window goes on showing
/// the last; only a drawn frame is shown. On the main view the biome's weather drifts in every frame, so every frame
/// made is drawn and shown; a machine too busy to keep up makes fewer, and its shares then read low.
std::array<double, 4> IdleInWindow(Start from) {
  const std::string& display = VirtualDisplay();
  if (display.empty()) return {std::nan(""), std::nan(""), std::nan(""), std::nan("")};
  Folder folder(from, Folder::Opened::OnMachineClock);
  AnswerTheAgeQuestion(folder.Path());
  return InChildAll<4>([&] {
    Clock::UseReal();
    setenv("DISPLAY", display.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // A machine with no sound card stands one in that plays into nothing, so that the sound is mixed, and paid for,
    // as on a player's phone rather than skipped.
    if (!fs::exists("/dev/snd") && !std::getenv("SDL_AUDIODRIVER")) {
      setenv("SDL_AUDIODRIVER", "disk", 1);
      setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    }
    Game game({.dataDirectory = folder.Path()});
    // As the game's own program does, the sound card plays while the window shows.
    Host host({.size = PHONE, .alongside = &Audio::OpenDevice});
    // A view that never settles (a screen that ignores the back key, a popup that keeps coming back) gives up
    // unmeasured rather than idling on for ever.
    constexpr double SETTLE = 3, SECONDS = 30, GIVE_UP = 120;
    const auto cpuSeconds = [](const char* stat) {
      std::ifstream file(stat);
      std::string text((std::istreambuf_iterator<char>(file)), {});
      std::istringstream fields(text.substr(text.rfind(')') + 2));
      std::string field;
      double ticks = 0;
      for (int index = 3; fields >> field && index <= 15; ++index) {
        if (index == 14 || index == 15) ticks += std::stod(field);
      }
      return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    };
    std::array<double, 4> shares{std::nan(""), std::nan(""), std::nan(""), std::nan("")};
    double quietSince = -1, process = 0, thread = 0, began = 0;
    int backPressed = 0, made = 0, drawn = 0;
    bool gaveUp = false;
    // Watches from inside the game's frames, on its own thread, as nothing else may touch the world.
    World::Get().AddSystem(World::Phase::Input, [&] {
      const double now = Clock::RealTime();
      if (now > GIVE_UP) {
        // Asked twice, the window stops without waiting for the game, which may be what holds it.
        if (!std::exchange(gaveUp, true)) {
          Application::Quit();
          Application::Quit();
        }
        return;
      }
      if (!SceneController::IsMainScene() || !GameData::IsAlive()) return;
      // The settling starts with the main view, or with the last back press over what greets the player.
      if (quietSince < 0) quietSince = now;
      if (backPressed > 0 && --backPressed == 0) Input::ReleaseKey("back");
      if (UIScreenManager::IsAlive() && !UIScreenManager::Instance()->ActiveScreens().empty()) {
        if (backPressed == 0 && now - quietSince > 0.5) {
          Input::PressKey("back");
          backPressed = 2;
          quietSince = now;
        }
        began = 0;
        return;
      }
      if (began == 0) {
        if (now - quietSince < SETTLE) return;
        began = now;
        process = cpuSeconds("/proc/self/stat");
        thread = cpuSeconds("/proc/thread-self/stat");
        made = drawn = 0;
      } else if (now - began >= SECONDS) {
        const double seconds = now - began;
        shares = {(cpuSeconds("/proc/self/stat") - process) / seconds,
                  100 * (cpuSeconds("/proc/thread-self/stat") - thread) / seconds, made / seconds, drawn / seconds};
        Application::Quit();
      } else {
        // Each counts the frame before this one, which over half a minute counts the same.
        ++made;
        if (Graphics::DrewLastFrame()) ++drawn;
      }
    });
    host.Run(game.Loop());
    Audio::CloseDevice();
    return shares;
  });
}

void BM_IdleInWindow(benchmark::State& state) {
  const Start from = StartOf(state);
  const auto [cores, thread, made, drawn] = IdleInWindow(from);
  Figures::Record(Figure("idle main view in the window, the whole process", from), cores, "cores", 1);
  // The shares above hold for a game that keeps its 60 frames a second, and for a view that moves in every one of
  // them and so is drawn and shown at that pace, as a player expects while anything moves.
  Figures::Record(Figure("idle main view in the window, frames made a second", from), made, "frames_a_second", 55,
                  Figures::Bound::AtLeast);
  Figures::Record(Figure("idle main view in the window, frames drawn and shown a second", from), drawn,
                  "frames_a_second", 55, Figures::Bound::AtLeast);
  Report(state, Figure("idle main view in the window, the game's thread", from), thread, "%_of_a_core", 5);
}

/// The peak of a process's resident memory so far, in MiB, from the kernel's account of it (in units of 1,024 bytes).
/// A line of a process's status, in MiB: its peak resident memory ("VmHWM") or what is resident now ("VmRSS").
double MebibytesOf(pid_t pid, std::string_view field) {
  std::ifstream status(fmt::format("/proc/{}/status", pid));
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
      return std::stod(line.substr(field.size() + 1)) / 1024;
    }
  }
  return std::nan("");
}

/// Four hours of the automatic player in the scripted player, a program of its own as players run it: how many times
/// faster than real time it plays, the peak of its memory and what is resident after the first hour and after the
/// fourth, and the peak of the whole process. The commands are handed over one slice of play at a time: each slice ends
/// with a question whose answer says that the slice is played and the player waits for its next command, and the memory
/// is read then, with nothing playing, at the same game time in every run.
std::array<double, 6> FourHoursOfAutoplay(Start from) {
  Folder folder(from);
  // The scripted player plays on the save in its own data folder.
  const fs::path data = folder.Path() / "data";
  fs::create_directories(data);
  if (const char* save = SaveOf(from)) fs::copy_file(save, data / "quorvel-bench.json");
  constexpr std::array<double, 2> SLICES{3600, 3 * 3600};
  const auto date = static_cast<time_t>(SavedAt(from) + SAVE_AGE);
  std::array<char, 32> iso{};
  std::strftime(iso.data(), iso.size(), "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&date));
  // Commands go over a socket, whose sends cannot end the bench if the player has gone.
  std::array<int, 2> commands{}, answers{};
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, commands.data()) != 0 ||
      pipe2(answers.data(), O_CLOEXEC) != 0) {
    throw std::runtime_error("no pipe");
  }
  const auto start = Wall::now();
  Process play({PLAY_PROGRAM, "--data-dir", data.string(), "--seed", "5", "--date", iso.data()}, {}, answers[1],
               commands[0]);
  close(answers[1]);
  close(commands[0]);
  const auto command = [&](const std::string& text) {
    return send(commands[1], text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
  };
  // Reads answers up to the scene's, which comes after the slice's milestones; false when the player has gone or has
  // not answered by `deadline`.
  const auto awaitScene = [&](Wall::time_point deadline) {
    std::string line;
    for (char c = 0; ReadBefore(answers[0], c, deadline);) {
      if (c != '\n') {
        line += c;
      } else if (line.starts_with("{")) {
        return true;
      } else {
        line.clear();
      }
    }
    return false;
  };
  std::array<double, SLICES.size()> peaks{}, resident{};
  peaks.fill(std::nan(""));
  resident.fill(std::nan(""));
  // A player that plays slower than 20 times real time has missed by far, and is taken to hang.
  constexpr double SLOWEST = 20;
  size_t answered = 0;
  for (size_t slice = 0; slice < SLICES.size(); ++slice) {
    const auto deadline = Wall::now() + std::chrono::duration<double>(SLICES[slice] / SLOWEST);
    if (!command(fmt::format("autoplay {}\nui\n", SLICES[slice])) ||
        !awaitScene(std::chrono::time_point_cast<Wall::duration>(deadline))) {
      break;
    }
    peaks[slice] = MebibytesOf(play.Id(), "VmHWM");
    resident[slice] = MebibytesOf(play.Id(), "VmRSS");
    ++answered;
  }
  command("quit\n");
  close(commands[1]);
  // It saves and quits within the minute, or is ended.
  const auto quitting = Wall::now() + std::chrono::minutes(1);
  for (char c = 0; ReadBefore(answers[0], c, quitting);) {
  }
  if (Wall::now() >= quitting) play.Kill();
  close(answers[0]);
  const double peak = play.WaitForPeakMebibytes();
  const double seconds = MillisecondsSince(start) / 1000;
  // A player that stopped early, or did not end well, played less than the four hours in its time.
  const bool played = answered == SLICES.size() && !std::isnan(peak);
  return {
      played ? (SLICES[0] + SLICES[1]) / seconds : std::nan(""), peaks[0], peaks[1], resident[0], resident[1], peak};
}

void BM_FourHoursOfAutoplay(benchmark::State& state) {
  const Start from = StartOf(state);
  const auto [speed, firstHour, fourthHour, residentFirstHour, residentFourthHour, peak] = FourHoursOfAutoplay(from);
  Figures::Record(Figure("autoplay, headless", from), speed, "x_real_time", 500, Figures::Bound::AtLeast);
  // The whole process, its launch and its quitting too.
  Figures::Record(Figure("peak memory of four hours of autoplay", from), peak, "MiB", 60);
  // Flat after the first hour: the peak may not rise, nor what stays resident under it, which a spike early in the
  // first hour would hide from the peak.
  Figures::Record(Figure("rise of autoplay's resident memory after its first hour", from),
                  residentFourthHour - residentFirstHour, "MiB", 2);
  Report(state, Figure("rise of autoplay's peak memory after its first hour", from), fourthHour - firstHour, "MiB", 2);
}

/// Seven days in the background, then back: the wall time of the payout itself, that is of the return, of the frame
/// that works out the absence and offers its picks, and of the Collect that pays them, with the frame it runs in. A
/// newcomer still in the first tutorials is paid in that frame, with no offer over the tutorial. The ordinary frames
/// between the return and the payout are not counted.
double WeekAwayPaid(Start from) {
  return InChild([from] {
    Run run(false, from);
    run.LaunchToMainView();
    if (from == Start::Fresh) {
      // Something to earn while away.
      PPSItemManagerData::Instance()->ppsItemForTutorial.Get()->GetPPSItemSaveData(true)->level = 1;
      GameData::Instance()->updatePPS();
    }
    for (int frame = 0; frame < 60; ++frame) run.Step();
    const double before = GameData::Instance()->currentPicks();
    // Far more than a frame's ordinary income: only the week's pay brings as much.
    const double weekPaid = before + GameData::Instance()->rawPPS() * 3600;
    run.Loop().Pause();
    for (int hour = 0; hour < 7 * 24; ++hour) {
      Clock::Advance(3600);
      run.Loop().Idle();
    }
    auto start = Wall::now();
    run.Loop().Resume();
    double spent = MillisecondsSince(start);
    bool paidDirectly = false;
    for (int frame = 0; frame < 600 && !UIReturnRewardScreen::Instance() && !paidDirectly; ++frame) {
      start = Wall::now();
      run.Step();
      paidDirectly = GameData::Instance()->currentPicks() > weekPaid;
      if (UIReturnRewardScreen::Instance() || paidDirectly) spent += MillisecondsSince(start);
    }
    if (UIReturnRewardScreen* offer = UIReturnRewardScreen::Instance()) {
      start = Wall::now();
      offer->Collect();
      run.Step();
      spent += MillisecondsSince(start);
    }
    if (GameData::Instance()->currentPicks() <= weekPaid)
      throw std::runtime_error("the week was neither offered nor paid");
    return spent;
  });
}

/// The middle of five weeks away, each in a game of its own: one payout is a millisecond, which a busy machine's
/// hiccup would decide alone.
void BM_WeekAwayPaid(benchmark::State& state) {
  const Start from = StartOf(state);
  std::array<double, 5> runs{};
  for (double& run : runs) run = WeekAwayPaid(from);
  const bool failed = std::ranges::any_of(runs, [](double run) { return std::isnan(run); });
  std::ranges::sort(runs);
  Report(state, Figure("a week away paid", from), failed ? std::nan("") : runs[runs.size() / 2], "ms", 1);
}

/// The resident memory at its peak, in MiB, from the kernel's account of this process (in units of 1,024 bytes).
double PeakMebibytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  }
  return std::nan("");
}

void BM_MemoryWithoutGLDriver(benchmark::State& state) {
  const Start from = StartOf(state);
  const double mebibytes = InChild([from] {
    Run run(false, from);
    run.LaunchToMainView();
    for (int tap = 0; tap < 100; ++tap) run.Tap({0.5f, 0.45f}, [&run] { run.Step(); });
    for (int frame = 0; frame < 600; ++frame) run.Step();
    return PeakMebibytes();
  });
  Report(state, Figure("peak memory without the GL driver", from), mebibytes, "MiB", 60);
}

}  // namespace

namespace {

/// Each game figure is taken once from each start.
void FromEachStart(benchmark::internal::Benchmark* figure) {
  figure->ArgName("save")->DenseRange(0, 3)->Iterations(1)->UseManualTime();
}

}  // namespace

BENCHMARK(BM_LaunchInWindow)->Apply(FromEachStart);
BENCHMARK(BM_MainViewSpeedHeadless)->Apply(FromEachStart);
BENCHMARK(BM_WhileTapping)->Apply(FromEachStart);
BENCHMARK(BM_IdleInWindow)->Apply(FromEachStart);
BENCHMARK(BM_FourHoursOfAutoplay)->Apply(FromEachStart);
BENCHMARK(BM_WeekAwayPaid)->Apply(FromEachStart);
BENCHMARK(BM_MemoryWithoutGLDriver)->Apply(FromEachStart);
