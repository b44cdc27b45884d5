#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/RewardData.h"
#include "engine/data/Archive.h"

// The saved state of seasonal events, goals, teams and daily rewards.

/// Old season numbers.
ENUM(SpecialEvent, int32_t, None, Harvest, Winter, Halloween, NewYear, Lucky, Easter, BossRush, Firework, RududozeParty,
     Heart, Aquatic, Scroll, Garden, Buff, NetherAquatic)

/// Where a mission goal comes from.
ENUM(MissionGoalSource, int32_t, EventBadge, EventGoal, NoEvent)

/// Counters of one season, in `SaveData.eventSaveDatas`.
struct SeasonSaveData {
  std::string seasonID;
  int32_t seasonChestsOpened = 0;
  int32_t seasonMobsDefeated = 0;

  void Describe(Archive& archive) {
    archive("seasonID", seasonID);
    archive("seasonChestsOpened", seasonChestsOpened);
    archive("seasonMobsDefeated", seasonMobsDefeated);
  }
};

/// What one badge goal granted.
struct RewardCollectedGroupSaveData {
  int32_t index = 0;
  std::vector<RewardData> rewardsCollectedSaveData;

  void Describe(Archive& archive) {
    archive("index", index);
    archive("rewardsCollectedSaveData", rewardsCollectedSaveData);
  }
};

/// One run of an event, in `SaveData.eventBadgeSaveDatas` under `uniqueEventId`.
struct EventBadgeSaveData {
  SpecialEvent specialEvent = SpecialEvent::None;
  std::string _seasonEntityID;
  bool isShortVersionOfEvent = false;
  int32_t uniqueId = 0;
  std::string uniqueEventId;
  int32_t level = 0;
  int32_t missionsCompleted = 0;
  bool collected = false;
  int64_t earnDate = 0;
  int64_t eStartDate = 0;
  int64_t cDate = 0;
  std::vector<int32_t> activeGoalsCollected;
  std::vector<RewardCollectedGroupSaveData> rewardsCollected;

  void Describe(Archive& archive) {
    archive("specialEvent", specialEvent);
    archive("_seasonEntityID", _seasonEntityID);
    archive("isShortVersionOfEvent", isShortVersionOfEvent);
    archive("uniqueId", uniqueId);
    archive("uniqueEventId", uniqueEventId);
    archive("level", level);
    archive("missionsCompleted", missionsCompleted);
    archive("collected", collected);
    archive("earnDate", earnDate);
    archive("eStartDate", eStartDate);
    archive("cDate", cDate);
    archive("activeGoalsCollected", activeGoalsCollected);
    archive("rewardsCollected", rewardsCollected);
  }
};

/// The oldest app version an event runs on.
struct AppVersionRequirement {
  /// A dotted version.
  std::string minAppVersion;

  void Describe(Archive& archive) { archive("minAppVersion", minAppVersion); }
};

/// One run of an event in the schedule.
struct EventPayload {
  std::string eventName;
  std::string seasonID;
  int32_t eventMonthYear = 0;
  int64_t eventStart = 0;
  /// Exclusive.
  int64_t eventEnd = 0;
  bool isShortVersionOfEvent = false;
  std::unique_ptr<AppVersionRequirement> minAppVersion;

  void Describe(Archive& archive) {
    archive("eventName", eventName);
    archive("seasonID", seasonID);
    archive("eventMonthYear", eventMonthYear);
    archive("eventStart", eventStart);
    archive("eventEnd", eventEnd);
    archive("isShortVersionOfEvent", isShortVersionOfEvent);
    archive("minAppVersion", minAppVersion);
  }
};

/// The event schedule. Its runs are shared: the extension of an ended run is that very entry, so the stored schedule
/// and the extension never disagree.
struct EventPayloadBundle {
  std::vector<std::shared_ptr<EventPayload>> eventPayloadList;

  void Describe(Archive& archive) { archive("eventPayloadList", eventPayloadList); }
};

/// One mission goal, as it was when created.
struct MissionGoalSaveData {
  std::string enumID;
  double startProgress = 0;
  int32_t difficultyIndex = 0;
  bool rewardCollected = false;
  double progress = 0;
  double prevProgress = 0;
  MissionGoalSource source = MissionGoalSource::EventBadge;
  SpecialEvent eventSource = SpecialEvent::None;
  std::string eventID;

  void Describe(Archive& archive) {
    archive("enumID", enumID);
    archive("startProgress", startProgress);
    archive("difficultyIndex", difficultyIndex);
    archive("rewardCollected", rewardCollected);
    archive("progress", progress);
    archive("prevProgress", prevProgress);
    archive("source", source);
    archive("eventSource", eventSource);
    archive("eventID", eventID);
  }
};

/// A team pick awaiting its contest's result.
struct TeamTrackSaveData {
  int32_t teamID = 0;
  int32_t teamScore = 0;
  int64_t timeStampSelected = 0;
  int32_t leaderboardVersion = 0;

  void Describe(Archive& archive) {
    archive("teamID", teamID);
    archive("teamScore", teamScore);
    archive("timeStampSelected", timeStampSelected);
    archive("leaderboardVersion", leaderboardVersion);
  }
};

/// The last team choice of older versions.
struct TeamSaveData {
  int32_t lastTeamSelected = 0;
  int64_t lastTeamSelectedUTCTicks = 0;

  void Describe(Archive& archive) {
    archive("lastTeamSelected", lastTeamSelected);
    archive("lastTeamSelectedUTCTicks", lastTeamSelectedUTCTicks);
  }
};

/// The running buff event.
struct BuffStatusEffect {
  /// Seconds.
  int64_t remainingTimeToBeActive = 0;
  int32_t indexOfBuff = 0;

  void Describe(Archive& archive) {
    archive("remainingTimeToBeActive", remainingTimeToBeActive);
    archive("indexOfBuff", indexOfBuff);
  }
};

/// One day of the daily reward row.
struct DailyRewardItemSaveData {
  std::string typeID;
  std::string contentID;
  int64_t quantity = 0;
  int32_t dayIndex = 0;
  bool isClaimed = false;

  void Describe(Archive& archive) {
    archive("typeID", typeID);
    archive("contentID", contentID);
    archive("quantity", quantity);
    archive("dayIndex", dayIndex);
    archive("isClaimed", isClaimed);
  }
};

/// The daily reward streak.
struct DailyRewardSaveData {
  int32_t maxRewardStreak = 0;
  int32_t daysRewardedStreak = 0;
  int32_t lastDayIndexClaimed = 0;
  /// Server day of the year, 1 to 366.
  int32_t lastDailyDayRewarded = 0;
  std::vector<DailyRewardItemSaveData> dailyRewardItemSaveDatas;

  void Describe(Archive& archive) {
    archive("maxRewardStreak", maxRewardStreak);
    archive("daysRewardedStreak", daysRewardedStreak);
    archive("lastDayIndexClaimed", lastDayIndexClaimed);
    archive("lastDailyDayRewarded", lastDailyDayRewarded);
    archive("dailyRewardItemSaveDatas", dailyRewardItemSaveDatas);
  }
};
