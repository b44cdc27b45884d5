#include "events/dailyrewards/DailyRewardEntity.h"

#include "chests_bosses/ChestEntity.h"
#include "engine/data/Archive.h"
#include "events/EventSaveData.h"
#include "foundation/FEntityManager.h"
#include "mining/BlockData.h"

namespace {

/// The definition a day names, when it is a `T`.
template <class T>
T* DayContent(const DailyRewardItemSaveData& day) {
  return day.contentID.empty() ? nullptr : FEntityManager::Get<T>(day.contentID);
}

}  // namespace

void DailyRewardConfigItem::Describe(Archive& archive) {
  archive("amount", amount);
  archive("dailyRewardEntity", dailyRewardEntity);
  archive("chestEntity", chestEntity);
  archive("blockData", blockData);
}

void DailyRewardConfig::Describe(Archive& archive) {
  archive("columnAmount", columnAmount);
  archive("rowAmount", rowAmount);
  archive("dailyRewardConfigItems", dailyRewardConfigItems);
}

const FEntity* DailyRewardEntity::GetDailyRewardContent(const DailyRewardConfigItem&) const { return nullptr; }

void DailyRewardEntity::AwardFromDailyReward(DailyRewardItemSaveData&) const {}

void DailyRewardEntity::Describe(Archive& archive) {
  DescribeEntity(archive, *this);
  archive("hasOverrideForDailyRewardDisplay", hasOverrideForDailyRewardDisplay);
  archive("isSeasonal", isSeasonal);
}

const FEntity* BlockDailyRewardEntity::GetDailyRewardContent(const DailyRewardConfigItem& item) const {
  return item.blockData.Get();
}

void BlockDailyRewardEntity::AwardFromDailyReward(DailyRewardItemSaveData& day) const {
  // TODO(economy): double the amount for a subscriber
  if (BlockData* block = DayContent<BlockData>(day)) block->Award(day.quantity);
}

const FEntity* ChestDailyRewardEntity::GetDailyRewardContent(const DailyRewardConfigItem& item) const {
  return item.chestEntity.Get();
}

void ChestDailyRewardEntity::AwardFromDailyReward(DailyRewardItemSaveData& day) const {
  // TODO(economy): double the amount for a subscriber
  if (ChestEntity* chest = DayContent<ChestEntity>(day)) chest->Award(std::max<int64_t>(1, day.quantity));
}

void DailyRewardManagerData::Describe(Archive& archive) {
  archive("dailyRewardTypeChest", dailyRewardTypeChest);
  archive("dailyRewardTypeBlock", dailyRewardTypeBlock);
  archive("defaultDailyRewardConfig", defaultDailyRewardConfig);
  archive("dailyRewardConfigsFromAscension", dailyRewardConfigsFromAscension);
}
