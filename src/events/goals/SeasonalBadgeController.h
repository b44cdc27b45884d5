#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/SingletonBehaviour.h"

class MissionGoal;
class SeasonEntity;
struct EventBadgeSaveData;
struct SeasonalGoalData;

/// The badge track of the running season: keeps exactly one badge goal among the missions while an event runs, moves
/// to the next goal when it is done, raises the run's badge level on the goals that give one, draws the season's three
/// side missions, and keeps one badge record per run in the save. Earned badges keep their bonuses for good.
class SeasonalBadgeController : public SingletonBehaviour<SeasonalBadgeController> {
 public:
  /// Screens follow these: a badge level was earned, and an ended run's rewards were claimed.
  static inline Event<> OnEventBadgeLevelUp;
  static inline Event<> OnEventBadgeCollect;

  static const SeasonalGoalData* GetData(const SeasonEntity* season, bool isShortVersionOfEvent);
  static bool HasEventData(const SeasonEntity* season) { return GetData(season, false) != nullptr; }
  /// The record of run `uniqueId` (season id and run number) while a season runs, made for the running run when
  /// missing; none between events.
  static EventBadgeSaveData* GetSaveData(const std::string& uniqueId);
  /// The running run's record key; empty between events.
  static std::string ActiveKey();
  /// Some run's rewards were never claimed.
  static bool HasUncollectedRewards();
  static std::string GenerateHashString(const std::vector<EventBadgeSaveData>& records);
  static void BadgeCollectEvent() { OnEventBadgeCollect(); }

  /// Keeps the one badge goal the record stands at; at start (`isFromSetup`) also checks it against its record,
  /// which may finish it at once.
  void _BadgeMissionValidation(bool isFromSetup);
  /// On each change of the running event: drops other seasons' goals, draws side missions, checks the track.
  void OnSpecialEventUpdate();
  /// Counts a finished badge goal and gives the next one; none once the track is done.
  std::shared_ptr<MissionGoal> AdvanceSeasonalBadgeGoal();
  void AdvanceBadgeLevel(const std::shared_ptr<MissionGoal>& goal);
  void FireBadgeLevelUpEvent(const std::shared_ptr<MissionGoal>& goal);

 protected:
  /// The first check waits for the start hook, after the event controller has set the running season up: run
  /// before it, it would take every saved event goal for one of another season.
  void Start() override;
  void OnDestroy() override;

 private:
  void Listen(bool on);
};
