#include <benchmark/benchmark.h>

#include "content/ContentKinds.h"
#include "content/ContentLoader.h"
#include "engine/core/Paths.h"

// Every table of data/content/ into a new registry, as the game does on its first lookup.
static void LoadAllContent(benchmark::State& state) {
  RegisterContentKinds();
  for (auto _ : state) benchmark::DoNotOptimize(ContentLoader::LoadFolder(Paths::Asset("data/content")));
  state.SetLabel("budget 50 ms");
}
BENCHMARK(LoadAllContent)->Unit(benchmark::kMillisecond);
