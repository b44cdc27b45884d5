/*
 * Runs the platform layer against a local game service whose faults the tests can set, and
 * compares what the save records with what the service took. Requests are answered over frames, so
 * the tests run a few before looking at sign-in or unlock results. The save's SocialPlatformAuth
 * flag, set first in each test, decides whether an unlock or a score may ask for a sign-in.
 */
#include <gtest/gtest.h>

#include "platform/gameservice/SocialPlatform.h"
#include "progression/AchievementEntity.h"
#include "progression/ProgressionSaveData.h"
#include "save/SaveData.h"
#include "services/gameservice/LocalGameService.h"
#include "tests/online/OnlineFixture.h"

namespace {

class GameServicePlatformTest : public OnlineTest {
 protected:
  void SetUp() override {
    auto local = std::make_unique<LocalGameService>(folder.Path() / "game-service.json");
    // Borrowed before ownership moves to GameService, so it must not be used once TearDown has
    // replaced the service.
    service = local.get();
    GameService::Install(std::move(local));
    // UnlockedOnPlatform looks up the same "desktop" key, so the two must change together.
    platform.quorvelPlatform = "desktop";
  }
  void TearDown() override { GameService::Install(nullptr); }

  static const AchievementEntity& Achievement() { return *AchievementEntity::Achievement_PicksOneHundred(); }

  static bool UnlockedOnPlatform() {
    const auto& records = SaveData::Instance().achievementSaveDatas;
    const auto found = records.find(Achievement().id);
    if (found == records.end()) return false;
    const auto platform = found->second.platformSaveData.find("desktop");
    // A missing record, a missing platform entry and a null entry all count as not unlocked.
    return platform != found->second.platformSaveData.end() && platform->second && platform->second->unlocked;
  }

  LocalGameService* service = nullptr;
  GameServicePlatform platform;
};

TEST_F(GameServicePlatformTest, AnUnlockSignsInOnceAndIsRecordedOnlyWhenTheServiceTookIt) {
  SaveData::Instance().SocialPlatformAuth = true;
  service->SetFaults({.failWith = 1});
  int answers = 0;
  // The counter ignores the result, so 0 means the callback never ran, not that it ran with false.
  platform.UnlockAchievement(Achievement(), false, Callback<bool>::Unowned([&](bool) { ++answers; }));
  Frames::Run(5);
  EXPECT_EQ(answers, 0) << "a refused sign-in sends nothing";
  EXPECT_FALSE(UnlockedOnPlatform());

  service->SetFaults({});
  bool taken = false;
  platform.UnlockAchievement(Achievement(), false, Callback<bool>::Unowned([&](bool ok) { taken = ok; }));
  Frames::Run(5);
  EXPECT_TRUE(taken);
  EXPECT_TRUE(platform.IsAuthenticated());
  EXPECT_TRUE(UnlockedOnPlatform());
  // The service knows the achievement by googlePlayId, while the save files it under id.
  EXPECT_TRUE(service->IsAchievementUnlocked(Achievement().googlePlayId));
}

TEST_F(GameServicePlatformTest, APlayerWhoTurnedTheServiceDownStillSendsScoresWithoutASignIn) {
  SaveData::Instance().SocialPlatformAuth = false;
  platform.ReportLeaderboardScore("depth", 900, 42, false);
  Frames::Run(5);
  EXPECT_FALSE(platform.IsAuthenticated()) << "no sign-in was asked for";

  platform.ViewAchievements(false);
  Frames::Run(5);
  EXPECT_TRUE(platform.IsAuthenticated()) << "the views still ask";
  EXPECT_TRUE(SaveData::Instance().SocialPlatformAuth);
  platform.ReportLeaderboardScore("depth", 1200, 42, false);
  // No frames run after the second report, so it has to arrive within the call. The 900 from
  // before the sign-in is not in the list.
  EXPECT_EQ(service->ScoresOf("depth"), (std::vector<std::string>{"1200 42"}));
}

}  // namespace
