#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "abilities/kinds/HotPotato.h"
#include "engine/scene/World.h"
#include "game/RecordsController.h"
#include "game/SceneController.h"
#include "mining/wall/BlockLevelManager.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "tests/play/AbilityPlay.h"
#include "tests/support/PlayProcess.h"

namespace fs = std::filesystem;

namespace {

/// The blocks broken so far, as the save counts them.
constexpr const char* BROKEN = "/recordDoubleDictionary/LifetimeBlocksBroken";

struct PotatoCase {
  int taps;
  int blocks;
  /// Sideways the potato hangs lower, clear of the quest tracker.
  bool sideways = false;
};

class PotatoPlayTest : public testing::TestWithParam<PotatoCase> {};

/// A player fires the hot potato from the bar and taps it so many times, pausing while it grows to its next size (a
/// tap then would count for nothing); when it goes off it breaks a third of the taps its size needed. The 113th tap
/// bakes it, the one way to its last size.
TEST_P(PotatoPlayTest, ItsTapsDecideTheBlocksItBreaks) {
  const PotatoCase c = GetParam();
  const fs::path folder = fs::temp_directory_path() / fmt::format("potato-play-{}-{}-{}", c.taps, c.sideways, getpid());
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  // The blocks the potato broke when it went off, as it counted them (a break may pay more than one block, and past
  // thirty breaks at once the rest are settled without a break of their own).
  static int potatoBreaks = 0;
  const auto prepare = [] {
    SkipTutorialsOnLoad();
    SaveSystem::OnLoadCompleted += Callback<>::Unowned([] {
      Own(AbilityType::Potato, 1);
      PutInSlot("abilityslot1", AbilityType::Potato);
    });
    SceneController::OnMainSceneStart += Callback<>::Unowned([] {
      BlockLevelManager::Instance()->OnBlockBreakWithTag +=
          Callback<const BlockData*, const std::string&>::Unowned([](const BlockData*, const std::string& tag) {
            const auto* bang = World::Get().FindFirst<PotatoPrepped>();
            if (tag == "potato" && bang && potatoBreaks == 0) potatoBreaks = bang->AmountOfBlocksToBreak;
          });
    });
  };
  const auto report = [](int, std::ostream& answers) { answers << fmt::format("potato broke {}\n", potatoBreaks); };
  std::string taps;
  for (int tap = 1; tap <= c.taps; ++tap) {
    taps += c.sideways ? "tap 0.8 0.72\n" : "tap 0.5 0.46\n";
    if (tap == 8 || tap == 15 || tap == 29 || tap == 57) taps += "wait 0.6\n";
  }
  const std::string script = fmt::format("wait 5\npress abilityslot1\nwait 0.5\n{}wait 10\n", taps);
  const PlayOutcome run = PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed",
                                            "1", "--offline", "--size", c.sideways ? "960x540" : "540x960"},
                                           script, folder / "answers", folder / "errors", prepare, report);
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
  EXPECT_NE(run.answers.find(fmt::format("potato broke {}\n", c.blocks)), std::string::npos) << run.answers;
  if (!testing::Test::HasFailure()) fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(TapTotals, PotatoPlayTest,
                         testing::Values(PotatoCase{7, 0}, PotatoCase{8, 2}, PotatoCase{15, 4}, PotatoCase{29, 9},
                                         PotatoCase{57, 18}, PotatoCase{113, 37}, PotatoCase{29, 9, true}),
                         [](const testing::TestParamInfo<PotatoCase>& info) {
                           return fmt::format("Taps{}{}", info.param.taps, info.param.sideways ? "Sideways" : "");
                         });

/// The anvil sits in the bar with 499 stacks beside the TNT. Firing the TNT stacks it to 500, which its slot shows;
/// a tap on the anvil then asks first, and the yes drops it on the wall, which breaks a block for every stack.
TEST(AnvilPlayTest, FromFiveHundredStacksItAsksBeforeItFalls) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("anvil-play-{}", getpid());
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  const auto prepare = [] {
    SkipTutorialsOnLoad();
    SaveSystem::OnLoadCompleted += Callback<>::Unowned([] {
      Own(AbilityType::LightningStrike, 1);
      SaveData::Instance()
          .abilitySaveData->abilityEntitySaveDatas[IdOf(AbilityType::LightningStrike)]
          .intDictionary["s"] = 499;
      PutInSlot("abilityslot1", AbilityType::LightningStrike);
      Own(AbilityType::TNT, 1);
      PutInSlot("abilityslot2", AbilityType::TNT);
    });
  };
  const std::string stacks = "/abilitySaveData/abilityEntitySaveDatas/magicanvilability/intDictionary/s";
  const std::string script = fmt::format(R"(wait 5
until 1 +499
press abilityslot2
until 2 +500
wait 2
expect {0} == 3
press abilityslot1
until 3 Drop the anvil?
shot {2}/question.png
expect {1} == 500
expect /abilitySaveData/abilityEntitySaveDatas/magicanvilability/cooldown == 0
press OK
wait 3
shot {2}/fall.png
wait 30
expect {1} == 0
expect {0} >= 503
)",
                                         BROKEN, stacks, folder.string());
  const PlayOutcome run =
      PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--offline"},
                       script, folder / "answers", folder / "errors", prepare);
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
  if (!testing::Test::HasFailure()) fs::remove_all(folder);
}

}  // namespace
