#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/scene/GameObject.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "tests/support/PlayProcess.h"
#include "ui/widgets/UIGridLayout.h"

namespace fs = std::filesystem;

namespace {

/// The cells in each shown row of a section of the gear tab, such as "2 2".
std::string RowsOf(const char* section) {
  GameObject* group = GameObject::FindAnywhere(section);
  const auto* grid = group ? group->GetComponentInChildren<UIGridLayout>() : nullptr;
  if (!grid) return "none";
  std::string rows;
  for (const auto& row : grid->layouts) {
    if (!row->Object().ActiveSelf()) continue;
    rows += (rows.empty() ? "" : " ") + std::to_string(row->Object().ChildCount());
  }
  return rows;
}

/// Four armour pieces in a gear tab that fits four cells a row upright and three sideways: turned sideways they split
/// two and two rather than leave one piece alone below (the picture), and turned back they share one row again, as
/// do the block-sync store's five blocks.
TEST(GearGridPlayTest, TheGearTabsRowsStayBalancedUprightAndSideways) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("gear-grid-play-{}", getpid());
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  const auto prepare = [] {
    SkipTutorialsOnLoad();
    SaveSystem::OnLoadCompleted += Callback<>::Unowned([] {
      SaveData& save = SaveData::Instance();
      for (const char* id : {"clay_boots", "clay_chestplate", "clay_helmet", "clay_leggings", "clay_axe", "clay_hammer",
                             "clay_hoe", "clay_shovel", "clay_sword"}) {
        save.ppsItems[id] = {id, 1};
      }
    });
  };
  // Set TUNNELMANCER_SHOTS to a folder to keep the pictures.
  const char* keep = std::getenv("TUNNELMANCER_SHOTS");
  const fs::path shots = keep ? fs::path(keep) : folder;
  const std::string script = fmt::format(R"(wait 5
press ItemsButton
wait 1
press Tab2
wait 1.2
shot {0}/gear.png
resize 960x540
wait 1.2
shot {0}/gear-sideways.png
press Block sync
wait 1.2
shot {0}/blocksync-sideways.png
resize 540x960
wait 1.2
shot {0}/blocksync.png
)",
                                         shots.string());
  const PlayOutcome run =
      PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--offline"},
                       script, folder / "answers", folder / "errors", prepare, [](int, std::ostream& answers) {
                         answers << RowsOf("GearGroup-GROUP_ARMOR") << "\n" << RowsOf("BlockSyncPanel") << "\n";
                       });
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
  EXPECT_EQ(run.answers, "4\n5\n") << "turned back upright, each takes one row again";
  if (!testing::Test::HasFailure()) fs::remove_all(folder);
}

}  // namespace
