#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "abilities/AbilityEntity.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/AbilitySaveData.h"
#include "engine/data/Enum.h"
#include "game/GameData.h"
#include "game/RecordsController.h"
#include "game/SceneController.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/special/GasController.h"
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
  /// What a player does next once the shots are taken, such as answering the ability's popup.
  const char* then = "";
  /// The biome the player digs in, by its id, when not the first.
  const char* biome = nullptr;
  /// A line the ability keeps in its save after its use, if it keeps one.
  const char* kept = nullptr;
};

class AbilityPlayTest : public testing::TestWithParam<AbilityCase> {};

/// Quick taps on the hot potato, where it hangs upright: some fall while it grows and count for nothing.
const std::string POTATO_TAPS = [] {
  std::string taps;
  for (int tap = 0; tap < 60; ++tap) taps += "tap 0.5 0.46\nwait 0.05\n";
  return taps;
}();

/// Taps on the wall while the beast is loose: each breaks a block, however tough.
const std::string BEAST_TAPS = [] {
  std::string taps;
  for (int tap = 0; tap < 6; ++tap) taps += "tap 0.5 0.4\nwait 0.3\n";
  return taps;
}();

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
      if (c.biome) {
        SaveData::Instance().activeBiomeID = c.biome;
        BiomeSaveData& biome = SaveData::Instance().biomeSaveDatas[c.biome];
        biome.id = c.biome;
        biome.unlocked = true;
        biome.unlockedAmount = 1;
      }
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
wait 0.5
{3}
wait 5
)",
                                         folder.string(), name, c.shotAfter, c.then);
  const auto report = [c](int, std::ostream& answers) {
    answers << fmt::format("blocks {}\n", RecordsController::GetDoubleRecord(Record::LifetimeBlocksBroken));
    // What an ability keeps between uses, such as the bucket's liquid.
    for (const auto& [key, value] :
         SaveData::Instance().abilitySaveData->abilityEntitySaveDatas[IdOf(c.ability)].stringDictionary) {
      answers << fmt::format("kept {} {}\n", key, value);
    }
  };
  const PlayOutcome run =
      PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--offline"},
                       script, folder / "answers", folder / "errors", prepare, report);
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
  double blocks = -1;
  ASSERT_EQ(std::sscanf(run.answers.c_str(), "blocks %lf", &blocks), 1) << run.answers;
  EXPECT_GE(blocks, c.blocksAtLeast);
  if (c.kept) EXPECT_NE(run.answers.find(c.kept), std::string::npos) << run.answers;
  for (const std::string& shot : {name + ".png", name + "-sideways.png"}) EXPECT_GT(fs::file_size(folder / shot), 0U);
  if (!testing::Test::HasFailure()) fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    EveryAbility, AbilityPlayTest,
    testing::Values(AbilityCase{AbilityType::TNT, 3, 5}, AbilityCase{AbilityType::FrostAura, 1, 0, 2},
                    AbilityCase{AbilityType::SlowDownTime, 1, 0, 1.5}, AbilityCase{AbilityType::SpeedUpTime, 1, 0, 1},
                    AbilityCase{AbilityType::Buffer, 1, 0, 0.5}, AbilityCase{AbilityType::EnchantSpell, 1, 0, 1.5},
                    AbilityCase{AbilityType::Teleport, 1, 0, 3},
                    AbilityCase{AbilityType::BlockDiscovery, 1, 0, 1.5, "press DiscoveryChoice1"},
                    AbilityCase{AbilityType::BlockRandomizer, 1, 0, 2.5},
                    AbilityCase{AbilityType::LightningStrike, 1, 1, 0.7},
                    AbilityCase{AbilityType::MobDiscovery, 1, 0, 1.5},
                    AbilityCase{AbilityType::StatusEffectStrength, 1, 0, 2},
                    // Tapped past its third size, the potato breaks nine blocks when it goes off.
                    AbilityCase{AbilityType::Potato, 1, 9, 2, POTATO_TAPS.c_str()},
                    // In the ocean an empty bucket scoops up water, which pours over the wall as it goes in.
                    AbilityCase{AbilityType::Bucket, 1, 0, 0.3, "", "ocean", "kept bucket water"},
                    // A part of the beast puts its aura over the view; the beast itself wins every tap.
                    AbilityCase{AbilityType::TheBeastHead, 1, 0, 1},
                    AbilityCase{AbilityType::TheBeastMainAbility, 1, 6, 1.5, BEAST_TAPS.c_str()}),
    [](const testing::TestParamInfo<AbilityCase>& info) { return std::string(EnumName(info.param.ability)); });

/// A player holding the beast's five parts in the five slots of the bar fires them one after another; with the fifth
/// the beast is assembled into the first slot, and a tap on that slot lets it loose: every tap on the wall breaks a
/// block. The beast stays in the slot for the next launch.
TEST(BeastPlayTest, FivePartsFiredFromTheBarAssembleTheBeastWhichTheFirstSlotThenFires) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("beast-play-{}", getpid());
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  const std::vector<std::string> slots{"abilityslot1", "abilityslot2", "abilityslot3", "abilityslotskill",
                                       "abilityslotendershop"};
  const std::vector<AbilityType> parts{AbilityType::TheBeastLeftArm, AbilityType::TheBeastRightArm,
                                       AbilityType::TheBeastLeftLeg, AbilityType::TheBeastRightLeg,
                                       AbilityType::TheBeastHead};
  const auto prepare = [&] {
    SkipTutorialsOnLoad();
    SaveSystem::OnLoadCompleted += Callback<>::Unowned([slots, parts] {
      AbilitySaveData& abilities = *SaveData::Instance().abilitySaveData;
      for (size_t index = 0; index < parts.size(); ++index) {
        const std::string id = IdOf(parts[index]);
        abilities.abilityEntitySaveDatas[id] = {.abilityID = id, .rawLevel = 1, .quantity = 1};
        AbilitySlotSaveData& slot = abilities.abilitiesEquippedDictionary[slots[index]];
        slot.abilitySlotID = slots[index];
        slot.isUnlocked = true;
        slot.abilityEquippedID = id;
      }
    });
  };
  std::string script = "wait 5\n";
  for (const std::string& slot : slots) script += fmt::format("press {}\nwait 0.5\n", slot);
  script += fmt::format(
      "wait 1\nexpect /abilitySaveData/abilitiesEquippedDictionary/abilityslot1/abilityEquippedID == \"{}\"\n"
      "expect /abilitySaveData/abilitiesEquippedDictionary/abilityslot2/abilityEquippedID == \"{}\"\n"
      "press abilityslot1\nwait 1.5\nshot {}/beast.png\n{}wait 1\n",
      "thebeast", "beastrightarm", folder.string(), BEAST_TAPS);
  const auto report = [](int, std::ostream& answers) {
    answers << fmt::format("blocks {}\n", RecordsController::GetDoubleRecord(Record::LifetimeBlocksBroken));
  };
  const PlayOutcome run =
      PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--offline"},
                       script, folder / "answers", folder / "errors", prepare, report);
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
  double blocks = -1;
  ASSERT_EQ(std::sscanf(run.answers.c_str(), "blocks %lf", &blocks), 1) << run.answers;
  EXPECT_GE(blocks, 6) << "each tap of the loose beast breaks a block";
  EXPECT_GT(fs::file_size(folder / "beast.png"), 0U);
  if (!testing::Test::HasFailure()) fs::remove_all(folder);
}

/// A player digging in the sun while its hydrogen hangs over the wall, with the gas compressor, the reload, the mob
/// discovery and the snowball in the bar. The compressor fills 40 % a use, and the HUD says so; the reload cuts its
/// cooldown by half a minute, so that the second use comes early; the third use empties the tank into three blocks of
/// hydrogen. Then the mob discovery brings creatures in and the snowball knocks one of them out.
TEST(CoolingAbilityPlayTest, TheCompressorPaysOnItsThirdUseTheReloadBringsItBackEarlyAndTheSnowballHitsAMob) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("cooling-play-{}", getpid());
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  const std::vector<std::pair<std::string, AbilityType>> bar{{"abilityslot1", AbilityType::GasCompressor},
                                                             {"abilityslot2", AbilityType::Reload},
                                                             {"abilityslot3", AbilityType::MobDiscovery},
                                                             {"abilityslotskill", AbilityType::Snowball}};
  const auto prepare = [bar] {
    SkipTutorialsOnLoad();
    SaveSystem::OnLoadCompleted += Callback<>::Unowned([bar] {
      AbilitySaveData& abilities = *SaveData::Instance().abilitySaveData;
      for (const auto& [slotId, type] : bar) {
        const std::string id = IdOf(type);
        abilities.abilityEntitySaveDatas[id] = {.abilityID = id, .rawLevel = 1, .quantity = 1};
        AbilitySlotSaveData& slot = abilities.abilitiesEquippedDictionary[slotId];
        slot.abilitySlotID = slotId;
        slot.isUnlocked = true;
        slot.abilityEquippedID = id;
      }
      SaveData::Instance().activeBiomeID = "sun";
      BiomeSaveData& sun = SaveData::Instance().biomeSaveDatas["sun"];
      sun.id = "sun";
      sun.unlocked = true;
      sun.unlockedAmount = 1;
    });
    // The sun's heat has brought its hydrogen out.
    SceneController::OnMainSceneStart += Callback<>::Unowned(
        [] { GasController::instance()->SetGasPresent(BlockManagerData::Instance()->hydrogen.Get(), true); });
  };
  // The tank's fill as the save keeps it.
  const std::string fill = "/abilitySaveData/abilityEntitySaveDatas/gascompressorability/floatDictionary/gfp";
  const std::string script = fmt::format(R"(wait 5
press abilityslot1
until 2 40%
expect {1} > 0.39
shot {0}/compressor.png
wait 1
press abilityslot2
wait 90
press Keep digging
wait 0.5
press abilityslot1
until 2 80%
expect {1} > 0.79
wait 121
press abilityslot1
wait 2
expect {1} == 0
press abilityslot3
wait 1.5
press abilityslotskill
wait 0.4
shot {0}/snowball.png
wait 3
resize 960x540
wait 0.5
shot {0}/cooling-sideways.png
)",
                                         folder.string(), fill);
  const auto report = [](int, std::ostream& answers) {
    answers << fmt::format("hydrogen {} snowball hits {}\n",
                           GameData::GetInventoryCount(*BlockManagerData::Instance()->hydrogen.Get()),
                           RecordsController::GetIntRecord(Record::SnowballMobHit));
  };
  const PlayOutcome run =
      PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--offline"},
                       script, folder / "answers", folder / "errors", prepare, report);
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
  long long hydrogen = -1;
  int hits = -1;
  ASSERT_EQ(std::sscanf(run.answers.c_str(), "hydrogen %lld snowball hits %d", &hydrogen, &hits), 2) << run.answers;
  // A mob knocked out may bring hydrogen of its own.
  EXPECT_GE(hydrogen, 3);
  EXPECT_EQ(hits, 1);
  for (const char* shot : {"compressor.png", "snowball.png", "cooling-sideways.png"})
    EXPECT_GT(fs::file_size(folder / shot), 0U);
  if (!testing::Test::HasFailure()) fs::remove_all(folder);
}

}  // namespace
