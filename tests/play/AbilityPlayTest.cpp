#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "abilities/AbilityEntity.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/AbilitySaveData.h"
#include "engine/data/Enum.h"
#include "game/RecordsController.h"
#include "save/SaveData.h"
#include "tests/support/PlayProcess.h"

namespace fs = std::filesystem;

namespace {

struct AbilityCase {
  AbilityType ability;
  int level;
  /// What to look for once it fired: the blocks broken by its firing, at least.
  int64_t blocksAtLeast;
  /// Seconds from the tap to the shot, when its look is at its fullest.
  double shotAfter = 0.5;
};

class AbilityPlayTest : public testing::TestWithParam<AbilityCase> {};

/// The content id of the ability of that type.
std::string IdOf(AbilityType type) {
  for (const auto& ref : AbilityManagerData::Instance()->abilityEntities) {
    if (ref.Get() && ref->abilityType == type) return ref->id;
  }
  return {};
}

/// A player past the tutorials holding the ability at the case's level in the bar's first slot: a tap on the slot
/// fires it, it shows on the wall upright and sideways, and it does what its level says.
TEST_P(AbilityPlayTest, ATapOnTheBarsSlotFiresItOnTheWall) {
  const AbilityCase c = GetParam();
  const std::string name(EnumName(c.ability));
  const fs::path folder = fs::temp_directory_path() / fmt::format("ability-play-{}-{}", name, getpid());
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  const auto prepare = [c] {
    SkipTutorialsOnLoad();
    SaveSystem::OnLoadCompleted += Callback<>::Unowned([c] {
      AbilitySaveData& abilities = *SaveData::Instance().abilitySaveData;
      const std::string id = IdOf(c.ability);
      abilities.abilityEntitySaveDatas[id] = {.abilityID = id, .rawLevel = c.level, .quantity = 1};
      AbilitySlotSaveData& slot = abilities.abilitiesEquippedDictionary["abilityslot1"];
      slot.abilitySlotID = "abilityslot1";
      slot.isUnlocked = true;
      slot.abilityEquippedID = id;
    });
  };
  const std::string script = fmt::format(R"(wait 5
press abilityslot1
wait {2}
shot {0}/{1}.png
resize 960x540
wait 0.3
shot {0}/{1}-sideways.png
resize 540x960
wait 5
)",
                                         folder.string(), name, c.shotAfter);
  const auto report = [](int, std::ostream& answers) {
    answers << fmt::format("blocks {}\n", RecordsController::GetDoubleRecord(Record::LifetimeBlocksBroken));
  };
  const PlayOutcome run =
      PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--offline"},
                       script, folder / "answers", folder / "errors", prepare, report);
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
  double blocks = -1;
  ASSERT_EQ(std::sscanf(run.answers.c_str(), "blocks %lf", &blocks), 1) << run.answers;
  EXPECT_GE(blocks, c.blocksAtLeast);
  for (const std::string& shot : {name + ".png", name + "-sideways.png"}) EXPECT_GT(fs::file_size(folder / shot), 0U);
  if (!testing::Test::HasFailure()) fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    EveryAbility, AbilityPlayTest,
    testing::Values(AbilityCase{AbilityType::TNT, 3, 5}, AbilityCase{AbilityType::FrostAura, 1, 0, 2},
                    AbilityCase{AbilityType::SlowDownTime, 1, 0, 1.5},
                    AbilityCase{AbilityType::EnchantSpell, 1, 0, 1.5}, AbilityCase{AbilityType::Teleport, 1, 0, 3}),
    [](const testing::TestParamInfo<AbilityCase>& info) { return std::string(EnumName(info.param.ability)); });

}  // namespace
