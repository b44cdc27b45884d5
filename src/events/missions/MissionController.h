#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "events/EventSaveData.h"
#include "foundation/SingletonBehaviour.h"

class GoalData;
class MissionGoal;
class SeasonEntity;
enum class Record : int32_t;

/// The goals the player works on: the season's badge goal, its three side missions, and goals of no event. Each
/// record write updates the goals that watch it and raises completion for every finished one, again on every later
/// write while it stays finished; listeners ignore repeats.
class MissionController : public SingletonBehaviour<MissionController> {
 public:
  static constexpr int NUM_CONCURRENT_MISSIONS = 1;

  /// Raised when goals were added or replaced as a set.
  Event<> OnGoalsUpdateEvent;
  Event<const std::shared_ptr<MissionGoal>&> OnGoalCompleteEvent;

  /// Builds the goals from the save, checks the badge goal and starts listening. The game start calls it once.
  virtual void Init();
  /// A goal of no event in place of `old`.
  virtual std::shared_ptr<MissionGoal> ReplaceGoal(const MissionGoal& old);

  void OnRecordChange(Record record);
  void CheckRecord(Record record) { OnRecordChange(record); }
  /// Brings every goal of a running season up to its records now, as a start needs: the saved progress is only
  /// what a goal had when it was made.
  void UpdateSeasonGoals();

  const std::vector<std::shared_ptr<MissionGoal>>& Goals() const { return goals; }
  std::vector<std::shared_ptr<MissionGoal>> GetMissionsForSource(MissionGoalSource source) const;
  void RemoveMissionSource(MissionGoalSource source);
  /// Drops badge and side missions of any other season (no season is a season of its own); goals of no event stay.
  void RemoveNonEventMissions(const SeasonEntity* season);
  /// Takes one goal out, and its record.
  void RemoveGoal(const MissionGoal& goal);
  bool HasMissionForSeason(const SeasonEntity* season) const;
  bool HasBadgeMissionForSeason(const SeasonEntity* season) const;
  void AddGoal(std::shared_ptr<MissionGoal> goal);
  void AddGoalRange(std::vector<std::shared_ptr<MissionGoal>> added);
  std::shared_ptr<MissionGoal> GetGoalFromId(const std::string& id) const;
  /// A repeatable goal of no event at a random difficulty, from `possible` (all repeatable goals when empty).
  std::shared_ptr<MissionGoal> GenerateRandomGoal(std::vector<const GoalData*> possible = {});
  void SetupGoals() { OnGoalsUpdateEvent(); }
  void ResetData();

  /// The text older saves hash for the goals.
  static std::string GenerateHashString(const std::vector<MissionGoalSaveData>& records);

 protected:
  void OnDestroy() override;

 private:
  void SpecialEventUpdate();

  std::vector<std::shared_ptr<MissionGoal>> goals;
};
