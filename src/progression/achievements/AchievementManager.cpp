#include "progression/achievements/AchievementManager.h"

#include "foundation/FEntityManager.h"
#include "game/RecordsController.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "platform/gameservice/SocialPlatform.h"
#include "progression/AchievementEntity.h"
#include "progression/ProgressionSaveData.h"
#include "progression/ascension/AscensionController.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"
#include "services/gameservice/GameService.h"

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

std::unique_ptr<SocialPlatformBase> platform;

}  // namespace

SocialPlatformBase* AchievementManager::Platform() { return platform.get(); }

void AchievementManager::Awake() {
  SingletonBehaviour::Awake();
  if (!platform) {
    if (GameService::IsInstalled()) {
      platform = std::make_unique<GameServicePlatform>();
    } else {
      platform = std::make_unique<SocialPlatformBase>();
    }
    platform->quorvelPlatform = PLATFORM_KEY;
    platform->InitPlatform();
  }
  PrestigeController::PrestigeEvent += {this, &AchievementManager::CheckLevelAchievements};
  AscensionController::OnAscend += {this, &AchievementManager::CheckLevelAchievements};
}

void AchievementManager::InitAchievements() {
  CheckRecordAchievements();
  CheckLevelAchievements();
  if (!platform || !platform->IsReadyToReportAchievements()) return;
  if (const auto* all = FEntityManager::GetAllItemsOfType<AchievementEntity>()) {
    for (const FEntity* entry : *all) {
      const auto& achievement = static_cast<const AchievementEntity&>(*entry);
      if (IsAchievementEarned(achievement) && !IsAchievementUnlocked(achievement)) {
        platform->UnlockAchievement(achievement, false, nullptr);
      }
    }
  }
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
  if (platform && !IsAchievementUnlocked(achievement)) platform->UnlockAchievement(achievement, false, nullptr);
  OnAchievementEarned(achievement);
  if (callback) callback();
}

bool AchievementManager::IsAchievementEarned(const AchievementEntity& achievement) {
  const auto& records = SaveData::Instance().achievementSaveDatas;
  const auto found = records.find(achievement.id);
  return found != records.end() && found->second.earned;
}

bool AchievementManager::IsAchievementUnlocked(const AchievementEntity& achievement) {
  const auto& records = SaveData::Instance().achievementSaveDatas;
  const auto found = records.find(achievement.id);
  if (found == records.end()) return false;
  const auto& platforms = found->second.platformSaveData;
  const auto onPlatform = platforms.find(PLATFORM_KEY);
  return onPlatform != platforms.end() && onPlatform->second && onPlatform->second->unlocked;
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
