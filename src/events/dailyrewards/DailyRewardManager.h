#pragma once

#include <cstdint>

#include "foundation/SingletonBehaviour.h"

struct DailyRewardConfig;
struct DailyRewardConfigItem;
struct DailyRewardItemSaveData;
struct DailyRewardSaveData;

/// What a check of the clock found, handed to the popup: whether today's reward is there, and the streak it makes.
struct DailyRewardData {
  bool hasReward = false;
  bool hideReset = false;
  bool resetInLessThanHour = false;
  /// The server day of the year that collecting now stores.
  int32_t changedDayOfYear = 0;
  int32_t changedDaysRewardedStreak = 0;
  int32_t changedmaxRewardStreak = 0;
  /// Whole hours to the next server midnight, 0 to 23.
  int32_t hoursRemaining = 0;
};

/// Keeps the saved row of daily rewards in step with the authored row, and pays one day at a time. A day's reward
/// is there when the server's day of the year differs from the day of the last collection.
class DailyRewardManager : public SingletonBehaviour<DailyRewardManager> {
 public:
  /// The day of the year, 1 to 366, of unix seconds in UTC.
  static int32_t DayOfYear(int64_t unixSeconds);
  /// The whole hours left until the next UTC midnight, at most 23.
  static int32_t HoursToMidnight(int64_t unixSeconds);

  /// The row for the player's upgrades of the daily rewards; the default row below 1 or past the last upgrade.
  const DailyRewardConfig& GetDailyRewardConfig() const;
  /// Every upgrade row has been reached.
  bool HasMaxedOutDailyRewardUpgrades() const;
  /// Brings the saved row up to date with the current row. With `canCollect`, days before the next one to collect
  /// are marked claimed, and a row collected to its end starts again.
  DailyRewardSaveData& GetDailyRewardSaveData(bool canCollect);
  /// Sets an unclaimed chest day to the chest it holds now: the season's stand-in while one runs.
  void EventCheckForDailyRewardItem(const DailyRewardConfigItem& item, DailyRewardItemSaveData& day) const;

  /// What collecting at `unixSeconds` would give; no reward unless `serverTime` is true.
  static DailyRewardData Check(int64_t unixSeconds, bool serverTime);
  /// Claims and pays the next day of the row with what `data` found. False, with nothing paid, when `data` holds no
  /// reward or its day has been collected already.
  bool Collect(const DailyRewardData& data);
};
