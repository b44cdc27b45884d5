#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "activities/furnace/FurnaceController.h"
#include "activities/furnace/FurnaceManager.h"
#include "bench/Figures.h"
#include "bench/InChild.h"
#include "content/ContentLoader.h"
#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "engine/scene/World.h"
#include "foundation/FEntityManager.h"
#include "game/StatController.h"
#include "mining/BlockData.h"
#include "save/SaveData.h"

namespace {

constexpr int32_t WEEK = 7 * 24 * 3600;

/// Every furnace with a long order of a two-ingredient recipe, the first hour boosted and duplicates on, as a player
/// who left them all running finds them.
void StartLongOrders() {
  for (const char* id : {"stone", "clay"}) {
    auto& entry = SaveData::Instance().blockSaveDatas[id];
    entry.id = id;
    entry.amount = int64_t{1} << 40;
  }
  for (const auto& furnace : FurnaceManager::Instance()->furnaceControllers()) {
    furnace->CancelOps();
    furnace->ConvertNum(FEntityManager::Get<BlockData>("strongholdbrick"), 1'000'000);
    furnace->ActivateBoost(3600, FurnaceBoostLevel::x4);
  }
}

/// The furnaces as the game start makes them, once for every run of the benchmark.
void MakeFurnaces() {
  static bool made = false;
  if (made) return;
  made = true;
  Paths::SetDataDirectory(std::filesystem::temp_directory_path() / "tunnelmancer-furnace-bench");
  Clock::UseVirtual(1'800'000'000);
  ContentLoader::RegisterContent();
  StatController::UpdatePlayerStat(Stat::FurnaceDupeChance, "bench", 25, false);
  FurnaceManager::CreateSingleton();
  FurnaceManager::Instance()->Setup();
  World::Get().Frame();
}

void FurnaceWeekAway(benchmark::State& state) {
  // In a process of its own: the furnaces it makes would stay in the world that the game benchmarks start in.
  const double milliseconds = InChild([] {
    MakeFurnaces();
    constexpr int RUNS = 200;
    double total = 0;
    for (int run = 0; run < RUNS; ++run) {
      StartLongOrders();
      const double lastSave = Clock::UnbiasedUtc();
      Clock::Advance(WEEK);
      const auto start = std::chrono::steady_clock::now();
      FurnaceManager::Instance()->SetupBoostFromResume(lastSave);
      FurnaceManager::Instance()->HandleIdleReturnTime(WEEK);
      total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    return total / RUNS;
  });
  for (auto _ : state) state.SetIterationTime(milliseconds / 1000);
}

}  // namespace

BENCHMARK(FurnaceWeekAway)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
const bool furnaceTarget =
    Figures::ExpectMilliseconds("a week away of busy furnaces", "FurnaceWeekAway/iterations:1/manual_time", 16);
