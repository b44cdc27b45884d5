#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "abilities/AbilityEntity.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/AbilitySaveData.h"
#include "abilities/kinds/BlockDiscovery.h"
#include "abilities/kinds/Bucket.h"
#include "abilities/kinds/EnchantSpell.h"
#include "engine/data/Enum.h"
#include "game/GameData.h"
#include "game/RecordsController.h"
#include "game/SceneController.h"
#include "game/StatController.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/special/GasController.h"
#include "mining/wall/BlockLevelManager.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "tests/play/AbilityPlay.h"
#include "tests/support/PlayProcess.h"

namespace fs = std::filesystem;

namespace {

struct AbilityCase {
  AbilityType ability;
  /// What to look for once it fired: the blocks broken by its firing, at least.
  int64_t blocksAtLeast = 0;
  /// Seconds from the tap to the shot, when its look is at its fullest.
  double shotAfter = 0.5;
  /// Script lines right after the tap on the slot, such as the moments when its effects come.
  const char* during = "";
  /// What a player does next once the shots are taken, such as answering the ability's popup.
  const char* then = "";
  /// The rest of the save: the biome dug in, what else the bar holds.
  void (*setup)() = nullptr;
  /// What the player does before firing it, such as calling creatures in for it to hit.
  const char* before = "";
  /// Read from the game once the story ends: empty when it did its work, else what went wrong.
  std::string (*check)() = nullptr;
  /// Mob discovery has one level only.
  bool upgrades = true;
  /// The bucket scoops with no cooldown.
  bool coolsDown = true;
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

/// The blocks broken so far, as the save counts them.
constexpr const char* BROKEN = "/recordDoubleDictionary/LifetimeBlocksBroken";

/// Each stick of TNT (four at the second level) breaks its block 0.6 s after its throw, a quarter second apart.
const std::string TNT_MOMENTS = fmt::format(R"(wait 0.5
expect {0} == 0
wait 0.2
expect {0} == 1
wait 0.25
expect {0} == 2
wait 0.25
expect {0} == 3
wait 0.25
expect {0} == 4
)",
                                            BROKEN);

std::string Unless(bool ok, const std::string& fault) { return ok ? std::string() : fault; }

std::string StatRaised(Stat stat) {
  return Unless(StatController::Get(stat) > 0, fmt::format("{} was not raised", EnumName(stat)));
}

/// A player past the tutorials has found the ability (a chest left it at its first level, with cards to spare): in the
/// hero menu they put it into the bar's first slot and upgrade it, then a tap on the slot fires it, it shows on the
/// wall upright and sideways, and it does what its level says.
TEST_P(AbilityPlayTest, FoundEquippedUpgradedAndFiredFromTheBar) {
  const AbilityCase c = GetParam();
  const std::string name(EnumName(c.ability));
  const std::string id = IdOf(c.ability);
  const fs::path folder = fs::temp_directory_path() / fmt::format("ability-play-{}-{}", name, getpid());
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  const auto prepare = [c] {
    SkipTutorialsOnLoad();
    SaveSystem::OnLoadCompleted += Callback<>::Unowned([c] {
      // The cards and picks for the second level.
      Own(c.ability, 1, 2);
      SaveData::Instance().currentPicks = 1e9;
      PutInSlot("abilityslot1", AbilityType::None);
      if (c.setup) c.setup();
    });
  };
  const std::string path = "/abilitySaveData/abilityEntitySaveDatas/" + id;
  const std::string upgrade = c.upgrades
                                  ? fmt::format(
                                        "press Equipped-abilityslot1\nwait 0.5\npress UpgradeAbility\nwait 1\nexpect "
                                        "{}/rawLevel == 2\npress Close\nwait 0.5\n",
                                        path)
                                  : std::string();
  // On a tall phone the hero menu's whole collection is in view.
  const std::string script = fmt::format(R"(wait 5
resize 540x2600
wait 0.5
press HeroButton
wait 1
press Tab0
wait 0.5
press Ability-{4}
wait 0.5
press UseAbility
wait 0.5
press Equipped-abilityslot1
wait 0.5
{5}key back
wait 1
resize 540x960
wait 0.5
expect /abilitySaveData/abilitiesEquippedDictionary/abilityslot1/abilityEquippedID == "{4}"
{6}press abilityslot1
{7}wait {2}
shot {0}/{1}.png
resize 960x540
wait 0.3
shot {0}/{1}-sideways.png
resize 540x960
wait 0.5
{3}
wait 5
expect {8}/cooldown {9} 0
)",
                                         folder.string(), name, c.shotAfter, c.then, id, upgrade, c.before, c.during,
                                         path, c.coolsDown ? ">" : "==");
  const auto report = [c](int, std::ostream& answers) {
    answers << fmt::format("blocks {}\n", RecordsController::GetDoubleRecord(Record::LifetimeBlocksBroken));
    // What an ability keeps between uses, such as the bucket's liquid.
    for (const auto& [key, value] :
         SaveData::Instance().abilitySaveData->abilityEntitySaveDatas[IdOf(c.ability)].stringDictionary) {
      answers << fmt::format("kept {} {}\n", key, value);
    }
    const std::string fault = c.check ? c.check() : std::string();
    answers << "check " << (fault.empty() ? "ok" : fault) << "\n";
  };
  const PlayOutcome run =
      PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--offline"},
                       script, folder / "answers", folder / "errors", prepare, report);
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
  double blocks = -1;
  ASSERT_EQ(std::sscanf(run.answers.c_str(), "blocks %lf", &blocks), 1) << run.answers;
  EXPECT_GE(blocks, c.blocksAtLeast);
  EXPECT_NE(run.answers.find("check ok"), std::string::npos) << run.answers;
  for (const std::string& shot : {name + ".png", name + "-sideways.png"}) EXPECT_GT(fs::file_size(folder / shot), 0U);
  if (!testing::Test::HasFailure()) fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    EveryAbility, AbilityPlayTest,
    testing::Values(
        AbilityCase{.ability = AbilityType::Drill, .shotAfter = 1.5},
        AbilityCase{.ability = AbilityType::TNT, .blocksAtLeast = 4, .shotAfter = 0.1, .during = TNT_MOMENTS.c_str()},
        AbilityCase{.ability = AbilityType::LuckPotion, .shotAfter = 3, .check = [] { return StatRaised(Stat::Luck); }},
        AbilityCase{.ability = AbilityType::CritChancePotion,
                    .shotAfter = 3,
                    .check = [] { return StatRaised(Stat::CriticalChance); }},
        AbilityCase{.ability = AbilityType::PotionOfStrength,
                    .shotAfter = 3,
                    .check = [] { return StatRaised(Stat::ActiveDamage); }},
        AbilityCase{.ability = AbilityType::PPSBoostPotion,
                    .shotAfter = 3,
                    .check = [] { return StatRaised(Stat::OverallPPSPercent); }},
        AbilityCase{.ability = AbilityType::AllStatBoostPotion,
                    .shotAfter = 3,
                    .check = [] { return StatRaised(Stat::Luck) + StatRaised(Stat::CriticalChance); }},
        AbilityCase{
            .ability = AbilityType::FrostAura, .shotAfter = 2, .check = [] { return StatRaised(Stat::ActiveDamage); }},
        AbilityCase{.ability = AbilityType::SlowDownTime, .shotAfter = 1.5},
        AbilityCase{.ability = AbilityType::SpeedUpTime, .shotAfter = 1},
        AbilityCase{.ability = AbilityType::Buffer, .shotAfter = 0.5},
        AbilityCase{.ability = AbilityType::EnchantSpell,
                    .shotAfter = 1.5,
                    .check =
                        [] {
                          const auto* enchant = Running<EnchantSpell>(AbilityType::EnchantSpell);
                          return Unless(enchant && enchant->IsCurrentlyEnchanted, "the block is not enchanted");
                        }},
        // It goes to a place never seen for its running time (24 s at the second level) and comes back.
        AbilityCase{.ability = AbilityType::Teleport,
                    .shotAfter = 3,
                    .during = "wait 2\nexpect /activeBiomeID != \"plain\"\n",
                    .then = "wait 25\nexpect /activeBiomeID == \"plain\""},
        // Up to three blocks are offered; the first one chosen takes the wall.
        AbilityCase{.ability = AbilityType::BlockDiscovery,
                    .shotAfter = 1.5,
                    .then = "press DiscoveryChoice1\nwait 1",
                    .check =
                        [] {
                          const auto* discovery = Running<BlockDiscoveryAbility>(AbilityType::BlockDiscovery);
                          if (!discovery) return std::string("no discovery");
                          const auto& offered = discovery->RandomChosenBlocks;
                          if (offered.empty() || offered.size() > 3) return fmt::format("{} offered", offered.size());
                          return Unless(WallBlock() == offered.front(), "the chosen block is not on the wall");
                        }},
        // The roulette stops on the drawn block, which then takes the wall.
        AbilityCase{.ability = AbilityType::BlockRandomizer,
                    .shotAfter = 2.5,
                    .then = "wait 4",
                    .check =
                        [] {
                          const auto* randomizer = Running<BlockRandomizerAbility>(AbilityType::BlockRandomizer);
                          return Unless(
                              randomizer && randomizer->randomizedBlock && WallBlock() == randomizer->randomizedBlock,
                              "the roulette's block is not on the wall");
                        }},
        AbilityCase{.ability = AbilityType::LightningStrike, .blocksAtLeast = 1, .shotAfter = 0.7},
        // Mob discovery has but one level.
        AbilityCase{.ability = AbilityType::MobDiscovery, .shotAfter = 1.5, .upgrades = false},
        AbilityCase{.ability = AbilityType::StatusEffectStrength,
                    .shotAfter = 2,
                    .check = [] { return StatRaised(Stat::ActiveDamage); }},
        // Tapped past its third size, the potato breaks nine blocks when it goes off.
        AbilityCase{.ability = AbilityType::Potato, .blocksAtLeast = 9, .shotAfter = 2, .then = POTATO_TAPS.c_str()},
        // In the ocean an empty bucket scoops up water, which pours over the wall as it goes in.
        AbilityCase{.ability = AbilityType::Bucket,
                    .shotAfter = 0.3,
                    .setup = [] { DigIn("ocean"); },
                    .check =
                        [] {
                          const auto* bucket = Running<BucketAbility>(AbilityType::Bucket);
                          return Unless(bucket && bucket->CurrentBucketState() == "water", "no water scooped");
                        },
                    .coolsDown = false},
        // Water carried into the lava fields turns the block on the wall and the next (at the second level) into
        // obsidian, with the pool stirred up at the foot of the wall.
        AbilityCase{.ability = AbilityType::Bucket,
                    .shotAfter = 0.4,
                    .setup =
                        [] {
                          DigIn("lavafields");
                          SaveData::Instance()
                              .abilitySaveData->abilityEntitySaveDatas[IdOf(AbilityType::Bucket)]
                              .stringDictionary["bucket"] = "water";
                        },
                    .check =
                        [] {
                          const auto* bucket = Running<BucketAbility>(AbilityType::Bucket);
                          return Unless(bucket && bucket->CurrentBucketState() == "empty", "the water stayed") +
                                 Unless(WallBlock() == BlockManagerData::Instance()->Obsidian.Get(), "no obsidian");
                        }},
        // The compressor fills its tank with the sun's gas, 40 % a use.
        AbilityCase{.ability = AbilityType::GasCompressor,
                    .during = "until 2 40%\n",
                    .setup =
                        [] {
                          DigIn("sun");
                          SceneController::OnMainSceneStart += Callback<>::Unowned([] {
                            GasController::instance()->SetGasPresent(BlockManagerData::Instance()->hydrogen.Get(),
                                                                     true);
                          });
                        }},
        // The reload cuts the wait of the drill, fired before it from the second slot.
        AbilityCase{.ability = AbilityType::Reload,
                    .setup =
                        [] {
                          Own(AbilityType::Drill, 1);
                          PutInSlot("abilityslot2", AbilityType::Drill);
                        },
                    .before = "press abilityslot2\nwait 12\nexpect /abilitySaveData/abilityEntitySaveDatas/"
                              "drillability/cooldown > 60\n",
                    .check =
                        [] {
                          const Ability* drill = Running(AbilityType::Drill);
                          return Unless(drill && drill->CoolDown() < 50, "the drill's wait was not cut");
                        }},
        AbilityCase{.ability = AbilityType::ReloadShort,
                    .setup =
                        [] {
                          Own(AbilityType::Drill, 1);
                          PutInSlot("abilityslot2", AbilityType::Drill);
                        },
                    .before = "press abilityslot2\nwait 12\n",
                    .check =
                        [] {
                          const Ability* drill = Running(AbilityType::Drill);
                          return Unless(drill && drill->CoolDown() < 72, "the drill's wait was not cut");
                        }},
        // The snowball knocks out a creature that mob discovery, in the second slot, called in.
        AbilityCase{.ability = AbilityType::Snowball,
                    .setup =
                        [] {
                          Own(AbilityType::MobDiscovery, 1);
                          PutInSlot("abilityslot2", AbilityType::MobDiscovery);
                        },
                    .before = "press abilityslot2\nwait 1.5\n",
                    .check =
                        [] {
                          return Unless(RecordsController::GetIntRecord(Record::SnowballMobHit) >= 1,
                                        "no creature was hit");
                        }},
        // A part of the beast puts its aura over the view and makes every blow unlimited; the beast itself wins every
        // tap.
        AbilityCase{.ability = AbilityType::TheBeastHead,
                    .shotAfter = 1,
                    .check = [] { return StatRaised(Stat::ActiveDamage); }},
        AbilityCase{.ability = AbilityType::TheBeastMainAbility,
                    .blocksAtLeast = 6,
                    .shotAfter = 1.5,
                    .then = BEAST_TAPS.c_str()}),
    [](const testing::TestParamInfo<AbilityCase>& info) {
      std::string name(EnumName(info.param.ability));
      // The bucket is played twice: scooping and pouring.
      if (info.param.ability == AbilityType::Bucket && !info.param.coolsDown) name += "Scoop";
      return name;
    });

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

/// The automatic player with a full bar fires what is of use as a person would: the buffer ahead of the TNT that takes
/// its levels, the hot potato, which it taps until it grows, and the reload once something cools down; the bucket, with
/// nothing to scoop on the plains, it leaves alone.
TEST(AutoplayAbilityTest, FiresTheBarsAbilitiesWhenTheyAreOfUse) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("autoplay-abilities-{}", getpid());
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  const std::vector<std::pair<std::string, AbilityType>> bar{{"abilityslot1", AbilityType::Reload},
                                                             {"abilityslot2", AbilityType::TNT},
                                                             {"abilityslot3", AbilityType::Buffer},
                                                             {"abilityslotskill", AbilityType::Potato},
                                                             {"abilityslotendershop", AbilityType::Bucket}};
  // Blocks broken by the hot potato: none unless it was tapped past its first size.
  static int potatoBreaks = 0;
  const auto prepare = [bar] {
    SkipTutorialsOnLoad();
    SaveSystem::OnLoadCompleted += Callback<>::Unowned([bar] {
      for (const auto& [slot, type] : bar) {
        Own(type, 1);
        PutInSlot(slot, type);
      }
    });
    SceneController::OnMainSceneStart += Callback<>::Unowned([] {
      BlockLevelManager::Instance()->OnBlockBreakWithTag +=
          Callback<const BlockData*, const std::string&>::Unowned([](const BlockData*, const std::string& tag) {
            if (tag == "potato") ++potatoBreaks;
          });
    });
  };
  const auto report = [](int, std::ostream& answers) { answers << fmt::format("potato broke {}\n", potatoBreaks); };
  const auto used = [](AbilityType type) {
    return fmt::format("/abilitySaveData/abilityEntitySaveDatas/{}/usages", IdOf(type));
  };
  const std::string script = fmt::format(
      "wait 3\nautoplay 90\nexpect {} >= 1\nexpect {} >= 1\nexpect {} >= 1\nexpect {} >= 1\nexpect {} == 0\n",
      used(AbilityType::Reload), used(AbilityType::TNT), used(AbilityType::Buffer), used(AbilityType::Potato),
      used(AbilityType::Bucket));
  const PlayOutcome run =
      PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--offline"},
                       script, folder / "answers", folder / "errors", prepare, report);
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
  int broke = -1;
  const size_t line = run.answers.find("potato broke ");
  ASSERT_NE(line, std::string::npos) << run.answers;
  ASSERT_EQ(std::sscanf(run.answers.c_str() + line, "potato broke %d", &broke), 1);
  EXPECT_GT(broke, 0) << "the potato was tapped until it grew";
  if (!testing::Test::HasFailure()) fs::remove_all(folder);
}

}  // namespace
