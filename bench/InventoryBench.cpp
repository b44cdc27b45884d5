#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/Features.h"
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

/// The game launched once into its main scene, on the virtual clock, with every biome open and one of every block
/// owned, so that the inventory lists all it can.
void LaunchWithEverything() {
  static const bool launched = [] {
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
    return true;
  }();
  benchmark::DoNotOptimize(launched);
}

// Opening the block tab with every biome open and every block owned: the sections built afresh, the list's visible
// cells filled and the frame that lays them out.
void OpenInventoryOfEveryBlock(benchmark::State& state) {
  LaunchWithEverything();
  for (auto _ : state) {
    state.PauseTiming();
    UIScreenManager::Instance()->BackToRoot();
    Frame();
    state.ResumeTiming();
    auto* window = UIScreenManager::Instance()->Show<UITabbedWindow>("InventoryMenu");
    window->ShowTabIndex(0);
    window->Object().GetComponentInChildren<UIBlockInventoryTab>(true)->UpdateItems();
    Frame();
  }
  state.SetLabel("target 16 ms");
}
BENCHMARK(OpenInventoryOfEveryBlock)->Unit(benchmark::kMillisecond);

// A thousand blocks broken at once, as a big explosion does: all but thirty settled by the biome's shares, the
// thirty broken one by one, the blocks counted into the inventory.
void BreakAThousandBlocks(benchmark::State& state) {
  LaunchWithEverything();
  UIScreenManager::Instance()->BackToRoot();
  Frame();
  for (auto _ : state) {
    BlockLevelManager::BreakBlocks(1000, 0, false, "", true);
    // The game plays on between big breaks, and the debris of one has settled before the next.
    state.PauseTiming();
    for (int frame = 0; frame < 240; ++frame) Frame();
    state.ResumeTiming();
  }
  state.SetLabel("target 5 ms");
}
BENCHMARK(BreakAThousandBlocks)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
