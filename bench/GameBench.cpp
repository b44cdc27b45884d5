#include <benchmark/benchmark.h>
#include <fmt/format.h>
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
#include <string>

#include "app/Game.h"
#include "bench/InChild.h"
#include "economy/returns/ui/UIReturnRewardScreen.h"
#include "engine/core/Clock.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/OffscreenContext.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "game/PPSItemSaveData.h"
#include "game/SceneController.h"
#include "platform/AgeGate.h"
#include "save/SaveData.h"

// What a player feels of the whole game: launching, playing, tapping, coming back and memory. Each is measured twice,
// on a fresh game and on a late one (hours of attentive play: many biomes, gear, pickaxes and furnaces), in a process
// of its own (the game's statics outlive one run), on the virtual clock at 60 frames a second, and printed beside its
// target.
namespace {

namespace fs = std::filesystem;
using Wall = std::chrono::steady_clock;

constexpr double FRAME = 1.0 / 60;
constexpr Vec2i PHONE{540, 960};
constexpr int FINGER = 0;

double MillisecondsSince(Wall::time_point start) {
  return std::chrono::duration<double, std::milli>(Wall::now() - start).count();
}

/// Where a run starts: a new player's first launch, or a save of some five hours of attentive play that was written
/// two minutes before the bench's clock starts.
enum class Start { Fresh, Late };

const char* Named(Start from) { return from == Start::Late ? ", late save" : ""; }

/// One game in a data folder of its own, optionally drawing every frame into a software GL context.
class Run {
 public:
  explicit Run(bool drawing, Start from = Start::Fresh)
      : folder(fs::temp_directory_path() / fmt::format("tunnelmancer-bench-{}", getpid())) {
    fs::remove_all(folder);
    if (from == Start::Late) {
      fs::create_directories(folder);
      // The save folder takes the newest file whose name starts so.
      fs::copy_file(LATE_SAVE, folder / "quorvel-late.json");
    }
    Clock::UseVirtual(1'800'000'000);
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
    fs::remove_all(folder);
  }

  void Launch() {
    game = std::make_unique<Game>(GameOptions{.dataDirectory = folder, .offline = true});
    AgeGate::Record(30);
  }

  void Step() {
    Clock::Advance(FRAME);
    Input::NextFrame();
    game->Loop().Frame();
  }

  /// Frames until the main scene runs with its game state; false after a minute of frames without.
  bool StepToMainView() {
    for (int frame = 0; frame < 3600; ++frame) {
      Step();
      if (SceneController::IsMainScene() && GameData::IsAlive()) {
        Step();
        return true;
      }
    }
    return false;
  }

  void Tap(Vec2 fraction) {
    const Vec2 at{fraction.x * PHONE.x, fraction.y * PHONE.y};
    Input::PressFinger(FINGER, at);
    Step();
    Input::ReleaseFinger(FINGER, at);
    Step();
  }

  GameLoop& Loop() { return game->Loop(); }

 private:
  fs::path folder;
  std::unique_ptr<OffscreenContext> context;
  std::unique_ptr<Game> game;
};

/// Reports `value` beside `target`, and whether it is met (below the target, or above it for `atLeast`).
void Report(benchmark::State& state, const std::string& figure, const char* unit, double value, double target,
            bool atLeast = false) {
  for (auto _ : state) state.SetIterationTime(1e-3);
  state.counters[unit] = value;
  state.counters[std::string("target_") + unit] = target;
  state.counters["met"] = atLeast ? value >= target : value <= target;
  fmt::print(stderr, "{}: {:.3f} {} (target {} {:g} {}){}\n", figure, value, unit, atLeast ? ">=" : "<=", target, unit,
             value == value && (atLeast ? value >= target : value <= target) ? "" : "  MISSED");
}

double LaunchSeconds(bool drawing, Start from) {
  Run run(drawing, from);
  const auto start = Wall::now();
  run.Launch();
  if (!run.StepToMainView()) throw std::runtime_error("the main view never came");
  return MillisecondsSince(start) / 1000;
}

/// The middle of three launches, each in a fresh process, so that one cold read of the files does not decide it.
double MedianLaunchSeconds(bool drawing, Start from) {
  std::array<double, 3> runs{};
  for (double& run : runs) run = InChild([drawing, from] { return LaunchSeconds(drawing, from); });
  std::sort(runs.begin(), runs.end());
  return runs[1];
}

/// The start a benchmark runs from, from its argument.
Start StartOf(const benchmark::State& state) { return state.range(0) ? Start::Late : Start::Fresh; }

std::string Figure(const char* name, Start from) { return std::string(name) + Named(from); }

void BM_LaunchToMainViewWithoutDrawing(benchmark::State& state) {
  const Start from = StartOf(state);
  Report(state, Figure("launch to the main view, not drawing", from), "s", MedianLaunchSeconds(false, from), 0.3);
}

void BM_LaunchToMainViewDrawing(benchmark::State& state) {
  const Start from = StartOf(state);
  Report(state, Figure("launch to the main view, drawing", from), "s", MedianLaunchSeconds(true, from), 1.0);
}

void BM_MainViewSpeedWithoutDrawing(benchmark::State& state) {
  const Start from = StartOf(state);
  const double factor = InChild([from] {
    Run run(false, from);
    run.Launch();
    if (!run.StepToMainView()) throw std::runtime_error("the main view never came");
    constexpr int SECONDS = 60;
    const auto start = Wall::now();
    for (int frame = 0; frame < SECONDS * 60; ++frame) run.Step();
    return SECONDS / (MillisecondsSince(start) / 1000);
  });
  Report(state, Figure("main view, not drawing", from), "x_real_time", factor, 200, true);
}

/// Taps the wall ten times a second for five seconds while drawing every frame: the most draw calls of a frame, or the
/// mean time of a frame in milliseconds.
double WhileTapping(bool drawCalls, Start from) {
  Run run(true, from);
  run.Launch();
  if (!run.StepToMainView()) throw std::runtime_error("the main view never came");
  // The first frames draw pictures into the atlas; the figure is for play.
  for (int frame = 0; frame < 60; ++frame) run.Step();
  int mostCalls = 0, frames = 0;
  const auto start = Wall::now();
  for (int tap = 0; tap < 50; ++tap) {
    run.Tap({0.5f, 0.45f});
    mostCalls = std::max(mostCalls, Graphics::Stats().drawCalls);
    for (int frame = 0; frame < 4; ++frame) {
      run.Step();
      mostCalls = std::max(mostCalls, Graphics::Stats().drawCalls);
    }
    frames += 6;
  }
  return drawCalls ? mostCalls : MillisecondsSince(start) / frames;
}

void BM_DrawCallsWhileTapping(benchmark::State& state) {
  const Start from = StartOf(state);
  Report(state, Figure("draw calls while tapping", from), "draw_calls",
         InChild([from] { return WhileTapping(true, from); }), 40);
}

void BM_FrameTimeWhileTapping(benchmark::State& state) {
  const Start from = StartOf(state);
  Report(state, Figure("frame time while tapping", from), "ms", InChild([from] { return WhileTapping(false, from); }),
         8);
}

/// Seven days in the background, then back: the wall time of the frame that works out the absence and offers its
/// picks, plus that of the Collect that pays them. A newcomer still in the first tutorials is paid in that frame, with
/// no offer over the tutorial.
void BM_WeekAwayPaid(benchmark::State& state) {
  const Start from = StartOf(state);
  const double milliseconds = InChild([from] {
    Run run(false, from);
    run.Launch();
    if (!run.StepToMainView()) throw std::runtime_error("the main view never came");
    if (from == Start::Fresh) {
      // Something to earn while away.
      PPSItemManagerData::Instance()->ppsItemForTutorial.Get()->GetPPSItemSaveData(true)->level = 1;
      GameData::Instance()->updatePPS();
    }
    for (int frame = 0; frame < 60; ++frame) run.Step();
    const double before = GameData::Instance()->currentPicks();
    const auto paid = [before] { return GameData::Instance()->currentPicks() > before; };
    run.Loop().Pause();
    for (int hour = 0; hour < 7 * 24; ++hour) {
      Clock::Advance(3600);
      run.Loop().Idle();
    }
    run.Loop().Resume();
    double spent = 0;
    for (int frame = 0; frame < 600 && !UIReturnRewardScreen::Instance() && !paid(); ++frame) {
      const auto start = Wall::now();
      run.Step();
      if (UIReturnRewardScreen::Instance() || paid()) spent += MillisecondsSince(start);
    }
    if (UIReturnRewardScreen* offer = UIReturnRewardScreen::Instance()) {
      const auto start = Wall::now();
      offer->Collect();
      run.Step();
      spent += MillisecondsSince(start);
    }
    if (!paid()) throw std::runtime_error("the week was neither offered nor paid");
    return spent;
  });
  Report(state, Figure("a week away paid", from), "ms", milliseconds, 16);
}

/// The resident memory at its peak, in megabytes, from the kernel's account of this process.
double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  }
  return std::nan("");
}

void BM_MemoryWithoutGLDriver(benchmark::State& state) {
  const Start from = StartOf(state);
  const double megabytes = InChild([from] {
    Run run(false, from);
    run.Launch();
    if (!run.StepToMainView()) throw std::runtime_error("the main view never came");
    for (int tap = 0; tap < 100; ++tap) run.Tap({0.5f, 0.45f});
    for (int frame = 0; frame < 600; ++frame) run.Step();
    return PeakMegabytes();
  });
  Report(state, Figure("peak memory without the GL driver", from), "MB", megabytes, 60);
}

}  // namespace

BENCHMARK(BM_LaunchToMainViewWithoutDrawing)->ArgName("late")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime();
BENCHMARK(BM_LaunchToMainViewDrawing)->ArgName("late")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime();
BENCHMARK(BM_MainViewSpeedWithoutDrawing)->ArgName("late")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime();
BENCHMARK(BM_DrawCallsWhileTapping)->ArgName("late")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime();
BENCHMARK(BM_FrameTimeWhileTapping)->ArgName("late")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime();
BENCHMARK(BM_WeekAwayPaid)->ArgName("late")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime();
BENCHMARK(BM_MemoryWithoutGLDriver)->ArgName("late")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime();
