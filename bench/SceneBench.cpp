#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/scene/World.h"

// Counts heap allocations, so that the hot paths can show that they make none.
namespace {
std::atomic<long> allocations = 0;
}  // namespace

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

/// 10,000 objects, of which 1,000 have a component that updates and the rest one that has no frame hooks.
void BM_FrameOf10000ObjectsWith1000Updating(benchmark::State& state) {
  Clock::UseVirtual(1'800'000'000);
  GameObject& root = GameObject::Create("root");
  for (int index = 0; index < 10'000; ++index) {
    GameObject& object = GameObject::Create("object", &root);
    if (index % 10 == 0) {
      object.AddComponent<Spinner>();
    } else {
      object.AddComponent<Inert>();
    }
  }
  World& world = World::Get();
  world.Frame();
  world.Frame();
  for (auto _ : state) {
    Clock::Advance(1.0 / 60);
    world.Frame();
  }
  state.counters["updating"] = static_cast<double>(world.UpdateListSize());
  Destroy(root);
  world.Frame();
}
BENCHMARK(BM_FrameOf10000ObjectsWith1000Updating)->Unit(benchmark::kMicrosecond);

void BM_RaiseAnEventToTenHandlers(benchmark::State& state) {
  Event<int> event;
  std::vector<Listener> listeners(10);
  for (Listener& listener : listeners) event += {listener, &Listener::Hear};
  const long before = allocations;
  for (auto _ : state) event(1);
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RaiseAnEventToTenHandlers);

void BM_ResumeAThousandRoutinesAFrame(benchmark::State& state) {
  Clock::UseVirtual(1'800'000'000);
  auto& pulser = GameObject::Create("pulser").AddComponent<Pulser>();
  for (int index = 0; index < 1000; ++index) pulser.StartRoutine(pulser.Pulse());
  World& world = World::Get();
  world.Frame();
  world.Frame();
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

}  // namespace
