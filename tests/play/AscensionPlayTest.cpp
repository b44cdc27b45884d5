#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "activities/ActivitySaveData.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "tests/support/PlayProcess.h"

namespace fs = std::filesystem;

namespace {

/// A player five prestiges in, taken to the tenth before the save loads, with a furnace smelting, the drill and the
/// pickaxe power cooling down and chests in their slots, who ascends from the map's ascension tab by taps. Armour
/// and biome gear start again and companions stay, as the tab says.
TEST(AscensionPlayTest, AnAscensionStartsPickaxesItemsMeterFurnacesAndAbilitiesAgainAndKeepsTheChests) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("ascension-play-{}", getpid());
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  fs::copy_file(FIFTH_PRESTIGE_SAVE, folder / "data" / "quorvel-fifth.json");
  const auto prepare = [] {
    SkipTutorialsOnLoad();
    SaveSystem::OnLoadCompleted += Callback<>::Unowned([] {
      SaveData& save = SaveData::Instance();
      save.prestigeLevel = 10;
      save.onFireCoolDown = 300;
      save.abilitySaveData->abilityEntitySaveDatas.at("drillability").cooldown = 500;
      save.blockSaveDatas.at("sand").amount = 2;
      auto order = std::make_unique<FurnaceOperationSaveData>();
      order->furnaceBlockID = "glass";
      order->IsActive = true;
      order->CraftQueueTotalSize = 10;
      order->RemainingBlocksToCraft = 10;
      // Longer than any time away the load pays, so the order is still running when the player ascends.
      order->RemainingCraftTime = order->TotalBlockCraftTime = order->BoostedCraftTime = 1e7f;
      save.furnaceSaveDatas.at("furnace").furnaceOperationSaveData = std::move(order);
    });
  };
  const std::string script = R"(wait 4
press Collect
wait 2
expect /furnaceSaveDatas/furnace/furnaceOperationSaveData/RemainingBlocksToCraft == 10
press MapButton
wait 1
press Tab3
wait 1
press Ascend
wait 1
press Ascend
wait 4
expect /ascensionLevel == 1
expect /prestigeLevel == 0
expect /pickaxeSaveDatas/moonpickaxe/level == 0
expect /pickaxeSaveDatas/sapphirepickaxe/level == 0
expect /pickaxeSaveDatas/oakwoodpickaxe/level == 1
expect /activePickaxeID == "oakwoodpickaxe"
expect /onFireCoolDown == 0
expect /abilitySaveData/abilityEntitySaveDatas/drillability/cooldown == 0
expect /furnaceSaveDatas/furnace/furnaceOperationSaveData/RemainingBlocksToCraft == 0
expect /blockSaveDatas/sand/amount == 42
expect /ppsItems/silver_boots/level == 0
expect /ppsItems/pps_biome_bed/level == 0
expect /ppsItems/pps_companion_wolf/level == 3
expect /chestSlotSaveDatas/chestslot3/chestID == "ironchest"
)";
  const PlayOutcome run =
      PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--offline"},
                       script, folder / "answers", folder / "errors", prepare);
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
  if (!testing::Test::HasFailure()) fs::remove_all(folder);
}

}  // namespace
