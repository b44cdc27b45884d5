/*
 * Plays the game once for each listed pickaxe, from a save that already holds it, and checks that
 * its power fired and that time and swinging read as normal at the end. Two hooks are set before
 * play starts: one writes the pickaxe into the save as it loads, the other lowers the power's
 * threshold once that pickaxe is in hand. The script then holds a finger on the wall twice and
 * takes a picture each time. The closing report turns the game's state into one line of text,
 * which the test compares as a whole.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/Time.h"
#include "game/RecordsController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeSaveData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "tests/support/PlayProcess.h"

namespace fs = std::filesystem;

namespace {

struct Power {
  // Serves as the save's key, the folder's name and the test's name, so it must be unique within
  // its suite and hold only letters, digits or underscores.
  const char* pickaxe;
  /// Seconds into the power of the two shots, upright and turned sideways.
  double upright, sideways;
};

/// The save owns and holds the pickaxe, and its meter fills the moment the pickaxe is in hand; each power is then
/// watched with a finger held on the wall, as a player holding the laser would.
class LightAndTimePowerPlayTest : public testing::TestWithParam<Power> {};

TEST_P(LightAndTimePowerPlayTest, ThePowerFiresFromAPreparedSaveAndIsLookedAtBothWays) {
  const Power& power = GetParam();
  const fs::path folder = fs::temp_directory_path() / fmt::format("light-time-power-{}-{}", power.pickaxe, getpid());
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  const std::string id = power.pickaxe;
  // The id is copied into each callback, because the callbacks run after this lambda has returned.
  const auto prepare = [id] {
    SkipTutorialsOnLoad();
    SaveSystem::OnLoadCompleted += Callback<>::Unowned([id] {
      SaveData& save = SaveData::Instance();
      // Replaces the whole entry, so whatever the save held for this pickaxe gives way to level 7.
      save.pickaxeSaveDatas[id] = {.id = id, .level = 7};
      save.activePickaxeID = id;
      // The moon's and the sun's full power, with the other's effect running so that the dial comes.
      save.LunarPickaxeCharges = save.SolarPickaxeCharges = 3;
      if (id == "solarpickaxe") {
        save.statusEffects["statuseffect_pickaxelunar"] = {.id = "statuseffect_pickaxelunar",
                                                           .statusSource = StatusSource::LunarPickaxe,
                                                           .durationRemaining = 900,
                                                           .statusValueFloat = 25};
      }
    });
    // Counts only Ready events that arrive while the wanted pickaxe is in hand. The count stands
    // last in the condition, so events before that do not advance it, and since it equals 3 just
    // once, the threshold is set a single time.
    PickaxePowerController::PickaxePowerEvent += Callback<PowerState>::Unowned([id](PowerState state) {
      // The first ticks in hand empty the meter, as every newly held pickaxe does.
      static int ticks = 0;
      // No pickaxe script may exist yet when an event arrives, so the instance is checked before
      // it is asked.
      const PickaxeData* held = PickaxeScript::Instance ? PickaxeScript::Instance->Pickaxe() : nullptr;
      if (state == PowerState::Ready && held && held->id == id && ++ticks == 3) {
        PickaxePowerController::PercentCompleteThreshold = 2;
      }
    });
  };
  // Each hold lasts as long as the wait before its picture: the laser is photographed 2.5 seconds
  // after the first touch and 1.5 seconds after the second. The last 20 seconds let the power run
  // out, since the report expects normal time and swinging again.
  const std::string script = fmt::format(R"(wait 3
down 0.3 0.4
wait {1}
shot {0}/upright.png
up
wait 1
resize 960x540
down 0.55 0.3
wait {2}
shot {0}/sideways.png
up
wait 20
)",
                                         folder.string(), power.upright, power.sideways);
  const PlayOutcome run = PlayInOwnProcess(
      {"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "3", "--offline"}, script,
      folder / "answers", folder / "errors", prepare, [](int, std::ostream& answers) {
        // The number of uses is reduced to "some" or "none", as a power may fire more than once
        // during the two holds.
        answers << fmt::format("uses {} time {} swinging {}\n",
                               RecordsController::GetIntRecord(Record::PickaxePowerUses) > 0 ? "some" : "none",
                               Time::TimeScale(), PickaxeScript::ShouldTrackSwinging);
      });
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
  EXPECT_EQ(run.answers, "uses some time 1 swinging true\n") << "the power fired and gave everything back";
  for (const char* shot : {"upright.png", "sideways.png"}) EXPECT_GT(fs::file_size(folder / shot), 0U);
  // The pictures stay on disk after a failure, or when KEEP_POWER_SHOTS is set to any value at
  // all.
  if (!testing::Test::HasFailure() && !std::getenv("KEEP_POWER_SHOTS")) fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Powers, LightAndTimePowerPlayTest,
                         testing::Values(Power{"laserpickaxe", 2.5, 1.5}, Power{"lunarpickaxe", 0.5, 0.5},
                                         Power{"solarpickaxe", 1.5, 2}, Power{"turbinepickaxe", 2, 1},
                                         Power{"coppershardpickaxe", 3, 0.5}, Power{"glitchpickaxe", 1, 3},
                                         Power{"circadianpickaxe", 1.8, 1}, Power{"mythichammerpickaxe", 2, 1},
                                         Power{"moltenpickaxe", 4, 0.5}, Power{"timepickaxe", 1.6, 1},
                                         Power{"unstablepickaxe", 2, 1.5}),
                         [](const testing::TestParamInfo<Power>& info) { return std::string(info.param.pickaxe); });

// The pickaxes whose powers reward, summon, break or only show, fired and looked at in the same way.
INSTANTIATE_TEST_SUITE_P(
    OtherPowers, LightAndTimePowerPlayTest,
    testing::Values(Power{"chestpickaxe", 1, 1}, Power{"firepickaxe", 1, 1}, Power{"enderchestpickaxe", 2, 1},
                    Power{"blackandwhitepickaxe", 1, 1}, Power{"bonepickaxe", 2, 1}, Power{"magicwandpickaxe", 2, 1},
                    Power{"creeppickaxe", 2, 1}, Power{"gingerbreadpickaxe", 2, 1}, Power{"bunnypickaxe", 2.5, 1.5},
                    Power{"asteroidpickaxe", 2, 1}, Power{"heartpickaxe", 2, 1}, Power{"harvestdinnerpickaxe", 2, 1},
                    Power{"larkspinpickaxe", 4.5, 1}, Power{"scarecrowpickaxe", 2, 1}, Power{"tumbleweedpickaxe", 2, 1},
                    Power{"divinepickaxe", 2.5, 1.5}, Power{"cursedpickaxe", 2, 1}, Power{"cheesepickaxe", 2, 1},
                    Power{"coralpickaxe", 2, 1}, Power{"leafpickaxe", 2, 1}, Power{"sonopickaxe", 2, 1},
                    Power{"sonochronpickaxe", 2, 1}, Power{"magicpencilpickaxe", 1.5, 1},
                    Power{"darkmagicpencilpickaxe", 1.5, 1}, Power{"rainbowpickaxe", 2, 1}, Power{"retropickaxe", 2, 1},
                    Power{"rockshieldpickaxe", 2, 1}, Power{"pinatapickaxe", 2, 1}, Power{"flamehammerpickaxe", 2, 1},
                    Power{"glowstonepickaxe", 2.5, 1}, Power{"lightningpickaxe", 1.6, 1}, Power{"flowerpickaxe", 2, 1},
                    Power{"fireworkpickaxe", 2, 1}, Power{"paintbrushpickaxe", 2, 1}, Power{"alienpickaxe", 2, 1}),
    [](const testing::TestParamInfo<Power>& info) { return std::string(info.param.pickaxe); });

}  // namespace
