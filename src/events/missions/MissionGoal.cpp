/*
 * Turns the value of a watched record into progress towards a target. A new goal notes where its
 * record stood and writes itself to the save; a loaded one copies its fields back and finds its
 * season by id. After that CheckProgress takes values in, SetProgress stores them and tells
 * listeners, and IsComplete compares them with the target of the current difficulty. The private
 * record stays as it was at creation or loading, because Remove finds the save's copy by comparing
 * against it.
 */
#include "events/missions/MissionGoal.h"

#include <algorithm>

#include "events/SeasonEntity.h"
#include "events/missions/GoalData.h"
#include "foundation/FEntityManager.h"
#include "save/SaveData.h"

namespace {

// Records carry no key of their own, so six fields together stand for identity. The previous
// progress, the collected flag and the event source are left out: two records that differ in those
// alone count as the same.
bool SameRecord(const MissionGoalSaveData& a, const MissionGoalSaveData& b) {
  return a.enumID == b.enumID && a.startProgress == b.startProgress && a.difficultyIndex == b.difficultyIndex &&
         a.source == b.source && a.eventID == b.eventID && a.progress == b.progress;
}

}  // namespace

MissionGoal::MissionGoal(std::string id, int32_t difficulty, MissionGoalSource from, const SeasonEntity* season)
    : enumID(std::move(id)), difficultyIndex(difficulty), source(from), seasonSourceEntity(season) {
  const GoalData* data = GoalDataSO::Instance() ? GoalDataSO::Instance()->GetDataForName(enumID) : nullptr;
  if (data && data->progressShouldAccumulate) {
    // The starting point of an accumulating goal. Made while its record stands at 120, it counts
    // from there: a record of 150 later means a progress of 30. It has to be known before the save
    // record is generated below.
    startProgress = data->useCustomProgress ? data->GetCustomProgress() : GoalData::RecordValue(data->recordType());
  }
  record = GenerateSaveData();
  SaveData::Instance().missionGoals.push_back(record);
}

MissionGoal::MissionGoal(const MissionGoalSaveData& saved)
    : enumID(saved.enumID), difficultyIndex(saved.difficultyIndex), record(saved) {
  // SetProgress also overwrites prevProgress, so the saved previous value has to be restored after
  // it.
  SetProgress(saved.progress);
  prevProgress = saved.prevProgress;
  source = saved.source;
  eventSource = saved.eventSource;
  rewardCollected = saved.rewardCollected;
  startProgress = saved.startProgress;
  if (record.eventID.empty()) {
    if (const SeasonEntity* season = SeasonManagerData::GetSeasonEntityForOldEnum(eventSource)) {
      record.eventID = season->id;
      // The save's copy learns its season too, so that it is still found when the goal goes.
      for (MissionGoalSaveData& each : SaveData::Instance().missionGoals) {
        if (SameRecord(each, saved) && each.eventID.empty()) {
          each.eventID = season->id;
          break;
        }
      }
    }
  }
  seasonSourceEntity = record.eventID.empty() ? nullptr : FEntityManager::Get<SeasonEntity>(record.eventID);
}

void MissionGoal::SetProgress(double value) {
  if (value == progressValue) return;
  prevProgress = progressValue;
  progressValue = value;
  OnGoalProgressChanged();
}

const GoalData* MissionGoal::goalData() const {
  // Every record that changes asks each goal for its definition, a tap or a welcome back's kinds of block many times
  // a frame: the definition found is kept while the id and the index it was found in stand.
  const GoalDataSO* definitions = GoalDataSO::Instance();
  if (!definitions) return nullptr;
  // enumID is a public field, so the id is compared too: a goal given another id must not keep the
  // old definition.
  if (found.data && found.in == definitions && found.version == GoalDataSO::IndexVersion() && found.id == enumID) {
    return found.data;
  }
  const GoalData* data = definitions->GetDataForName(enumID);
  // An id without a definition is asked again, and warned of again, each time.
  found = data ? Found{definitions, GoalDataSO::IndexVersion(), enumID, data} : Found{};
  return data;
}

const GoalDifficultyData* MissionGoal::difficultyData() const {
  const GoalData* data = goalData();
  return data ? data->GetDifficultyData(std::max(0, difficultyIndex)) : nullptr;
}

double MissionGoal::amountRequired() const {
  const GoalDifficultyData* difficulty = difficultyData();
  return difficulty ? difficulty->amountRequired() : 0;
}

// Without a definition the target is 0 and a progress of 0 would already reach it; the test for
// difficulty data keeps such a goal unfinished.
bool MissionGoal::IsComplete() const { return difficultyData() && progressValue >= amountRequired(); }

void MissionGoal::CheckProgress(double value) {
  const GoalData* data = goalData();
  if (!data || IsComplete()) return;
  if (data->useCustomProgress) value = data->GetCustomProgress();
  // With a start of 120 and a target of 50, a value of 200 gives 80, stored as 50. A goal that
  // does not accumulate takes the value whole and may go past its target.
  if (data->progressShouldAccumulate) {
    value -= startProgress;
    SetProgress(std::min(value, amountRequired()));
  } else {
    SetProgress(value);
  }
}

void MissionGoal::UpdateProgress() {
  if (const GoalData* data = goalData()) CheckProgress(GoalData::RecordValue(data->recordType()));
}

void MissionGoal::CompleteCurrentGoal() { SetProgress(amountRequired()); }

// Gives a fraction, not a percentage: 30 of 50 is 0.6. It reads the record first, so asking can
// change the progress and wake listeners.
float MissionGoal::GetProgressPercent() {
  UpdateProgress();
  const double target = amountRequired();
  return target > 0 ? static_cast<float>(progressValue / target) : 0;
}

float MissionGoal::GetPreviousProgressPercent() const {
  const double target = amountRequired();
  return target > 0 ? static_cast<float>(prevProgress / target) : 0;
}

// Erases at most one matching record and leaves the goal object alone; taking it off the
// controller's list is the caller's part.
void MissionGoal::Remove() {
  auto& records = SaveData::Instance().missionGoals;
  const auto found =
      std::ranges::find_if(records, [&](const MissionGoalSaveData& each) { return SameRecord(each, record); });
  if (found != records.end()) records.erase(found);
}

MissionGoalSaveData MissionGoal::GenerateSaveData() const {
  MissionGoalSaveData made;
  made.enumID = enumID;
  made.startProgress = startProgress;
  made.difficultyIndex = difficultyIndex;
  made.rewardCollected = rewardCollected;
  made.progress = progressValue;
  made.prevProgress = prevProgress;
  made.source = source;
  made.eventSource = eventSource;
  made.eventID = seasonSourceEntity ? seasonSourceEntity->id : std::string();
  return made;
}
