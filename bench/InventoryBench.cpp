#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/Features.h"
#include "bench/Figures.h"
#include "bench/InChild.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/inventory/UIBlockInventoryTab.h"
#include "mining/wall/BlockLevelManager.h"
#include "platform/AgeGate.h"
#include "ui/UIScreenManager.h"
#include "ui/UITabbedWindow.h"

namespace {

void Frame() {
  Clock::Advance(1.0 / 60);
  World::Get().Frame();
}

/// The game launched into its main scene, on the virtual clock, with every biome open and one of every block owned,
/// so that the inventory lists all it can.
void LaunchWithEverything() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tunnelmancer-inventory-bench";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  Paths::SetDataDirectory(folder);
  Clock::UseVirtual(1'800'000'000);
  Canvases::SetScreenSize({540, 960});
  RegisterFeatures();
  AgeGate::Record(30);
  World::Get().LoadScene("__Scenes/LoadingScene");
  for (int i = 0; i < 10; ++i) Frame();
  for (const auto& biome : BiomeManagerData::Instance()->biomeDataCollection) {
    if (biome.Get()) BiomeController::Instance()->UnlockBiome(*biome.Get());
  }
  for (const auto& block : BlockManagerData::Instance()->blockDataCollection) {
    if (block.Get()) GameData::AddBlockToInventory(*block.Get(), 1);
  }
  UIScreenManager::Instance()->BackToRoot();
  Frame();
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Each measure runs in a process of its own: the game it launches would stay in the world that later benchmarks
// measure their frames in.

// Opening the block tab with every biome open and every block owned: the sections built afresh, the list's visible
// cells filled and the frame that lays them out.
void OpenInventoryOfEveryBlock(benchmark::State& state) {
  const double milliseconds = InChild([] {
    LaunchWithEverything();
    constexpr int RUNS = 200;
    double total = 0;
    for (int run = 0; run < RUNS; ++run) {
      UIScreenManager::Instance()->BackToRoot();
      Frame();
      const auto start = std::chrono::steady_clock::now();
      auto* window = UIScreenManager::Instance()->Show<UITabbedWindow>("InventoryMenu");
      window->ShowTabIndex(0);
      window->Object().GetComponentInChildren<UIBlockInventoryTab>(true)->UpdateItems();
      Frame();
      total += MillisecondsSince(start);
    }
    return total / RUNS;
  });
  for (auto _ : state) state.SetIterationTime(milliseconds / 1000);
}
BENCHMARK(OpenInventoryOfEveryBlock)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
const bool inventoryTarget = Figures::ExpectMilliseconds("opening the inventory of every block",
                                                         "OpenInventoryOfEveryBlock/iterations:1/manual_time", 16);

// A thousand blocks broken at once, as a big explosion does: all but thirty settled by the biome's shares, the
// thirty broken one by one, the blocks counted into the inventory.
void BreakAThousandBlocks(benchmark::State& state) {
  const double milliseconds = InChild([] {
    LaunchWithEverything();
    UIScreenManager::Instance()->BackToRoot();
    Frame();
    constexpr int RUNS = 30;
    double total = 0;
    for (int run = 0; run < RUNS; ++run) {
      const auto start = std::chrono::steady_clock::now();
      BlockLevelManager::BreakBlocks(1000, 0, false, "", true);
      total += MillisecondsSince(start);
      // The game plays on between big breaks, and the debris of one has settled before the next.
      for (int frame = 0; frame < 240; ++frame) Frame();
    }
    return total / RUNS;
  });
  for (auto _ : state) state.SetIterationTime(milliseconds / 1000);
}
BENCHMARK(BreakAThousandBlocks)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
const bool breakingTarget =
    Figures::ExpectMilliseconds("breaking a thousand blocks", "BreakAThousandBlocks/iterations:1/manual_time", 5);

}  // namespace
