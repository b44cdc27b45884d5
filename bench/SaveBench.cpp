#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

#include "bench/Figures.h"
#include "engine/core/Paths.h"
#include "engine/data/Files.h"
#include "save/SaveData.h"
#include "save/SaveReading.h"

namespace {

/// A save as a long-played game has it: 2,000 records across blocks, pickaxes, items and skills.
std::unique_ptr<SaveData> MakeSave() {
  // A save reads the game clock, which keeps its stamp in the data folder.
  Paths::SetDataDirectory(std::filesystem::temp_directory_path() / "tunnelmancer-save-bench");
  auto save = std::make_unique<SaveData>();
  for (int i = 0; i < 800; ++i) {
    const std::string id = "block_" + std::to_string(i);
    save->blockSaveDatas[id] = {.id = id, .amount = i * 31, .total = i * 977, .broken = i * 13};
  }
  for (int i = 0; i < 400; ++i) {
    const std::string id = "pickaxe_" + std::to_string(i);
    save->pickaxeSaveDatas[id] = {.id = id, .level = i % 40, .isFavorited = i % 7 == 0};
  }
  for (int i = 0; i < 400; ++i) {
    const std::string id = "item_" + std::to_string(i);
    save->ppsItems[id] = {.itemId = id, .level = i * 3};
  }
  for (int i = 0; i < 400; ++i) {
    const std::string id = "skill_" + std::to_string(i);
    save->skillTreeSkillSaveDatas[id] = {.id = id, .level = i % 5};
  }
  for (const Record record : EnumMembers<Record>()) save->recordDoubleDictionary[record] = 1.5e12;
  return save;
}

/// The saves the figures are taken on, by the benchmark's argument.
enum class Kind { Records, Late, Fifth, Ascended };

/// The synthetic save above, the late save of hours of attentive play, the save just past a fifth prestige, or the save
/// of weeks of visits past an ascension.
std::unique_ptr<SaveData> SaveOf(const benchmark::State& state) {
  const auto kind = static_cast<Kind>(state.range(0));
  if (kind == Kind::Records) return MakeSave();
  Paths::SetDataDirectory(std::filesystem::temp_directory_path() / "tunnelmancer-save-bench");
  const char* file = kind == Kind::Late ? LATE_SAVE : kind == Kind::Fifth ? FIFTH_PRESTIGE_SAVE : ASCENDED_SAVE;
  auto save = QuorvelSaveData::CreateFromJson(ReadFile(file));
  if (!save) throw std::runtime_error(std::string(file) + " does not read");
  return save;
}

void WriteSave(benchmark::State& state) {
  const auto save = SaveOf(state);
  for (auto _ : state) benchmark::DoNotOptimize(save->PrepareSaveData(false, false));
}

void ReadSave(benchmark::State& state) {
  const std::string json = *SaveOf(state)->PrepareSaveData(false, false);
  for (auto _ : state) {
    // What a load does with one file: the hash check and the reading, in one pass over the text.
    benchmark::DoNotOptimize(SaveReading::ReadChecked(json));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}

BENCHMARK(WriteSave)->ArgName("save")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadSave)->ArgName("save")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
const bool saveTargets[] = {
    Figures::ExpectMilliseconds("writing a save of 2,000 records", "WriteSave/save:0", 5),
    Figures::ExpectMilliseconds("writing a late save", "WriteSave/save:1", 5),
    Figures::ExpectMilliseconds("writing a fifth-prestige save", "WriteSave/save:2", 5),
    Figures::ExpectMilliseconds("writing an ascended save", "WriteSave/save:3", 5),
    Figures::ExpectMilliseconds("reading a save of 2,000 records", "ReadSave/save:0", 5),
    Figures::ExpectMilliseconds("reading a late save", "ReadSave/save:1", 5),
    Figures::ExpectMilliseconds("reading a fifth-prestige save", "ReadSave/save:2", 5),
    Figures::ExpectMilliseconds("reading an ascended save", "ReadSave/save:3", 5),
};

}  // namespace
