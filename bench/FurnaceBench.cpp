#include <benchmark/benchmark.h>

#include <filesystem>

#include "activities/furnace/FurnaceController.h"
#include "activities/furnace/FurnaceManager.h"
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
  MakeFurnaces();
  for (auto _ : state) {
    state.PauseTiming();
    StartLongOrders();
    const double lastSave = Clock::UnbiasedUtc();
    Clock::Advance(WEEK);
    state.ResumeTiming();
    FurnaceManager::Instance()->SetupBoostFromResume(lastSave);
    FurnaceManager::Instance()->HandleIdleReturnTime(WEEK);
  }
  state.SetLabel("target under 16 ms");
}

}  // namespace

BENCHMARK(FurnaceWeekAway)->Unit(benchmark::kMillisecond);
