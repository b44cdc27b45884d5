/*
 * Keeps the list of goals in play and moves them forward whenever a record changes. Init rebuilds
 * the list from the save and subscribes; from then on OnRecordChange finds the goals that watch
 * the written record, has them take in its value and raises completion. A goal lives in two
 * places, this list and the save's missionGoals: making a new goal writes its record, so adding
 * one here just stores the pointer, while taking one out has to call Remove as well. A slot can
 * hold null after a replacement that found no definition, hence the null tests in the walks.
 */
#include "events/missions/MissionController.h"

#include <algorithm>

#include "engine/data/Numbers.h"
#include "events/EventController.h"
#include "events/goals/SeasonalBadgeController.h"
#include "events/missions/GoalData.h"
#include "events/missions/MissionGoal.h"
#include "foundation/ResourceManager.h"
#include "game/RecordsController.h"
#include "save/SaveData.h"

namespace {

bool IsSeasonSource(MissionGoalSource source) {
  return source == MissionGoalSource::EventBadge || source == MissionGoalSource::EventGoal;
}

}  // namespace

void MissionController::Init() {
  goals.clear();
  // Building a goal from a record adds no record, so the saved list can be read as it stands.
  const std::vector<MissionGoalSaveData> records = SaveData::Instance().missionGoals;
  for (const MissionGoalSaveData& record : records) goals.push_back(std::make_shared<MissionGoal>(record));
  if (SeasonalBadgeController::IsAlive()) SeasonalBadgeController::Instance()->_BadgeMissionValidation(true);
  // Taking the handler off before putting it on keeps a single subscription however often Init
  // runs; two would check the goals twice for one record write.
  RecordsController::OnRecordChange -= {this, &MissionController::OnRecordChange};
  RecordsController::OnRecordChange += {this, &MissionController::OnRecordChange};
  if (const Ref<EventController> events = EventController::Instance()) {
    events->OnSpecialEventUpdate -= {this, &MissionController::SpecialEventUpdate};
    events->OnSpecialEventUpdate += {this, &MissionController::SpecialEventUpdate};
  }
}

void MissionController::OnDestroy() { RecordsController::OnRecordChange -= {this, &MissionController::OnRecordChange}; }

void MissionController::SpecialEventUpdate() {
  if (SeasonalBadgeController::IsAlive()) SeasonalBadgeController::Instance()->_BadgeMissionValidation(true);
  UpdateSeasonGoals();
}

// Refreshes the side goals alone: a badge goal of the same season has another source and is passed
// over.
void MissionController::UpdateSeasonGoals() {
  const SeasonEntity* season = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
  if (!season) return;
  for (const auto& goal : goals) {
    if (goal && goal->source == MissionGoalSource::EventGoal && goal->seasonSourceEntity == season) {
      goal->UpdateProgress();
    }
  }
}

void MissionController::OnRecordChange(Record record) {
  const SeasonEntity* active = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
  // By index: a completion handler may take goals out and put others in while the walk goes on.
  for (size_t index = 0; index < goals.size(); ++index) {
    // The copied pointer keeps the goal alive through the calls below, even when a listener takes
    // it off the list.
    std::shared_ptr<MissionGoal> goal = goals[index];
    if (!goal) continue;
    const GoalData* data = goal->goalData();
    // A goal whose definition is gone is swapped on the spot. ReplaceGoal raises
    // OnGoalsUpdateEvent, whose listeners may change the list, so the slot is written only if it
    // still holds the old goal. The replacement may be null; one with a definition goes on to be
    // checked against this same record.
    if (!data) {
      std::shared_ptr<MissionGoal> replacement = ReplaceGoal(*goal);
      goal->Remove();
      if (index >= goals.size() || goals[index] != goal) continue;
      goals[index] = replacement;
      goal = replacement;
      if (!goal || !(data = goal->goalData())) continue;
    }
    if (data->recordType() != record) continue;
    // A goal bound to a season moves only while that season is the active one; a goal without a
    // season passes.
    if (goal->seasonSourceEntity && goal->seasonSourceEntity != active) continue;
    goal->CheckProgress(GoalData::RecordValue(record));
    if (goal->IsComplete()) OnGoalCompleteEvent(goal);
  }
}

std::shared_ptr<MissionGoal> MissionController::ReplaceGoal(const MissionGoal&) {
  std::shared_ptr<MissionGoal> made = GenerateRandomGoal();
  OnGoalsUpdateEvent();
  return made;
}

std::shared_ptr<MissionGoal> MissionController::GenerateRandomGoal(std::vector<const GoalData*> possible) {
  if (possible.empty() && GoalDataSO::Instance()) possible = GoalDataSO::Instance()->GetRepeatableGoals();
  if (possible.empty()) return nullptr;
  const auto picked = possible.begin() + ResourceManager::rand().Next(0, static_cast<int32_t>(possible.size()));
  const GoalData* data = *picked;
  possible.erase(picked);
  // Next leaves its upper bound out of the draw, hence the + 1: difficulties 0 to 2 are drawn as
  // Next(0, 3).
  const int32_t difficulty = ResourceManager::rand().Next(data->minDifficulty(), data->maxDifficulty() + 1);
  return std::make_shared<MissionGoal>(data->goalTypeName(), difficulty, MissionGoalSource::NoEvent, nullptr);
}

std::vector<std::shared_ptr<MissionGoal>> MissionController::GetMissionsForSource(MissionGoalSource source) const {
  std::vector<std::shared_ptr<MissionGoal>> found;
  for (const auto& goal : goals) {
    if (goal && goal->source == source) found.push_back(goal);
  }
  return found;
}

void MissionController::RemoveMissionSource(MissionGoalSource source) {
  // The predicate is asked once for each goal, so its side effect, dropping the save record,
  // happens once too. Empty slots are swept out here whatever the source; RemoveNonEventMissions
  // leaves them.
  std::erase_if(goals, [&](const std::shared_ptr<MissionGoal>& goal) {
    if (!goal) return true;
    if (goal->source != source) return false;
    goal->Remove();
    return true;
  });
}

void MissionController::RemoveNonEventMissions(const SeasonEntity* season) {
  std::erase_if(goals, [&](const std::shared_ptr<MissionGoal>& goal) {
    if (!goal || !IsSeasonSource(goal->source) || goal->seasonSourceEntity == season) return false;
    goal->Remove();
    return true;
  });
}

void MissionController::RemoveGoal(const MissionGoal& goal) {
  std::erase_if(goals, [&](const std::shared_ptr<MissionGoal>& each) {
    if (each.get() != &goal) return false;
    each->Remove();
    return true;
  });
}

bool MissionController::HasMissionForSeason(const SeasonEntity* season) const {
  return std::ranges::any_of(goals, [&](const auto& goal) {
    return goal && IsSeasonSource(goal->source) && goal->seasonSourceEntity == season;
  });
}

bool MissionController::HasBadgeMissionForSeason(const SeasonEntity*) const {
  return std::ranges::any_of(goals,
                             [](const auto& goal) { return goal && goal->source == MissionGoalSource::EventBadge; });
}

void MissionController::AddGoal(std::shared_ptr<MissionGoal> goal) {
  if (goal) goals.push_back(std::move(goal));
}

void MissionController::AddGoalRange(std::vector<std::shared_ptr<MissionGoal>> added) {
  for (auto& goal : added) AddGoal(std::move(goal));
}

std::shared_ptr<MissionGoal> MissionController::GetGoalFromId(const std::string& id) const {
  const auto found = std::ranges::find_if(goals, [&](const auto& goal) { return goal && goal->enumID == id; });
  return found == goals.end() ? nullptr : *found;
}

void MissionController::ResetData() {
  goals.clear();
  SaveData::Instance().missionGoals.clear();
}

// Joins id, progress and start progress in list order without separators. The order of the records
// therefore shapes the text as much as their values do, and the other fields leave it unchanged.
std::string MissionController::GenerateHashString(const std::vector<MissionGoalSaveData>& records) {
  std::string text;
  for (const MissionGoalSaveData& record : records) {
    text += record.enumID + NumberText(record.progress) + NumberText(record.startProgress);
  }
  return text;
}
