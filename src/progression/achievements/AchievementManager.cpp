#include "progression/achievements/AchievementManager.h"

#include "game/RecordsController.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "progression/AchievementEntity.h"
#include "progression/ProgressionSaveData.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"

namespace {

/// An achievement granted once a number reaches its goal.
struct Goal {
  AchievementEntity* (*achievement)();
  double reach;
};

const Goal PICKS_GOALS[] = {
    {&AchievementEntity::Achievement_PicksOneHundred, 1e2},
    {&AchievementEntity::Achievement_PicksOneThousand, 1e3},
    {&AchievementEntity::Achievement_PicksTenThousand, 1e4},
    {&AchievementEntity::Achievement_PicksOneHundredThousand, 1e5},
    {&AchievementEntity::Achievement_PicksOneMillion, 1e6},
    {&AchievementEntity::Achievement_PicksTenMillion, 1e7},
    {&AchievementEntity::Achievement_PicksOneHundredMillion, 1e8},
    {&AchievementEntity::Achievement_PicksOneBillion, 1e9},
    {&AchievementEntity::Achievement_PicksTenBillion, 1e10},
    {&AchievementEntity::Achievement_PicksOneHundredBillion, 1e11},
};

const Goal BLOCKS_GOALS[] = {
    {&AchievementEntity::Achievement_BlocksTwentyFive, 25},
    {&AchievementEntity::Achievement_BlocksOneHundred, 100},
    {&AchievementEntity::Achievement_BlocksOneThousand, 1e3},
    {&AchievementEntity::Achievement_BlocksTenThousand, 1e4},
    {&AchievementEntity::Achievement_BlocksOneHundredThousand, 1e5},
    {&AchievementEntity::Achievement_BlocksOneMillion, 1e6},
};

const Goal SWING_GOALS[] = {
    {&AchievementEntity::Achievement_TruePicks500, 500},
    {&AchievementEntity::Achievement_TruePicks1000, 1e3},
    {&AchievementEntity::Achievement_TruePicks10000, 1e4},
};

const Goal CHEST_GOALS[] = {
    {&AchievementEntity::Achievement_Chest1, 1},
    {&AchievementEntity::Achievement_Chest100, 100},
};

const Goal PPS_GOALS[] = {
    {&AchievementEntity::Achievement_PPS100, 100},   {&AchievementEntity::Achievement_PPS500, 500},
    {&AchievementEntity::Achievement_PPS1000, 1e3},  {&AchievementEntity::Achievement_PPS2500, 2500},
    {&AchievementEntity::Achievement_PPS20000, 2e4},
};

const Goal PRESTIGE_GOALS[] = {
    {&AchievementEntity::Achievement_Prestige1, 1},
    {&AchievementEntity::Achievement_Prestige8, 8},
};

template <size_t N>
void Grant(AchievementManager& manager, const Goal (&goals)[N], double value) {
  for (const Goal& goal : goals) {
    const AchievementEntity* achievement = goal.achievement();
    if (achievement && value >= goal.reach) manager.UnlockAchievement(*achievement);
  }
}

}  // namespace

void AchievementManager::Awake() {
  SingletonBehaviour::Awake();
  // TODO(platform): make the platform's game-service bridge for the phone's platform and start it
  PrestigeController::PrestigeEvent += {this, &AchievementManager::CheckLevelAchievements};
  AscensionController::OnAscend += {this, &AchievementManager::CheckLevelAchievements};
}

void AchievementManager::InitAchievements() {
  CheckRecordAchievements();
  CheckLevelAchievements();
  // TODO(platform): push the earned achievements that the game service does not have, once it is ready to report
}

AchievementSaveData& AchievementManager::Record(const AchievementEntity& achievement) {
  AchievementSaveData& record = SaveData::Instance().achievementSaveDatas[achievement.id];
  record.id = achievement.id;
  return record;
}

void AchievementManager::UnlockAchievement(const AchievementEntity& achievement, Callback<> callback) {
  AchievementSaveData& record = Record(achievement);
  if (record.earned) return;
  record.earned = true;
  PlexaAnalyticsEvent::LogUnlock("achievement", achievement.id);
  // TODO(platform): report it to the game service under its platform id unless the service already has it
  OnAchievementEarned(achievement);
  if (callback) callback();
}

bool AchievementManager::IsAchievementEarned(const AchievementEntity& achievement) {
  const auto& records = SaveData::Instance().achievementSaveDatas;
  const auto found = records.find(achievement.id);
  return found != records.end() && found->second.earned;
}

bool AchievementManager::IsAchievementUnlocked(const AchievementEntity&) {
  // Without a platform game service there is nowhere for an achievement to be unlocked.
  return false;
}

void AchievementManager::CheckRecordAchievements() {
  Grant(*this, PICKS_GOALS, RecordsController::GetDoubleRecord(Record::LifetimePicks));
  Grant(*this, BLOCKS_GOALS, RecordsController::GetDoubleRecord(Record::LifetimeBlocks));
  Grant(*this, SWING_GOALS, RecordsController::GetDoubleRecord(Record::LifetimeTrueSwings));
  Grant(*this, CHEST_GOALS, RecordsController::GetIntRecord(Record::ChestsOpened));
}

void AchievementManager::CheckPPSAchievements(double rawPPS) { Grant(*this, PPS_GOALS, rawPPS); }

void AchievementManager::CheckLevelAchievements() {
  Grant(*this, PRESTIGE_GOALS, PrestigeController::Level());
  const AchievementEntity* ascension = AchievementEntity::Achievement_Ascension();
  if (ascension && AscensionController::Level() > 0) UnlockAchievement(*ascension);
}
