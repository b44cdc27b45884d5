#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "abilities/AbilitySaveData.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "tests/support/PlayProcess.h"

namespace fs = std::filesystem;

namespace {

/// Every load finds a player past the first three tutorials with the drill just won, so the ability tutorial is next.
void DrillJustWon() {
  SaveSystem::OnLoadCompleted += Callback<>::Unowned([] {
    SaveData& save = SaveData::Instance();
    save.tutorialsCompleted = {"fte1_swing", "fte2_buy", "fte11_fire"};
    AbilityEntitySaveData& drill = save.abilitySaveData->abilityEntitySaveDatas["drillability"];
    drill.abilityID = "drillability";
    drill.rawLevel = 1;
  });
}

/// Quit once the drill sits in a slot and before it was used: the next launch leads to the bar's drill, with no
/// hero menu or drill popup left open without its Equip button.
TEST(AbilityTutorialRestartPlayTest, AGameClosedAfterEquippingTheDrillGoesOnToUsingIt) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("ability-tutorial-restart-{}", getpid());
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  const auto play = [&folder](const std::string& script) {
    return PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--offline"},
                            script, folder / "answers", folder / "errors", DrillJustWon);
  };

  // Each tap lands on what the finger points at, as the tutorial's blocker takes no other.
  const PlayOutcome first = play(R"(until 15 Open the hero menu
wait 1.5
press HeroButton
until 5 This is the drill
wait 1
press Ability-drillability
until 5 Equip it
press UseAbility
until 5 Put it in a free slot
press Equipped-abilityslot1
wait 0.5
quit
)");
  ASSERT_EQ(first.exitCode, 0) << first.errors << first.answers;

  const PlayOutcome second = play(R"(until 15 Tap the drill to set it digging
wait 1
ui
press abilityslot1
wait 1
expect /abilitySaveData/abilityEntitySaveDatas/drillability/cooldown > 0
)");
  EXPECT_EQ(second.exitCode, 0) << second.errors << second.answers;
  EXPECT_EQ(second.answers.find("UIAbilityInfoPopup"), std::string::npos) << second.answers;
  if (!testing::Test::HasFailure()) fs::remove_all(folder);
}

}  // namespace
