/*
 * Times turning a world of block records into JSON and reading it back. MakeWorld builds the input
 * before the timed loops start, and each record names its keys once, in Describe, for both
 * directions.
 */
#include <benchmark/benchmark.h>

#include "engine/data/Archive.h"

namespace {

ENUM(Ore, int32_t, Stone, Copper, Iron, Gold, Crystal)

struct BlockRecord {
  std::string id;
  int64_t mined = 0;
  double health = 0;
  float hardness = 0;
  Ore ore = Ore::Stone;
  OrderedMap<Ore, int32_t> drops;
  void Describe(Archive& archive) {
    archive("id", id);
    archive("mined", mined);
    archive("health", health);
    archive("hardness", hardness);
    archive("ore", ore);
    archive("drops", drops);
  }
};

struct WorldRecord {
  std::vector<BlockRecord> blocks;
  OrderedMap<std::string, double> totals;
  void Describe(Archive& archive) {
    archive("blocks", blocks);
    archive("totals", totals);
  }
};

WorldRecord MakeWorld(int count) {
  WorldRecord world;
  for (int i = 0; i < count; ++i) {
    // Every value follows from the index, so each run gets the same data: block 8 has 296 mined,
    // ore Gold (8 % 5 = 3), 2 gold drops and 8 iron ones.
    BlockRecord block{.id = "block_" + std::to_string(i),
                      .mined = i * 37,
                      .health = i / 7.0,
                      .hardness = static_cast<float>(i) * 0.1f,
                      .ore = static_cast<Ore>(i % 5)};
    block.drops[Ore::Gold] = i % 3;
    block.drops[Ore::Iron] = i;
    world.blocks.push_back(std::move(block));
    world.totals.insert_or_assign("total_" + std::to_string(i), i * 1.5);
  }
  return world;
}

void WriteRecord(benchmark::State& state) {
  const WorldRecord world = MakeWorld(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ToJson(world, JsonOptions::Save()));
}

void ReadRecord(benchmark::State& state) {
  const std::string json = ToJson(MakeWorld(static_cast<int>(state.range(0))), JsonOptions::Save());
  for (auto _ : state) {
    // A new world for each pass, so no read meets blocks or totals left by the last; making and
    // destroying it is timed too.
    WorldRecord world;
    FromJson(json, world, JsonOptions::Save(), "bench.json");
    benchmark::DoNotOptimize(world);
  }
  // Passes times the text's length, from which the library reports bytes per second.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}

BENCHMARK(WriteRecord)->Arg(5000);
BENCHMARK(ReadRecord)->Arg(5000);

}  // namespace
