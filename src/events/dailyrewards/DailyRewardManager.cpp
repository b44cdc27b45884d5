/*
 * Decides from the clock whether a daily reward is due, keeps the saved row matched to the
 * authored one, and pays one day per collection. Check reads the save without changing it; Collect
 * later stores what Check found and pays. Between the two, GetDailyRewardSaveData(true) has to
 * run, as it does when the popup is shown, because Collect itself neither skips passed days nor
 * restarts a finished row. They share the record in SaveData, whose lastDayIndexClaimed is the
 * index of the next day to pay: 1 once day 0 is collected.
 */
#include "events/dailyrewards/DailyRewardManager.h"

#include <algorithm>
#include <chrono>

#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "engine/core/Math.h"
#include "events/EventController.h"
#include "events/EventSaveData.h"
#include "events/dailyrewards/DailyRewardEntity.h"
#include "foundation/FEntityManager.h"
#include "game/StatController.h"
#include "progression/AchievementEntity.h"
#include "save/SaveData.h"

namespace {

constexpr int64_t SECONDS_PER_DAY = 86400;
constexpr int64_t SECONDS_PER_HOUR = 3600;

int32_t UpgradeLevel() { return Saturate<int32_t>(StatController::Get(Stat::DailyRewardUpgradeAmount)); }

DailyRewardEntity* KindOf(const DailyRewardItemSaveData& day) {
  return day.typeID.empty() ? nullptr : FEntityManager::Get<DailyRewardEntity>(day.typeID);
}

void Setup(DailyRewardItemSaveData& day, const DailyRewardConfigItem& item, int32_t index) {
  const DailyRewardEntity* kind = item.dailyRewardEntity.Get();
  day.typeID = kind ? kind->id : std::string();
  // Without content the day keeps its contentID; isClaimed is left alone in either case.
  if (const FEntity* content = kind ? kind->GetDailyRewardContent(item) : nullptr) day.contentID = content->id;
  day.dayIndex = index;
  day.quantity = item.amount;
}

/// Walks the row up to the next day to collect; true when no day of the row is left unclaimed.
bool ClaimPassedDays(DailyRewardSaveData& save, size_t rowLength, bool canCollect) {
  auto& days = save.dailyRewardItemSaveDatas;
  for (size_t index = 0; index < rowLength; ++index) {
    if (index >= days.size() || days[index].isClaimed) continue;
    // With next index 3, unclaimed days 0 to 2 are marked here and day 3 ends the walk. Without
    // canCollect the first unclaimed day ends it and nothing changes.
    if (days[index].dayIndex < save.lastDayIndexClaimed && canCollect) {
      days[index].isClaimed = true;
      continue;
    }
    return false;
  }
  return true;
}

}  // namespace

int32_t DailyRewardManager::DayOfYear(int64_t unixSeconds) {
  using namespace std::chrono;
  // Division truncates toward zero, so times before 1970 need the second form: -1 gives 0 / 86400
  // - 1 = day -1, 31 December 1969, instead of day 0.
  const sys_days day{days{unixSeconds >= 0 ? unixSeconds / SECONDS_PER_DAY : (unixSeconds + 1) / SECONDS_PER_DAY - 1}};
  const year_month_day date{day};
  return static_cast<int32_t>((day - sys_days{date.year() / January / 1}).count()) + 1;
}

int32_t DailyRewardManager::HoursToMidnight(int64_t unixSeconds) {
  const int64_t intoDay = ((unixSeconds % SECONDS_PER_DAY) + SECONDS_PER_DAY) % SECONDS_PER_DAY;
  // Exactly midnight would give 24, hence the cap; from 23:00:01 on the result is 0, which Check
  // reads as under an hour.
  return static_cast<int32_t>(std::min<int64_t>(23, (SECONDS_PER_DAY - intoDay) / SECONDS_PER_HOUR));
}

const DailyRewardConfig& DailyRewardManager::GetDailyRewardConfig() const {
  static const DailyRewardConfig none;
  const DailyRewardManagerData* data = DailyRewardManagerData::Instance();
  if (!data) return none;
  const int32_t level = UpgradeLevel();
  const auto& upgrades = data->dailyRewardConfigsFromAscension;
  // Level 0 has to stop here, as 0 - 1 in size_t would wrap to a huge index.
  if (level < 1 || static_cast<size_t>(level) > upgrades.size()) return data->defaultDailyRewardConfig;
  return upgrades[static_cast<size_t>(level) - 1];
}

bool DailyRewardManager::HasMaxedOutDailyRewardUpgrades() const {
  const DailyRewardManagerData* data = DailyRewardManagerData::Instance();
  const int32_t level = UpgradeLevel();
  return data && level >= 1 && static_cast<size_t>(level) >= data->dailyRewardConfigsFromAscension.size();
}

DailyRewardSaveData& DailyRewardManager::GetDailyRewardSaveData(bool canCollect) {
  auto& record = SaveData::Instance().dailyRewardSaveData;
  if (!record) record = std::make_unique<DailyRewardSaveData>();
  DailyRewardSaveData& save = *record;
  const auto& items = GetDailyRewardConfig().dailyRewardConfigItems;
  auto& days = save.dailyRewardItemSaveDatas;
  // ClaimPassedDays stands first so that its marking happens whatever the other tests say. Without
  // canCollect a finished row stays, so the popup can still show its claimed days after the last
  // payout.
  if (ClaimPassedDays(save, items.size(), canCollect) && !days.empty() && canCollect) {
    days.clear();
    save.lastDayIndexClaimed = 0;
  }
  for (size_t index = 0; index < items.size(); ++index) {
    const auto& item = items[index];
    const auto dayIndex = static_cast<int32_t>(index);
    if (index < days.size()) {
      DailyRewardItemSaveData& day = days[index];
      const DailyRewardEntity* kind = KindOf(day);
      if (!kind || (kind != item.dailyRewardEntity.Get() && !day.isClaimed)) Setup(day, item, dayIndex);
    } else {
      Setup(days.emplace_back(), item, dayIndex);
    }
    EventCheckForDailyRewardItem(item, days[index]);
  }
  return save;
}

void DailyRewardManager::EventCheckForDailyRewardItem(const DailyRewardConfigItem& item,
                                                      DailyRewardItemSaveData& day) const {
  // Claimed days keep what they paid. A rare block day names a chest too, but is not a
  // ChestDailyRewardEntity, so it is left out.
  if (day.isClaimed || !dynamic_cast<const ChestDailyRewardEntity*>(KindOf(day))) return;
  // Starting from the row's chest each time returns an unclaimed day to it once the season is
  // over.
  const ChestEntity* chest = item.chestEntity.Get();
  const SeasonEntity* season = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
  if (season && chest) {
    if (const ChestEntity* seasonal = ChestManagerData::Instance()->GetChestReplacementForSeason(season, chest)) {
      chest = seasonal;
    }
  }
  if (chest) day.contentID = chest->id;
}

DailyRewardData DailyRewardManager::Check(int64_t unixSeconds, bool serverTime) {
  DailyRewardData data;
  data.hoursRemaining = HoursToMidnight(unixSeconds);
  if (!serverTime) return data;
  const auto& record = SaveData::Instance().dailyRewardSaveData;
  const int32_t today = DayOfYear(unixSeconds);
  if (data.hoursRemaining <= 0) data.resetInLessThanHour = true;
  // Compared for difference, not order, so day 1 after day 365 counts as new. With no streak
  // stored, max(0 + 1, 2) gives 2; a stored 4 gives 5. On a day already collected it stays 0, so
  // the next test finds no reward.
  if (!record || today != record->lastDailyDayRewarded) {
    data.changedDayOfYear = today;
    data.changedDaysRewardedStreak = std::max((record ? record->daysRewardedStreak : 0) + 1, 2);
  }
  if (data.changedDaysRewardedStreak > 1) {
    data.hasReward = true;
    data.changedmaxRewardStreak = std::max(record ? record->maxRewardStreak : 0, data.changedDaysRewardedStreak);
  }
  return data;
}

bool DailyRewardManager::Collect(const DailyRewardData& data) {
  DailyRewardSaveData& save = GetDailyRewardSaveData(false);
  // One payout a day: a second tap, or a second popup built from the same check, finds today already stored.
  if (!data.hasReward || save.lastDailyDayRewarded == data.changedDayOfYear) return false;
  DailyRewardItemSaveData* day = nullptr;
  if (save.lastDayIndexClaimed >= 0 &&
      static_cast<size_t>(save.lastDayIndexClaimed) < save.dailyRewardItemSaveDatas.size())
    day = &save.dailyRewardItemSaveDatas[static_cast<size_t>(save.lastDayIndexClaimed)];
  // The claim is stored before the payout, so a Collect with the same data reached from within it
  // would find today taken and return false.
  if (day) day->isClaimed = true;
  ++save.lastDayIndexClaimed;
  save.lastDailyDayRewarded = data.changedDayOfYear;
  save.daysRewardedStreak = data.changedDaysRewardedStreak;
  save.maxRewardStreak = data.changedmaxRewardStreak;
  if (day) {
    if (const DailyRewardEntity* kind = KindOf(*day)) kind->AwardFromDailyReward(*day);
  }
  const auto& days = save.dailyRewardItemSaveDatas;
  // Tested after the claim above, so that collecting the row's last day can itself unlock the
  // achievement.
  if (HasMaxedOutDailyRewardUpgrades() && std::ranges::all_of(days, &DailyRewardItemSaveData::isClaimed)) {
    if (const AchievementEntity* loyalty = AchievementEntity::Achievement_LoyaltyRewards()) loyalty->Unlock();
  }
  return true;
}
