#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "game/GameData.h"
#include "game/SceneController.h"
#include "mining/wall/BlockLevelManager.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "tests/support/PlayProcess.h"

namespace fs = std::filesystem;

namespace {

/// A player five prestiges in, holding 50 pearls, prestiges from the map's tab by taps in a fresh run, upright and
/// sideways: the pearls the tab promises, the ones the result says were paid and the balance it counts up to are one
/// and the same. The yes is answered at once: the show before the result says the prestige is under way (sideways on
/// the panel of the share the menus left).
TEST(PrestigeResultPlayTest, TheTabsPearlsAreThoseTheResultPaysOntoTheHeldBalance) {
  struct Case {
    const char* size;
    // The confirmation's own Prestige button sits on the right of its pair, over the tab's.
    const char* yes;
  };
  for (const Case& each : {Case{"540x960", "0.713 0.5546"}, Case{"960x540", "0.8218 0.6013"}}) {
    SCOPED_TRACE(each.size);
    const fs::path folder = fs::temp_directory_path() / fmt::format("prestige-result-play-{}-{}", getpid(), each.size);
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    fs::copy_file(FIFTH_PRESTIGE_SAVE, folder / "data" / "quorvel-fifth.json");
    const auto prepare = [] {
      SkipTutorialsOnLoad();
      SaveSystem::OnLoadCompleted += Callback<>::Unowned([] { SaveData::Instance().currentPicks = 1e12; });
    };
    const std::string script = fmt::format(R"(wait 4
press Collect
wait 2
press MapButton
wait 1
press Tab2
until 2 Pays 10 ender pearls and takes you to level 6
press PrestigeButton
wait 1
tap {}
until 1 The portal opens: on to prestige level 6!
until 20 +10 ender pearls
until 2 You hold 50 ender pearls
until 10 You hold 60 ender pearls
expect /enderPearls == 60
expect /prestigeLevel == 6
)",
                                           each.yes);
    const PlayOutcome run = PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed",
                                              "1", "--offline", "--size", each.size},
                                             script, folder / "answers", folder / "errors", prepare);
    EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
    if (!testing::Test::HasFailure()) fs::remove_all(folder);
  }
}

/// The same player takes the sixth prestige. Every pickaxe kept its level, but may now rise one more and hardly digs
/// until it does: the result says so and names the upgrade that the oakwood handed out pays for, and the goal on the
/// wall asks for it. Before it, taps barely scratch the plains; a tap on the goal opens the pickaxe's upgrade, and
/// after it the plains break as fast as in a first run.
TEST(PrestigeResultPlayTest, AfterALatePrestigeTheUpgradeItAsksForBreaksThePlainsAsInAFirstRun) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("prestige-wall-play-{}", getpid());
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  fs::copy_file(FIFTH_PRESTIGE_SAVE, folder / "data" / "quorvel-fifth.json");
  // Blocks the taps broke, before and after the first upgrade.
  static int broken[2] = {0, 0};
  static int phase = 0;
  const auto prepare = [] {
    SkipTutorialsOnLoad();
    SaveSystem::OnLoadCompleted += Callback<>::Unowned([] { SaveData::Instance().currentPicks = 1e12; });
    SceneController::OnMainSceneStart += Callback<>::Unowned([] {
      BlockLevelManager::Instance()->BlockInteractiveChange += Callback<>::Unowned([] { ++broken[phase]; });
      GameData::Instance()->OnPickaxeUpgradeEvent += Callback<>::Unowned([] { phase = 1; });
    });
  };
  const auto report = [](int, std::ostream& answers) {
    answers << fmt::format("broken before {} after {}\n", broken[0], broken[1]);
  };
  std::string taps;
  for (int tap = 0; tap < 40; ++tap) taps += "tap 0.5 0.6\nwait 0.3\n";
  const std::string script = fmt::format(R"(wait 4
press Collect
wait 2
press MapButton
wait 1
press Tab2
until 2 takes you to level 6
press PrestigeButton
wait 1
tap 0.713 0.5546
until 20 Each pickaxe digs weakly until you upgrade it to level 7: your Oakwood pays for the Oakwood Pickaxe's upgrade.
press Carry on
wait 2
{0}until 2 Upgrade your pickaxe now!
press Goal
until 2 Pickaxes
press UpgradeBlocks
wait 4
expect /pickaxeSaveDatas/oakwoodpickaxe/level == 7
{0})",
                                         taps);
  const PlayOutcome run =
      PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--offline"},
                       script, folder / "answers", folder / "errors", prepare, report);
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
  int before = -1, after = -1;
  const size_t line = run.answers.find("broken before ");
  ASSERT_NE(line, std::string::npos) << run.answers;
  ASSERT_EQ(std::sscanf(run.answers.c_str() + line, "broken before %d after %d", &before, &after), 2);
  EXPECT_EQ(before, 0) << "a pickaxe a level short of the new top hardly dents the wall";
  // The oakwood pickaxe at its top level hits as it did in the first run, a few taps a block.
  EXPECT_GE(after, 40 / 6);
  if (!testing::Test::HasFailure()) fs::remove_all(folder);
}

}  // namespace
