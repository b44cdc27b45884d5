#include "events/dailyrewards/DailyRewardEntity.h"

#include "chests_bosses/ChestEntity.h"
#include "economy/subscription/EliteSubController.h"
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

/// A subscriber's daily rewards come twice over.
int64_t SubscriberFactor() { return EliteSubController::IsSubscribed() ? 2 : 1; }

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
  if (BlockData* block = DayContent<BlockData>(day)) block->Award(day.quantity * SubscriberFactor());
}

const FEntity* ChestDailyRewardEntity::GetDailyRewardContent(const DailyRewardConfigItem& item) const {
  return item.chestEntity.Get();
}

void ChestDailyRewardEntity::AwardFromDailyReward(DailyRewardItemSaveData& day) const {
  if (ChestEntity* chest = DayContent<ChestEntity>(day))
    chest->Award(std::max<int64_t>(1, day.quantity) * SubscriberFactor());
}

void DailyRewardManagerData::Describe(Archive& archive) {
  archive("dailyRewardTypeChest", dailyRewardTypeChest);
  archive("dailyRewardTypeBlock", dailyRewardTypeBlock);
  archive("defaultDailyRewardConfig", defaultDailyRewardConfig);
  archive("dailyRewardConfigsFromAscension", dailyRewardConfigsFromAscension);
}
