#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chests_bosses/MobData.h"
#include "chests_bosses/mobs/MobManagerData.h"
#include "engine/core/Clock.h"
#include "engine/data/Enum.h"
#include "engine/scene/Time.h"
#include "game/StatController.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "tests/play/AbilityPlay.h"
#include "tests/support/PlayProcess.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> SLOTS{"abilityslot1", "abilityslot2", "abilityslot3", "abilityslotskill",
                                     "abilityslotendershop"};

struct BarCase {
  const char* name;
  /// The bar's five slots, in order.
  std::vector<AbilityType> bar;
  /// How the player fires them: the taps on the slots and the waits between.
  const char* fire;
  /// The abilities in the bar once they fired, by id, when they differ from what it held (the beast's assembly).
  std::vector<std::string> after = {};
  /// How the player fires the bar after the prestige, when it differs, and which abilities then cool down.
  const char* refire = nullptr;
  std::vector<std::string> cooling = {};
  /// What the next launch after a close in the middle of its run finds.
  const char* relaunched = "";
};

class AbilityRestartPlayTest : public testing::TestWithParam<BarCase> {};

/// Nothing runs any longer, and time, the labels and the stats are as if nothing had.
std::string NothingLeftRunning() {
  std::string faults;
  for (const Ability* ability : AbilityController::Instance()->allAbilities) {
    if (ability->CurrentAbilityState() == AbilityState::InUse) faults += ability->Entity().id + " still runs; ";
  }
  if (Time::TimeScale() != 1) faults += fmt::format("time runs at {}; ", Time::TimeScale());
  if (StatController::Get(Stat::TempPPSBoostPercent) != 0) faults += "the beast's income stayed; ";
  return faults;
}

/// A player five prestiges in fires the whole bar, and prestiges while it runs: every running ability ends, undoing
/// what it did, and every one in the bar is ready again at once. They fire the bar again and close the game while it
/// runs; at the next launch each waits out the rest of its cooldown, and after an hour away the bar fires once more.
TEST_P(AbilityRestartPlayTest, TheBarEndsAtAPrestigeAndGoesOnAfterARestart) {
  const BarCase c = GetParam();
  const fs::path folder = fs::temp_directory_path() / fmt::format("ability-restart-{}-{}", c.name, getpid());
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  fs::copy_file(FIFTH_PRESTIGE_SAVE, folder / "data" / "quorvel-fifth.json");
  // Only the first launch sets the bar up: the later ones find it as the game kept it.
  const auto setUp = [c] {
    SkipTutorialsOnLoad();
    SaveSystem::OnLoadCompleted += Callback<>::Unowned([c] {
      SaveData::Instance().currentPicks = 1e12;
      // The wanderer came by a moment ago: its prize wheel would not cover the bar for hours.
      SaveData::Instance().discoveryLastProcTime = static_cast<int64_t>(Clock::UnbiasedUtc());
      // Nor does the mob discovery call a band of wanderers, whose wheel a snowball would open over the bar.
      if (MobData* wanderer = MobManagerData::Instance()->discoveryMobData.Get()) wanderer->BaseMobWeight = 0;
      for (size_t index = 0; index < c.bar.size(); ++index) {
        Own(c.bar[index], 1);
        PutInSlot(SLOTS[index], c.bar[index]);
      }
    });
  };
  std::vector<std::string> held = c.after;
  if (held.empty()) {
    for (AbilityType type : c.bar) held.push_back(IdOf(type));
  }
  const std::vector<std::string> cooling = c.cooling.empty() ? held : c.cooling;
  const auto cooldowns = [](const std::vector<std::string>& ids, const char* op) {
    std::string lines;
    for (const std::string& id : ids) {
      lines += fmt::format("expect /abilitySaveData/abilityEntitySaveDatas/{}/cooldown {} 0\n", id, op);
    }
    return lines;
  };
  const auto report = [](int, std::ostream& answers) {
    const std::string faults = NothingLeftRunning();
    answers << "after " << (faults.empty() ? "clean" : faults) << "\n";
  };
  int launch = 0;
  const auto play = [&](const std::string& script, bool first) {
    ++launch;
    return PlayInOwnProcess(
        {"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--offline"}, script,
        folder / fmt::format("answers{}", launch), folder / fmt::format("errors{}", launch),
        first ? std::function<void()>(setUp) : SkipTutorialsOnLoad,
        first ? std::function<void(int, std::ostream&)>(report) : std::function<void(int, std::ostream&)>());
  };
  const std::string refire = c.refire ? c.refire : c.fire;

  // The prestige's confirmation has its own Prestige button on the right of its pair, over the tab's. While time runs
  // slowed the question and the prestige take longer to come.
  const PlayOutcome prestiged = play(fmt::format(R"(wait 4
press Collect
wait 2
{0}shot {1}/fired.png
press MapButton
wait 1
press Tab2
until 2 takes you to level 6
press PrestigeButton
until 10 Prestige now?
wait 0.5
tap 0.713 0.5546
until 40 +10 ender pearls
expect /prestigeLevel == 6
wait 8
shot {1}/prestiged.png
{2})",
                                                 c.fire, folder.string(), cooldowns(held, "==")),
                                     true);
  EXPECT_EQ(prestiged.exitCode, 0) << prestiged.errors << prestiged.answers;
  EXPECT_NE(prestiged.answers.find("after clean"), std::string::npos) << prestiged.answers;

  const PlayOutcome closed = play(fmt::format("wait 4\n{}{}quit\n", refire, cooldowns(cooling, ">")), false);
  EXPECT_EQ(closed.exitCode, 0) << closed.errors << closed.answers;

  const PlayOutcome again = play(fmt::format("wait 4\n{2}{1}away 3600\nwait 2\npress Collect\nwait 2\n{0}{1}", refire,
                                             cooldowns(cooling, ">"), c.relaunched),
                                 false);
  EXPECT_EQ(again.exitCode, 0) << again.errors << again.answers;
  if (!testing::Test::HasFailure()) fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Bars, AbilityRestartPlayTest,
    testing::Values(
        // The buffer's charge goes to the strength, then the enchant, the frost aura and fast time with its grey.
        BarCase{"Rules",
                {AbilityType::Buffer, AbilityType::StatusEffectStrength, AbilityType::EnchantSpell,
                 AbilityType::FrostAura, AbilityType::SpeedUpTime},
                "press abilityslot1\nwait 0.5\npress abilityslot2\nwait 0.5\npress abilityslot3\nwait 0.5\n"
                "press abilityslotskill\nwait 2\npress abilityslotendershop\nwait 1.5\n"},
        // Creatures called in and knocked out, the teleport's trip, slow time and the reload, which cuts the
        // snowball's wait.
        BarCase{"Travel",
                {AbilityType::MobDiscovery, AbilityType::Snowball, AbilityType::Teleport, AbilityType::SlowDownTime,
                 AbilityType::Reload},
                "press abilityslot1\nwait 1.5\npress abilityslot2\nwait 0.5\npress abilityslot3\nwait 3\n"
                "press abilityslotskill\nwait 1.2\npress abilityslotendershop\nwait 0.5\n",
                {},
                nullptr,
                {},
                // Closed while away on the teleport's trip, the game starts where the trip began.
                "expect /activeBiomeID == \"plain\"\n"},
        // The five parts of the beast, fired together, put the beast in the first slot, which lets it loose.
        BarCase{"Beast",
                {AbilityType::TheBeastLeftArm, AbilityType::TheBeastRightArm, AbilityType::TheBeastLeftLeg,
                 AbilityType::TheBeastRightLeg, AbilityType::TheBeastHead},
                "press abilityslot1\nwait 0.3\npress abilityslot2\nwait 0.3\npress abilityslot3\nwait 0.3\n"
                "press abilityslotskill\nwait 0.3\npress abilityslotendershop\nwait 1\npress abilityslot1\nwait 1.5\n",
                {"thebeast", "beastrightarm", "beastleftleg", "beastrightleg", "beasthead"},
                "press abilityslot1\nwait 1.5\n",
                {"thebeast"}}),
    [](const testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

}  // namespace
