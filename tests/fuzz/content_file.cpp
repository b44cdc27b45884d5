// Feeds arbitrary bytes in place of one of the shipped content files (the tables of data/content/, the configurations
// read with the same rules, and the texts of data/text/), and reads them as the game does at start. The input's first
// line names the file below data/, such as "content/mobs.json"; the rest is what the file holds. A file that will not
// do must be refused with a `DataError` naming it; nothing else may come of it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "abilities/AbilityManagerData.h"
#include "abilities/status/StatusEffectManagerData.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "chests_bosses/chests/ChestMemory.h"
#include "chests_bosses/mobs/MobManagerData.h"
#include "content/ContentLoader.h"
#include "engine/core/Paths.h"
#include "engine/data/DataError.h"
#include "engine/data/Files.h"
#include "engine/data/Terms.h"
#include "events/dailyrewards/DailyRewardEntity.h"
#include "events/goals/SeasonalGoalData.h"
#include "game/PPSItemManagerData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/effects/BiomeLook.h"
#include "pickaxes/PickaxeControllerData.h"
#include "progression/skills/SkillControllerManagerData.h"
#include "tests/fuzz/FuzzInput.h"
#include "tutorials/TutorialEntity.h"

namespace fs = std::filesystem;

namespace {

/// One file that can be replaced, and how the game reads what it belongs to.
struct Replaceable {
  fs::path relative;
  std::function<void(const fs::path& root)> read;
};

template <class T>
Replaceable Config() {
  const std::string name = TypeName<T>();
  return {fs::path("config") / (name + ".json"),
          [name](const fs::path& root) { (void)ContentLoader::LoadConfig<T>(root / "config", name); }};
}

/// A copy of the shipped files to replace one of at a time, and the list of them.
const std::vector<Replaceable>& Files() {
  static const std::vector<Replaceable> files = [] {
    const fs::path root = FuzzInput::Folder() / "data";
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(Paths::Asset("data/content"), root / "content", fs::copy_options::recursive);
    fs::copy(Paths::Asset("data/config"), root / "config", fs::copy_options::recursive);
    fs::create_directories(root / "text");
    for (const auto& item : fs::directory_iterator(Paths::Asset("data/text"))) {
      if (item.path().extension() == ".json") fs::copy_file(item.path(), root / "text" / item.path().filename());
    }
    std::vector<fs::path> tables;
    for (const auto& item : fs::recursive_directory_iterator(root / "content")) {
      if (item.path().extension() == ".json") tables.push_back(fs::relative(item.path(), root));
    }
    std::sort(tables.begin(), tables.end());
    std::vector<Replaceable> all;
    for (const fs::path& table : tables) {
      all.push_back({table, [](const fs::path& at) { (void)ContentLoader::LoadFolder(at / "content"); }});
    }
    for (const auto& item : fs::directory_iterator(root / "text")) {
      all.push_back({fs::relative(item.path(), root), [](const fs::path& at) {
                       Terms::LoadFolder(at / "text");
                       (void)Terms::Get("UI_POPUP/CONFLICT_PPS", {{"NUM", "12"}});
                     }});
    }
    for (Replaceable config :
         {Config<PPSItemManagerData>(), Config<PPSEquipmentManagerData>(), Config<BlockManagerData>(),
          Config<BiomeManagerData>(), Config<BiomeEffectData>(), Config<PickaxeControllerData>(),
          Config<SkillControllerManagerData>(), Config<AbilityManagerData>(), Config<StatusEffectManagerData>(),
          Config<MobManagerData>(), Config<ChestManagerData>(), Config<ChestMemoryManagerData>(),
          Config<DailyRewardManagerData>(), Config<SeasonalGoalManagerData>(), Config<TutorialManagerData>()}) {
      all.push_back(std::move(config));
    }
    return all;
  }();
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput::QuietLog();
  static const bool ready = [] {
    ContentLoader::RegisterContent();
    return true;
  }();
  (void)ready;
  const std::string input = FuzzInput::Text(data, size);
  const size_t lineEnd = input.find('\n');
  if (lineEnd == std::string::npos) return 0;
  const fs::path name = input.substr(0, lineEnd);
  const auto chosen = std::ranges::find(Files(), name, &Replaceable::relative);
  if (chosen == Files().end()) return 0;
  const fs::path root = FuzzInput::Folder() / "data", file = root / chosen->relative;
  const std::string shipped = ReadFile(file);
  FuzzInput::WriteFile(file, std::string_view(input).substr(lineEnd + 1));
  try {
    chosen->read(root);
  } catch (const DataError&) {
  }
  FuzzInput::WriteFile(file, shipped);
  return 0;
}
