/*
 * Times three hot paths of the engine: a frame over updating and inert objects, an event raised to
 * ten handlers, and a frame that resumes a thousand coroutines. The replaced global operator new
 * counts allocations, and the last two benchmarks report how far the count grew per iteration.
 * Set-up stays outside the timed loops. The constant after each registration hands Figures a
 * target, tied to the benchmark by its printed name, argument included.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/Figures.h"
#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/scene/World.h"

// Counts heap allocations, so that the hot paths can show that they make none.
namespace {
// Atomic because operator new may run on any thread, and constant-initialized, so allocations made
// by other static initializers find it ready.
std::atomic<long> allocations = 0;
}  // namespace

// malloc(0) may return null, which would look like running out of memory, so an empty request
// takes one byte. The default array form calls this one and is counted too.
void* operator new(size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }

namespace {

class Spinner : public Component {
 public:
  float angle = 0;

 protected:
  void Update() override { angle += 1; }
};

class Inert : public Component {};

class Listener : public Tracked {
 public:
  void Hear(int amount) { heard += amount; }
  long heard = 0;
};

class Pulser : public Component {
 public:
  Routine Pulse() {
    for (;;) co_await Wait::NextFrame();
  }
};

/// 1,000 objects with a component that updates, among as many objects again as the argument whose component has no
/// frame hooks. The frame should take as long with 9,000 of those as with none: they leave the lists after one frame.
void BM_FrameOf1000UpdatingAmongInert(benchmark::State& state) {
  Clock::UseVirtual(1'800'000'000);
  GameObject& root = GameObject::Create("root");
  const auto total = static_cast<int>(1000 + state.range(0));
  for (int index = 0; index < total; ++index) {
    GameObject& object = GameObject::Create("object", &root);
    // With a total of 10,000 the remainder is below 1,000 for every tenth index, which makes 1,000
    // updating objects; with a total of 1,000 it is 0 for each index.
    if (index * 1000 % total < 1000) {  // the updating ones spread evenly
      object.AddComponent<Spinner>();
    } else {
      object.AddComponent<Inert>();
    }
  }
  World& world = World::Get();
  // Untimed, so that first-frame work stays out of the figure.
  world.Frame();
  world.Frame();
  for (auto _ : state) {
    Clock::Advance(1.0 / 60);
    world.Frame();
  }
  state.counters["objects"] = total;
  state.counters["updating"] = static_cast<double>(world.UpdateListSize());
  // The library may call this function again with more iterations, so the scene must be gone
  // before the next call.
  Destroy(root);
  world.Frame();
}
BENCHMARK(BM_FrameOf1000UpdatingAmongInert)->Arg(0)->Arg(9000)->Unit(benchmark::kMicrosecond);
const bool frameTargets[] = {
    Figures::ExpectMilliseconds("a frame of 1,000 updating objects among 9,000 inert",
                                "BM_FrameOf1000UpdatingAmongInert/9000", 0.05),
    Figures::ExpectRatio("a frame of 1,000 updating objects among 9,000 inert, against 1,000 alone",
                         "BM_FrameOf1000UpdatingAmongInert/9000", "BM_FrameOf1000UpdatingAmongInert/0", 1.5),
};

void BM_RaiseAnEventToTenHandlers(benchmark::State& state) {
  Event<int> event;
  std::vector<Listener> listeners(10);
  // The vector has its full size before the handlers are added; growing it afterwards would move
  // the listeners they refer to.
  for (Listener& listener : listeners) event += {listener, &Listener::Hear};
  const long before = allocations;
  for (auto _ : state) event(1);
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RaiseAnEventToTenHandlers);
const bool eventTarget = Figures::ExpectCounter("allocations of an event raised to ten handlers",
                                                "BM_RaiseAnEventToTenHandlers", "allocations", 0, "allocations");

void BM_ResumeAThousandRoutinesAFrame(benchmark::State& state) {
  Clock::UseVirtual(1'800'000'000);
  auto& pulser = GameObject::Create("pulser").AddComponent<Pulser>();
  for (int index = 0; index < 1000; ++index) pulser.StartRoutine(pulser.Pulse());
  World& world = World::Get();
  world.Frame();
  world.Frame();
  // Read after the routines have started, so that creating their coroutine frames is not counted.
  const long before = allocations;
  for (auto _ : state) {
    Clock::Advance(1.0 / 60);
    world.Frame();
  }
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations);
  Destroy(pulser.Object());
  world.Frame();
}
BENCHMARK(BM_ResumeAThousandRoutinesAFrame)->Unit(benchmark::kMicrosecond);
const bool routineTarget = Figures::ExpectCounter("allocations of a frame resuming a thousand routines",
                                                  "BM_ResumeAThousandRoutinesAFrame", "allocations", 0, "allocations");

}  // namespace
