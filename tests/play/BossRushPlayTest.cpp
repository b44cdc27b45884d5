#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chests_bosses/BossData.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/ChestSaveData.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/bosses/BossScript.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "engine/data/Enum.h"
#include "game/RecordsController.h"
#include "game/SceneController.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "tests/support/PlayProcess.h"

namespace fs = std::filesystem;

namespace {

/// Each fight of the rush as it began: its boss and its clock.
std::vector<std::string>& FightsStarted() {
  static std::vector<std::string> started;
  return started;
}

/// A player past the boss tutorial opens the rush from the quest tab's boss row, sees its order, and the automatic
/// player fights it with one clock carried from fight to fight: the first fight has the whole minute, a win hands the
/// next what was left and fifteen seconds more, and the last win completes the rush and opens its prize chest.
TEST(LongBossRushPlay, TheQuestTabsRushButtonOpensTheRushAndEachWinCarriesTheClockIntoTheNextFightToTheEnd) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("boss-rush-play-{}", getpid());
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  const auto prepare = [] {
    SkipTutorialsOnLoad();
    SaveSystem::OnLoadCompleted += Callback<>::Unowned([] {
      RecordsController::SetRecord(Record::BossWins, int32_t{3});
      SaveData::Instance().bossTimerRemaining = 3600;
    });
    SceneController::OnMainSceneStart += Callback<>::Unowned([] {
      BossControllerNew::Instance()->OnBossStart += Callback<BossScript&>::Unowned([](BossScript& fight) {
        FightsStarted().push_back(
            fmt::format("{}:{:.0f}", EnumName(fight.BossDataObj->BossType), fight.CurrentBossTimer));
      });
    });
  };
  const std::string script = fmt::format(R"(wait 5
press MapButton
wait 1
press Tab1
wait 1
press BossRushButton
wait 3
shot {0}/screen.png
resize 960x540
wait 1
shot {0}/screen-sideways.png
resize 540x960
press StartBossRush
wait 3
shot {0}/fight.png
autoplay 300
wait 3
press MapButton
wait 1
press Tab1
wait 1
press BossRushButton
until 5 Best
wait 1
shot {0}/after.png
)",
                                         folder.string());
  const auto report = [](int, std::ostream& answers) {
    for (const std::string& fight : FightsStarted()) answers << fight << "\n";
    answers << fmt::format("rushes {} cooldown {}\n", RecordsController::GetIntRecord(Record::BossRushCompleted),
                           SaveData::Instance().bossRushTimer);
    const ChestEntity* prize = ChestManagerData::Instance()->bossrushWinningChestEntity.Get();
    answers << fmt::format("prize chests opened {}\n", prize->GetChestSaveData(true)->amountOpened);
  };
  const PlayOutcome run =
      PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--offline"},
                       script, folder / "answers", folder / "errors", prepare, report);
  EXPECT_EQ(run.exitCode, 0) << run.errors << run.answers;
  // Offline there are no orders from the backend: the rush is the five bosses the game falls back on, in their order.
  // The first has the whole minute; each later one what the last left and the bonus, a minute at most.
  const std::vector<std::string> order = {"FrankPie", "Paper", "Chronos", "Rududoze", "GORG"};
  size_t at = run.answers.find("\nFrankPie:");
  ASSERT_NE(at, std::string::npos) << run.answers;
  for (size_t fight = 0; fight < order.size(); ++fight) {
    SCOPED_TRACE(order[fight]);
    ASSERT_EQ(run.answers.compare(at + 1, order[fight].size() + 1, order[fight] + ":"), 0) << run.answers;
    const int clock = std::stoi(run.answers.substr(at + order[fight].size() + 2));
    if (fight == 0) EXPECT_EQ(clock, 60);
    EXPECT_GT(clock, 15);
    EXPECT_LE(clock, 60);
    at = run.answers.find('\n', at + 1);
  }
  EXPECT_NE(run.answers.find("\nrushes 1 "), std::string::npos) << "the whole order beaten\n" << run.answers;
  EXPECT_NE(run.answers.find("\nprize chests opened 1\n"), std::string::npos) << "and its prize chest opened\n"
                                                                              << run.answers;
  // Seen again after the rush, the screen has its best and last times.
  for (const char* shot : {"screen.png", "screen-sideways.png", "fight.png", "after.png"})
    EXPECT_GT(fs::file_size(folder / shot), 0U);
  if (!testing::Test::HasFailure()) fs::remove_all(folder);
}

}  // namespace
