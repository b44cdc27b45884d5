#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "events/EventController.h"
#include "game/SceneController.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "tests/support/PlayProcess.h"
#include "ui/UIScreenManager.h"

namespace fs = std::filesystem;

namespace {

/// Plays `script` at `date` with the tutorials done, answering with the screen on top and every screen up at the end.
PlayOutcome PlayAt(const std::string& date, const std::string& script, const std::string& size = "540x960",
                   void (*prepare)() = nullptr) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("activities-{}-{}-{}", getpid(), date, size);
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  const std::vector<std::string> flags = {
      "tunnelmancer-play", "--data-dir", (folder / "data").string(), "--seed", "1", "--date", date, "--size", size};
  const auto beforeRun = [prepare] {
    SkipTutorialsOnLoad();
    // A player who has prestiged once: the event button and the seasons are open.
    SaveSystem::OnLoadCompleted += Callback<>::Unowned([prepare] {
      SaveData::Instance().prestigeLevel = 1;
      if (prepare) prepare();
    });
  };
  PlayOutcome run =
      PlayInOwnProcess(flags, script, folder / "answers", folder / "errors", beforeRun, [](int, std::ostream& answers) {
        const UIScreen* top = UIScreenManager::Instance()->GetActiveScreen();
        answers << "top " << (top ? top->ScreenName() : std::string("none")) << "\n";
        answers << "up";
        for (const auto& screen : UIScreenManager::Instance()->ActiveScreens()) {
          if (screen) answers << " " << screen->ScreenName();
        }
        answers << "\n";
      });
  fs::remove_all(folder);
  return run;
}

// A season's introduction and the daily reward, both due at start, come one after the other, upright and sideways:
// the introduction waits behind the reward until it is collected.
TEST(ActivitiesPlay, TheSeasonsIntroductionWaitsBehindTheDailyReward) {
  for (const std::string size : {"540x960", "960x540"}) {
    const PlayOutcome first = PlayAt("2026-05-06T12:00:00Z", "wait 5\n", size);
    EXPECT_EQ(first.exitCode, 0) << size << ": " << first.errors;
    EXPECT_NE(first.answers.find("top DailyReward\n"), std::string::npos) << size << ": " << first.answers;
    EXPECT_EQ(first.answers.find("EventInfoPopup"), std::string::npos) << size << ": " << first.answers;
    const PlayOutcome next = PlayAt("2026-05-06T12:00:00Z", "wait 5\npress Collect\nwait 3\n", size);
    EXPECT_EQ(next.exitCode, 0) << size << ": " << next.errors;
    EXPECT_NE(next.answers.find("top EventInfoPopup"), std::string::npos) << size << ": " << next.answers;
    EXPECT_EQ(next.answers.find(" DailyReward"), std::string::npos) << size << ": " << next.answers;
  }
}

// In the garden season the event's screen leads to the garden, and its picture to the full view, upright and turned.
TEST(ActivitiesPlay, TheGardenSeasonsEventScreenOpensTheGarden) {
  for (const std::string size : {"540x960", "960x540"}) {
    const PlayOutcome run = PlayAt(
        "2026-05-06T12:00:00Z",
        "wait 5\npress Collect\nwait 8\npress OK\nwait 2\npress EventButton\nwait 2\npress SeasonActivity\nwait 2\n"
        "press OpenGarden\nwait 2\n",
        size);
    EXPECT_EQ(run.exitCode, 0) << size << ": " << run.errors;
    EXPECT_NE(run.answers.find("top GardenAreaScreen\n"), std::string::npos) << size << ": " << run.answers;
  }
}

// In the aquatic season it leads to the fishing rod, and on to the jetty.
TEST(ActivitiesPlay, TheAquaticSeasonsEventScreenGoesFishing) {
  const PlayOutcome run = PlayAt("2026-08-10T12:00:00Z",
                                 "wait 5\npress Collect\nwait 8\npress OK\nwait 2\npress EventButton\nwait 2\n"
                                 "press SeasonActivity\nwait 2\npress GoFishing\nwait 2\n");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.answers.find("top FishingAreaScreen\n"), std::string::npos) << run.answers;
}

// In winter it leads to Papa Dovuz: the badges pay for a VorOre of three picked blocks, whose chest opens with taps.
TEST(ActivitiesPlay, TheWinterSeasonsEventScreenBuildsAVorOre) {
  const auto prepare = [] {
    // The badges come once the season's run has started, which empties the season's blocks.
    const auto give = [] {
      for (const auto& [id, amount] : {std::pair<std::string, int64_t>{"papadovuzbadge", 10}, {"dirt", 3}}) {
        auto& entry = SaveData::Instance().blockSaveDatas[id];
        entry.id = id;
        if (entry.amount < amount) entry.amount = amount;
      }
    };
    SceneController::OnMainSceneStart += Callback<>::Unowned([give] {
      give();
      if (EventController::IsAlive()) EventController::Instance()->OnSpecialEventUpdate += Callback<>::Unowned(give);
    });
  };
  for (const std::string size : {"540x960", "960x540"}) {
    const PlayOutcome run = PlayAt("2026-12-20T12:00:00Z",
                                   "wait 5\npress Collect\nwait 8\npress OK\nwait 2\npress EventButton\nwait 2\n"
                                   "press SeasonActivity\nwait 2\npress BuildVorOre\nwait 2\npress Cell-dirt\nwait 1\n"
                                   "press Cell-dirt\nwait 1\npress Cell-dirt\nwait 8\npress SceneTap\nwait 2\n"
                                   "press ChestScene\nwait 2\npress ChestScene\nwait 2\npress ChestScene\nwait 2\n"
                                   "state\n",
                                   size, prepare);
    EXPECT_EQ(run.exitCode, 0) << size << ": " << run.errors;
    EXPECT_NE(run.answers.find("top SnowmonzScene\n"), std::string::npos) << size << ": " << run.answers;
    EXPECT_NE(run.answers.find("\"snowmonVisitTimer\":17"), std::string::npos) << "the visitor left for his rounds";
  }
}

}  // namespace
