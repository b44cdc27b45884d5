#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/InventoryController.h"
#include "game/GameData.h"
#include "game/SceneController.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "tests/support/PlayProcess.h"
#include "ui/UIScreenManager.h"

namespace fs = std::filesystem;

namespace {

/// Two players on one backend through a day of the heart contest: each picks a team on the contest's screen and gives
/// arrows to it; the next day the winning team's player finds the team's prize in the inbox, and the other does not.
class TeamContestPlayTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / fmt::format("team-contest-{}", getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(folder);
  }

  /// Plays `script` as the player of `phone` at `date`, answering with the screen on top and the inbox's items.
  PlayOutcome Play(const std::string& phone, const std::string& date, const std::string& script,
                   const std::string& size = "540x960") {
    const auto beforeRun = [] {
      SkipTutorialsOnLoad();
      SaveSystem::OnLoadCompleted += Callback<>::Unowned([] {
        SaveData::Instance().prestigeLevel = 1;
        // Arrows as the season's goals pay them.
        SceneController::RunOnMainScene(Callback<>::Unowned(
            [] { GameData::AddBlockToInventory(*BlockManagerData::Instance()->EnchantArrow.Get(), 100); }));
      });
    };
    const auto afterRun = [](int, std::ostream& answers) {
      const UIScreen* top = UIScreenManager::Instance()->GetActiveScreen();
      answers << "top " << (top ? top->ScreenName() : std::string("none")) << "\n";
      for (const auto& item : SaveData::Instance().unclaimedInventoryItemBase)
        answers << "inbox " << item.itemDefinitionId << "\n";
      answers << "picks " << SaveData::Instance().teamSelectedRecords.size() << "\n";
    };
    return PlayInOwnProcess({"tunnelmancer-play", "--data-dir", (folder / phone).string(), "--seed", "1", "--date",
                             date, "--size", size, "--backend", (folder / "backend.sqlite").string()},
                            script, folder / "answers", folder / "errors", beforeRun, afterRun);
  }

  /// From the start of a day in the heart season to the contest's screen, through the team pick of a first visit.
  static std::string JoinTeam(int team) {
    return fmt::format(
        "wait 5\npress Collect\nwait 8\npress OK\nwait 2\npress EventButton\nwait 2\npress SeasonActivity\n"
        "until 10 Pick a team\npress ChooseTeam\nwait 1\npress JoinTeam{}\nwait 3\nuntil 10 Give 25 arrows\n",
        team);
  }

  fs::path folder;
};

TEST_F(TeamContestPlayTest, TheWinningTeamsPlayerFindsItsPrizeInTheInboxTheNextDay) {
  const std::string day = "2026-02-05T12:00:00Z", nextDay = "2026-02-06T12:00:00Z";
  const fs::path shots = folder;
  const PlayOutcome amour =
      Play("amour", day,
           JoinTeam(1) + "press Contribute\nwait 1\npress Contribute\nwait 1\npress Contribute\nwait 3\n" +
               fmt::format("shot {}\npress Close\nwait 3\n", (shots / "heart.png").string()));
  ASSERT_EQ(amour.exitCode, 0) << amour.errors;
  EXPECT_NE(amour.answers.find("picks 1\n"), std::string::npos) << amour.answers;

  const PlayOutcome zeal = Play("zeal", day, JoinTeam(3) + "press Contribute\nwait 3\npress Close\nwait 3\n");
  ASSERT_EQ(zeal.exitCode, 0) << zeal.errors;

  // The day is over: the backend names the winner, and only the pick of the winning team pays.
  const PlayOutcome amourLater =
      Play("amour", nextDay, "wait 25\nui\npress Collect\nwait 3\npress InboxButton\nuntil 15 Grand Heart\nwait 1\n");
  ASSERT_EQ(amourLater.exitCode, 0) << amourLater.errors << amourLater.answers;
  EXPECT_NE(amourLater.answers.find("inbox heartlargeprize_amour\n"), std::string::npos) << amourLater.answers;
  EXPECT_NE(amourLater.answers.find("picks 0\n"), std::string::npos) << amourLater.answers;

  const PlayOutcome zealLater = Play("zeal", nextDay, "wait 25\n");
  ASSERT_EQ(zealLater.exitCode, 0) << zealLater.errors;
  EXPECT_EQ(zealLater.answers.find("inbox heartlargeprize"), std::string::npos) << zealLater.answers;
  EXPECT_NE(zealLater.answers.find("picks 1\n"), std::string::npos) << "a losing pick stays: " << zealLater.answers;
}

}  // namespace
