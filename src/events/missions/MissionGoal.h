#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "events/EventSaveData.h"

class GoalData;
class GoalDataSO;
class SeasonEntity;
struct GoalDifficultyData;

/// One goal the player is working on: a definition, a difficulty, where it came from and how far it got. Progress is
/// read again from the records, never counted here; the goal's save record is written when it is made and never
/// changed after, so a goal that is built must be added to the missions or removed again.
class MissionGoal {
 public:
  /// A new goal, written to the save at once.
  MissionGoal(std::string enumID, int32_t difficultyIndex, MissionGoalSource source, const SeasonEntity* season);
  /// A goal read back from its save record.
  explicit MissionGoal(const MissionGoalSaveData& record);
  MissionGoal(const MissionGoal&) = delete;
  MissionGoal& operator=(const MissionGoal&) = delete;

  std::string enumID;
  int32_t difficultyIndex = 0;
  MissionGoalSource source = MissionGoalSource::NoEvent;
  const SeasonEntity* seasonSourceEntity = nullptr;
  SpecialEvent eventSource = SpecialEvent::None;
  double startProgress = 0;
  double prevProgress = 0;
  bool rewardCollected = false;
  /// Raised when the progress really changed.
  Event<> OnGoalProgressChanged;

  double progress() const { return progressValue; }
  void SetProgress(double value);

  const GoalData* goalData() const;
  /// Its difficulty, clamped to those its definition has.
  const GoalDifficultyData* difficultyData() const;
  /// The target; 0 without a definition.
  double amountRequired() const;
  bool IsComplete() const;
  /// Takes the watched value in: a finished goal keeps its progress.
  void CheckProgress(double value);
  /// Reads its record or count again.
  void UpdateProgress();
  void CompleteCurrentGoal();
  float GetProgressPercent();
  float GetPreviousProgressPercent() const;
  void ResetPreviousProgress() { prevProgress = progressValue; }
  /// Takes its record out of the save.
  void Remove();
  const MissionGoalSaveData& missionGoalSaveData() const { return record; }

 private:
  MissionGoalSaveData GenerateSaveData() const;

  double progressValue = 0;
  MissionGoalSaveData record;
  /// The definition last found for the id.
  struct Found {
    const GoalDataSO* in = nullptr;
    uint64_t version = 0;
    std::string id;
    const GoalData* data = nullptr;
  };
  mutable Found found;
};
