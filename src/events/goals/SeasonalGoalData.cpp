#include "events/goals/SeasonalGoalData.h"

#include "engine/data/Archive.h"
#include "events/SeasonEntity.h"
#include "game/GameData.h"
#include "mining/BlockData.h"

void SeasonalGoalData::Describe(Archive& archive) {
  archive("seasonEntity", seasonEntity);
  archive("isShortVersionOfEvent", isShortVersionOfEvent);
  archive("hasBossRotation", hasBossRotation);
  archive("bossRotation", bossRotation);
  archive("hasStartingCurrencyToGift", hasStartingCurrencyToGift);
  archive("blockDataToAward", blockDataToAward);
  archive("blockCount", blockCount);
}

void SeasonalGoalData::WhenSeasonalNewActivation() const {
  if (!hasStartingCurrencyToGift) return;
  if (const BlockData* block = blockDataToAward.Get()) GameData::AddBlockToInventory(*block, blockCount, false, 1);
}

void SeasonalGoalManagerData::Describe(Archive& archive) { archive("seasonalGoals", seasonalGoals); }

const SeasonalGoalData* SeasonalGoalManagerData::GetData(const SeasonEntity* season, bool isShortVersionOfEvent) {
  const SeasonalGoalManagerData* data = season ? Instance() : nullptr;
  if (!data) return nullptr;
  const SeasonalGoalData* first = nullptr;
  for (const SeasonalGoalData& goals : data->seasonalGoals) {
    if (goals.seasonEntity.Get() != season) continue;
    if (goals.isShortVersionOfEvent == isShortVersionOfEvent) return &goals;
    if (!first) first = &goals;
  }
  return first;
}
