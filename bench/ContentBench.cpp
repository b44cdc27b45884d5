#include <benchmark/benchmark.h>

#include "bench/Figures.h"
#include "content/ContentKinds.h"
#include "content/ContentLoader.h"
#include "engine/core/Paths.h"

// Every table of data/content/ into a new registry, as the game does on its first lookup.
static void LoadAllContent(benchmark::State& state) {
  RegisterContentKinds();
  for (auto _ : state) benchmark::DoNotOptimize(ContentLoader::LoadFolder(Paths::Asset("data/content")));
}
BENCHMARK(LoadAllContent)->Unit(benchmark::kMillisecond);
static const bool contentTarget = Figures::ExpectMilliseconds("loading all content", "LoadAllContent", 50);
