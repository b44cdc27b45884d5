#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeSaveData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/effects/PickaxeLevelObjects.h"
#include "pickaxes/ui/UIPickaxeGlow.h"
#include "pickaxes/ui/UIPickaxeInventoryTab.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "tests/support/PlayProcess.h"

namespace fs = std::filesystem;

namespace {

/// What glows once the script is done: the pickaxe on the wall, and in the pickaxe tab its top display and the items.
void ReportGlow(std::ostream& answers) {
  const PickaxeScript& pickaxe = *PickaxeScript::Instance;
  const auto& wall = *pickaxe.Object().GetComponent<PickaxeGlowScript>();
  const auto* model = pickaxe.Object().Find("Graphic")->GetComponent<MeshRenderer>();
  const bool tinted =
      model->SharedMaterial()->GetColor(wall.textureColorName) == PickaxeController::GlowColorForLevel(10);
  answers << fmt::format("wall {} {}\n", wall.glowEnabled, tinted);
  const auto* tab = GameObject::FindAnywhere("PickaxeInventoryTab")->GetComponent<UIPickaxeInventoryTab>();
  answers << fmt::format("top {}\n", tab->glowImg->IsShown());
  for (const auto& item : tab->Items()) {
    if (PickaxeController::IsUnlocked(*item->pickaxeData)) {
      answers << fmt::format("{} {}\n", item->pickaxeData->id, item->glowImg->IsShown());
    }
  }
}

/// A player nine prestiges in whose wood pickaxe has reached level ten and whose clay pickaxe is at level nine: the
/// wood one glows on the wall and in the pickaxe tab, upright and turned sideways, and the clay one does not.
TEST(PickaxeGlowPlayTest, ALevelTenPickaxeGlowsOnTheWallInTheTabsListAndInItsTopDisplay) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("pickaxe-glow-play-{}", getpid());
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  const auto prepare = [] {
    SkipTutorialsOnLoad();
    SaveSystem::OnLoadCompleted += Callback<>::Unowned([] {
      SaveData& save = SaveData::Instance();
      save.prestigeLevel = 9;
      save.pickaxeSaveDatas["oakwoodpickaxe"] = {.id = "oakwoodpickaxe", .level = 10};
      save.pickaxeSaveDatas["claypickaxe"] = {.id = "claypickaxe", .level = 9};
    });
  };
  // Set TUNNELMANCER_SHOTS to a folder to keep the pictures.
  const char* keep = std::getenv("TUNNELMANCER_SHOTS");
  const fs::path shots = keep ? fs::path(keep) : folder;
  const std::string script = fmt::format(R"(wait 5
shot {0}/wall.png
press ItemsButton
wait 1
press Tab1
wait 1.2
shot {0}/tab.png
resize 960x540
wait 1.2
shot {0}/tab-sideways.png
)",
                                         shots.string());
  const PlayOutcome run = PlayInOwnProcess(
      {"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--offline"}, script,
      folder / "answers", folder / "errors", prepare, [](int, std::ostream& answers) { ReportGlow(answers); });
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
  EXPECT_EQ(run.answers, "wall true true\ntop true\noakwoodpickaxe true\nclaypickaxe false\n");
  for (const char* shot : {"wall.png", "tab.png", "tab-sideways.png"}) EXPECT_GT(fs::file_size(shots / shot), 0U);
  if (!testing::Test::HasFailure()) fs::remove_all(folder);
}

}  // namespace
