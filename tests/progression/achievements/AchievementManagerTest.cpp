/*
 * Drives achievement unlocking through the manager, the entity and the record, rate and prestige
 * paths, and checks the ids collected from the earned event. The fixture registers content before
 * a test looks up an achievement, and its listener fills the list that the expectations compare in
 * order.
 */
#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "game/RecordsController.h"
#include "progression/AchievementEntity.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/prestige/PrestigeController.h"
#include "save/QuorvelSaveData.h"
#include "save/SaveData.h"
#include "tests/support/Frames.h"

namespace {

class Achievements : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
    AchievementManager::OnAchievementEarned += Callback<const AchievementEntity&>::Unowned(
        [this](const AchievementEntity& earned) { heard.push_back(earned.id); });
  }

  AchievementManager& Manager() { return *AchievementManager::Instance(); }

  std::vector<std::string> heard;
};

TEST_F(Achievements, AnAchievementIsEarnedAnnouncedAndCalledBackOnceAndKeptInTheSave) {
  const AchievementEntity& cheese = *AchievementEntity::Achievement_FindCheese();
  int calledBack = 0;
  EXPECT_FALSE(cheese.IsUnlocked());
  Manager().UnlockAchievement(cheese, Callback<>::Unowned([&] { ++calledBack; }));
  // Neither this repeat nor the direct Unlock below may add a second id or run a callback again,
  // so calledBack stays at 1.
  Manager().UnlockAchievement(cheese, Callback<>::Unowned([&] { ++calledBack; }));
  cheese.Unlock();
  EXPECT_EQ(heard, std::vector<std::string>{"achievement_findcheese"});
  EXPECT_EQ(calledBack, 1);
  // This query stays false even though the achievement is earned, so it can't stand in for
  // IsUnlocked.
  EXPECT_FALSE(AchievementManager::IsAchievementUnlocked(cheese)) << "no platform game service here";

  QuorvelSaveData::LoadData(SaveData::Instance().ToJson(false), true);
  EXPECT_TRUE(cheese.IsUnlocked());
  // Unlocking after the reload must stay silent, leaving heard at one entry.
  cheese.Unlock();
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(Achievements, RecordsAndLevelsGrantEveryGoalTheyHaveReached) {
  // 12,000 picks pass three goals at once, and one check must announce them in ascending order.
  RecordsController::AddToRecord(Record::LifetimePicks, 12'000.0);
  RecordsController::AddToRecord(Record::ChestsOpened, 1);
  Manager().CheckRecordAchievements();
  EXPECT_EQ(heard, (std::vector<std::string>{"achievement_picksonehundred", "achievement_picksonethousand",
                                             "achievement_pickstenthousand", "achievement_chest1"}));

  // Drops the four earlier ids so the next comparison sees new grants only.
  heard.clear();
  Manager().CheckPPSAchievements(499.9);
  PrestigeController::SetLevel(1);
  PrestigeController::PrestigeEvent();
  EXPECT_EQ(heard, (std::vector<std::string>{"achievement_pps100", "achievement_prestige1"}));
}

}  // namespace
