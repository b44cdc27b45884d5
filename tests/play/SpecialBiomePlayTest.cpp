#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "chests_bosses/MobData.h"
#include "chests_bosses/mobs/MobControllerNew.h"
#include "engine/gfx/LightComponent.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "events/EventSaveData.h"
#include "foundation/CoroutineUtil.h"
#include "game/GameData.h"
#include "game/StatController.h"
#include "mining/BlockSaveData.h"
#include "mining/biomes/special/SpecialBiomeEffects.h"
#include "mining/biomes/special/SunEffect.h"
#include "mining/biomes/special/VoidEffect.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "presentation/animation/MasterLight.h"
#include "presentation/particles/BlockBreakEffect.h"
#include "presentation/screen/ScreenFlash.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "tests/support/PlayProcess.h"

namespace fs = std::filesystem;

namespace {

/// A late player's save, moved into one of the special biomes before it loads, played from a script in a process of
/// its own; the child reports what the script could not see.
class SpecialBiomePlayTest : public testing::Test {
 protected:
  using Outcome = PlayOutcome;

  void SetUp() override {
    folder = fs::temp_directory_path() / fmt::format("special-play-{}-{}", getpid(), Name());
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    fs::copy_file(LATE_SAVE, folder / "data" / "quorvel-late.json");
  }
  // Set TUNNELMANCER_SHOTS to keep the pictures for a look.
  void TearDown() override {
    if (!HasFailure() && !std::getenv("TUNNELMANCER_SHOTS")) fs::remove_all(folder);
  }

  /// The test's name, one folder deep.
  static std::string Name() {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::ranges::replace(name, '/', '-');
    return name;
  }

  /// Plays `script` in `biomeId`; `report` runs in the child after the script and writes to the answers.
  Outcome Play(std::string biomeId, const std::string& script, std::function<void(std::ostream&)> report,
               std::function<void(SaveData&)> prepare = {}) {
    const std::vector<std::string> flags = {
        "tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1",
        "--offline",         "--date",     "2027-01-15T08:00:00Z"};
    const auto moveIntoBiome = [biomeId, prepare] {
      SkipTutorialsOnLoad();
      SaveSystem::OnLoadCompleted += Callback<>::Unowned([biomeId, prepare] {
        SaveData& save = SaveData::Instance();
        save.activeBiomeID = biomeId;
        BiomeSaveData& biome = save.biomeSaveDatas[biomeId];
        biome.id = biomeId;
        biome.unlocked = true;
        biome.unlockedAmount = std::max(biome.unlockedAmount, 1);
        save.onFireCoolDown = 0;
        if (prepare) prepare(save);
      });
    };
    return PlayInOwnProcess(flags, script, folder / "answers", folder / "errors", moveIntoBiome,
                            [&report](int exitCode, std::ostream& answers) {
                              if (exitCode == 0) report(answers);
                            });
  }

  fs::path folder;
};

TEST_F(SpecialBiomePlayTest, AFullMeterInTheLairSlowsTheWorldWhileThePowerRunsAndTheWallStaysInSight) {
  // The wall is dug until the meter fills and the power goes off; a while later it still runs.
  std::string script = "wait 10\n";
  for (int tap = 0; tap < 60; ++tap) script += "tap 0.5 0.45\nwait 0.1\n";
  script += fmt::format("wait 3\nshot {}\n", (folder / "lair.png").string());
  const Outcome outcome = Play("chronoslair", script, [](std::ostream& answers) {
    answers << fmt::format("active {} scale {:.2f} flash {:.2f}\n", PickaxePowerController::IsActive(),
                           Time::TimeScale(), ScreenFlash::Showing().a);
  });
  ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
  EXPECT_EQ(outcome.answers, "active true scale 0.10 flash 0.00\n");
  EXPECT_GT(fs::file_size(folder / "lair.png"), 0U);
}

TEST_F(SpecialBiomePlayTest, OnTheMoonBrokenBlocksBurstIntoCubesThatDriftUnderItsWeakPull) {
  std::string script = "wait 10\n";
  for (int tap = 0; tap < 8; ++tap) script += "tap 0.5 0.45\nwait 0.1\n";
  script += fmt::format("wait 0.2\nshot {}\n", (folder / "moon-break.png").string());
  const Outcome outcome = Play("moon", script, [](std::ostream& answers) {
    int cubes = 0;
    for (const BlockBreakEffect* burst : World::Get().FindAll<BlockBreakEffect>()) {
      if (!burst->Object().ActiveInHierarchy()) continue;
      for (const Ref<SingleCubeExplosionScript>& cube : burst->singleCubeExplosionScripts)
        cubes += cube.Get() != nullptr;
    }
    answers << fmt::format("gravity {:.1f} cubes {}\n", GameData::Instance()->CurrentGravity, cubes > 0);
  });
  ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
  EXPECT_EQ(outcome.answers, "gravity 1.6 cubes true\n");
  EXPECT_GT(fs::file_size(folder / "moon-break.png"), 0U);
}

struct RuleCase {
  const char* biome;
  std::function<void(SaveData&)> prepare;
  /// What the rule shows after a minute of digging, as one line.
  std::function<std::string()> shown;
  const char* expected;
};

class SpecialBiomeRulePlay : public SpecialBiomePlayTest, public testing::WithParamInterface<RuleCase> {};

TEST_P(SpecialBiomeRulePlay, AMinuteOfDiggingShowsTheBiomesRule) {
  const RuleCase& c = GetParam();
  std::string script = "wait 10\n";
  for (int tap = 0; tap < 300; ++tap) script += "tap 0.5 0.45\nwait 0.2\n";
  script += fmt::format("shot {}\n", (folder / "rule.png").string());
  const Outcome outcome = Play(c.biome, script, [&c](std::ostream& answers) { answers << c.shown(); }, c.prepare);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
  EXPECT_EQ(outcome.answers, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpecialBiomeRulePlay,
    testing::Values(
        RuleCase{"sun",
                 {},
                 [] { return fmt::format("hot {}", StatController::Get(Stat::Overheat) > SunEffect::FLASH_HEAT); },
                 "hot true"},
        RuleCase{"thevoid",
                 {},
                 [] {
                   const GameObject* effect = SpecialBiomeEffects::Instance()->Current();
                   const VoidEffect* phases = effect ? effect->GetComponent<VoidEffect>() : nullptr;
                   return fmt::format("phase {}", phases ? phases->LastAnnouncement() : "none");
                 },
                 "phase VOID/Sigmoid"},
        RuleCase{"blightedplanet",
                 [](SaveData& save) {
                   // Twenty prestiges past the totem and the dawn machine, so that the purity sinks.
                   save.purityValue = 0.5f;
                   save.prestigeLevel = 20;
                 },
                 [] { return fmt::format("decayed {}", SaveData::Instance().purityValue < 0.5f); }, "decayed true"}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.biome); });

struct ClipMobCase {
  const char* biome;
  MobData* (*kind)();
};

class ClipMobPlay : public SpecialBiomePlayTest, public testing::WithParamInterface<ClipMobCase> {};

TEST_P(ClipMobPlay, AClipMobCrossesTheWallOfItsBiomeAndGetsAway) {
  // One of the biome's clip mobs is called as the pickaxes and the store call them.
  const ClipMobCase& c = GetParam();
  std::string script = "wait 12\n";
  for (int shot = 0; shot < 3; ++shot)
    script += fmt::format("wait 1.5\nshot {}\n", (folder / fmt::format("mob{}.png", shot)).string());
  script += "wait 6\n";
  const Outcome outcome = Play(
      c.biome, script,
      [&c](std::ostream& answers) {
        answers << fmt::format("active {} defeats {}\n", c.kind()->IsMobActive(),
                               SaveData::Instance().mobDefeatRecords.contains(c.kind()->id));
      },
      [&c](SaveData&) {
        CoroutineUtil::StartCoroutineWithDelay(
            Callback<>::Unowned([&c] { MobControllerNew::SummonMob(c.kind(), 1, true); }), 11);
      });
  ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
  EXPECT_EQ(outcome.answers, "active false defeats false\n") << "it crossed and got away untouched";
  for (int shot = 0; shot < 3; ++shot) EXPECT_GT(fs::file_size(folder / fmt::format("mob{}.png", shot)), 0U);
}

INSTANTIATE_TEST_SUITE_P(Table, ClipMobPlay,
                         testing::Values(ClipMobCase{"desert", &MobData::MobData_Tumbleweed},
                                         ClipMobCase{"plain", &MobData::MobData_Leaf}),
                         [](const testing::TestParamInfo<ClipMobCase>& info) { return std::string(info.param.biome); });

/// Arriving in the lair, the light goes down, and some fifteen seconds later its master rises over the wall, flickers
/// and slides away at a tap, leaving a word in the chat box; then the lair's light comes back.
TEST_F(SpecialBiomePlayTest, InTheLairTheLightFallsItsMasterRisesAndATapSendsItAwayAndBringsTheLightBack) {
  const auto light = [](std::ostream& answers) {
    answers << fmt::format("light {:.2f}\n", MainLight() ? MainLight()->Settings().intensity : -1.0f);
  };
  const std::string script = fmt::format("wait 22\nshot {}\ntap 0.5 0.5\nwait 2\nshot {}\n",
                                         (folder / "risen.png").string(), (folder / "gone.png").string());
  const Outcome outcome = Play("vexmoorlair", script, light);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
  EXPECT_EQ(outcome.answers, "light 1.35\n");
  EXPECT_GT(fs::file_size(folder / "risen.png"), 0U);

  const Outcome waiting = Play("vexmoorlair", "wait 22\n", [](std::ostream& answers) {
    answers << fmt::format("dark {}\n", MainLight() && MainLight()->Settings().intensity <= 0.2f);
  });
  ASSERT_EQ(waiting.exitCode, 0) << waiting.errors;
  EXPECT_EQ(waiting.answers, "dark true\n") << "while the figure waits for its tap";
}

/// In winter the tundra's blizzard blows, and its flakes settle on the wall in small puffs.
TEST_F(SpecialBiomePlayTest, InWinterTheTundrasBlizzardSettlesInPuffsOnTheWall) {
  const auto winter = [](SaveData& save) {
    save.eventOverride = std::make_shared<EventPayload>();
    save.eventOverride->eventName = "winter";
    save.eventOverride->eventEnd = std::numeric_limits<int32_t>::max();
  };
  // The season's greeting comes up over the wall on arrival; it is answered first, so that the wall is seen.
  const std::string script =
      fmt::format("wait 4\npress Let's go!\nwait 3\nshot {}\n", (folder / "blizzard.png").string());
  const Outcome outcome = Play(
      "tundra", script,
      [](std::ostream& answers) {
        const GameObject* puffs = GameObject::FindAnywhere("Puffs");
        const GameObject* blizzard = GameObject::FindAnywhere("Blizzard");
        answers << fmt::format("blizzard {} puffs {}\n", blizzard && blizzard->ActiveInHierarchy(),
                               puffs && puffs->GetComponent<ParticleEmitter>()->System().Count() > 0);
      },
      winter);
  ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
  EXPECT_EQ(outcome.answers, "blizzard true puffs true\n");
  EXPECT_GT(fs::file_size(folder / "blizzard.png"), 0U);
}

}  // namespace
