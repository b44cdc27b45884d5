/*
 * Keeps one badge goal of the running season among the missions and stores how far the run has
 * come. A change of event enters through OnSpecialEventUpdate, which clears out goals, draws side
 * missions and hands over to _BadgeMissionValidation; a finished goal enters through
 * FireBadgeLevelUpEvent, which advances the record and then runs the same validation. Both paths
 * share the record's missionsCompleted, which is also the index in badgeGoals of the goal to do
 * next. The completion handler must be on before a record is checked, because that check may
 * finish a goal at once.
 */
#include "events/goals/SeasonalBadgeController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "events/EventController.h"
#include "events/EventSaveData.h"
#include "events/SeasonEntity.h"
#include "events/goals/SeasonalGoalData.h"
#include "events/missions/GoalData.h"
#include "events/missions/MissionController.h"
#include "events/missions/MissionGoal.h"
#include "events/ui/UIEventPopups.h"
#include "foundation/FEntityManager.h"
#include "save/SaveData.h"

namespace {

int64_t DeviceNow() { return static_cast<int64_t>(std::floor(Clock::Utc())); }

// Finds the season by the id kept in the record, not by the running season. An empty id becomes a
// null season, for which GetData answers null.
const SeasonalGoalData* GoalsOf(const EventBadgeSaveData& record) {
  const SeasonEntity* season =
      record._seasonEntityID.empty() ? nullptr : FEntityManager::Get<SeasonEntity>(record._seasonEntityID);
  return SeasonalBadgeController::GetData(season, record.isShortVersionOfEvent);
}

}  // namespace

const SeasonalGoalData* SeasonalBadgeController::GetData(const SeasonEntity* season, bool isShortVersionOfEvent) {
  return SeasonalGoalManagerData::GetData(season, isShortVersionOfEvent);
}

// The key is the season id with the run number straight behind it: id "spring" and number 42 give
// "spring42".
std::string SeasonalBadgeController::ActiveKey() {
  if (!EventController::IsAlive()) return {};
  const EventController& events = *EventController::Instance();
  const EventPayload* payload = events.ActiveSeasonPayload();
  if (!events.ACTIVE_SEASON || !payload) return {};
  return events.ACTIVE_SEASON->id + std::to_string(payload->eventMonthYear);
}

// The pointer leads to the entry inside the save, so what a caller writes through it changes the
// save itself. A missing record is filled from the running payload whatever key was asked for, so
// a new key has to come from ActiveKey().
EventBadgeSaveData* SeasonalBadgeController::GetSaveData(const std::string& uniqueId) {
  if (!EventController::IsAlive() || !EventController::Instance()->ACTIVE_SEASON) return nullptr;
  const EventController& events = *EventController::Instance();
  const EventPayload* payload = events.ActiveSeasonPayload();
  auto& records = SaveData::Instance().eventBadgeSaveDatas;
  if (auto found = records.find(uniqueId); found != records.end()) {
    EventBadgeSaveData& record = found->second;
    // The dates first, as they cost nothing: the payload's id looks its season up again, and the badge check runs
    // on every record write while some goal stays complete.
    if (payload && record.eStartDate != payload->eventStart &&
        EventPayloads::GetSaveDataID(*payload) == record.uniqueEventId) {
      // Follows a start date that has moved, but only on the record of the running run; older runs
      // keep theirs.
      record.eStartDate = payload->eventStart;
    }
    return &record;
  }
  if (!payload) return nullptr;
  EventBadgeSaveData made;
  made.uniqueEventId = uniqueId;
  made._seasonEntityID = events.ACTIVE_SEASON->id;
  made.uniqueId = payload->eventMonthYear;
  made.isShortVersionOfEvent = payload->isShortVersionOfEvent;
  made.eStartDate = payload->eventStart;
  return &records.insert_or_assign(uniqueId, std::move(made)).first->second;
}

// Looks at every record, the running run's included. With no records the answer is false.
bool SeasonalBadgeController::HasUncollectedRewards() {
  return std::ranges::any_of(SaveData::Instance().eventBadgeSaveDatas,
                             [](const auto& entry) { return !entry.second.collected; });
}

// Plain joined text, not a digest. Order matters: run 12 at level 2 with 5 missions done gives
// "12", the event's name, then "25".
std::string SeasonalBadgeController::GenerateHashString(const std::vector<EventBadgeSaveData>& records) {
  std::string text;
  for (const EventBadgeSaveData& record : records) {
    text += std::to_string(record.uniqueId) + std::string(EnumName(record.specialEvent)) +
            std::to_string(record.level) + std::to_string(record.missionsCompleted);
  }
  return text;
}

void SeasonalBadgeController::Start() {
  if (const Ref<EventController> events = EventController::Instance()) {
    events->OnSpecialEventUpdate -= {this, &SeasonalBadgeController::OnSpecialEventUpdate};
    events->OnSpecialEventUpdate += {this, &SeasonalBadgeController::OnSpecialEventUpdate};
  }
  // Called once by hand, so a season that is already running is handled without waiting for the
  // next change.
  OnSpecialEventUpdate();
  // The side missions saved with the run count from their records again, now that the season is set.
  if (MissionController::IsAlive()) MissionController::Instance()->UpdateSeasonGoals();
}

void SeasonalBadgeController::OnDestroy() { Listen(false); }

void SeasonalBadgeController::Listen(bool on) {
  if (!MissionController::IsAlive()) return;
  auto& complete = MissionController::Instance()->OnGoalCompleteEvent;
  // Subscribing takes off an earlier subscription itself.
  if (on) {
    complete += {this, &SeasonalBadgeController::FireBadgeLevelUpEvent};
  } else {
    complete -= {this, &SeasonalBadgeController::FireBadgeLevelUpEvent};
  }
}

void SeasonalBadgeController::OnSpecialEventUpdate() {
  Listen(false);
  if (!MissionController::IsAlive()) return;
  MissionController& missions = *MissionController::Instance();
  const EventController& events = *EventController::Instance();
  const SeasonEntity* season = events.ACTIVE_SEASON;
  const EventPayload* payload = events.ActiveSeasonPayload();
  const SeasonalGoalData* goals =
      payload ? GetData(EventPayloads::GetEvent(*payload), payload->isShortVersionOfEvent) : nullptr;
  // Has to come before the side missions are looked up below, so that goals it removes are not
  // counted.
  missions.RemoveNonEventMissions(season);
  if (!goals) return;
  // The side missions are drawn when the season has none of its own; its badge goal, which the mission controller
  // may have put in already on this same update, does not count as one.
  const auto sides = missions.GetMissionsForSource(MissionGoalSource::EventGoal);
  // Seasons are compared by pointer. A single side mission left from this season is enough to stop
  // the draw, so a set with one of three left is not filled up again.
  if (std::ranges::none_of(sides, [&](const auto& goal) { return goal->seasonSourceEntity == season; })) {
    missions.AddGoalRange(goals->GetRandomEventGoalList(3, season));
  }
  _BadgeMissionValidation(true);
}

void SeasonalBadgeController::_BadgeMissionValidation(bool isFromSetup) {
  // Nothing below raises a goal's completion before the handler goes back on, so it is taken off only where the
  // check stops short; otherwise subscribing again moves it to the end in one step.
  if (!MissionController::IsAlive() || !EventController::IsAlive()) return Listen(false);
  const EventController& events = *EventController::Instance();
  const SeasonEntity* season = events.ACTIVE_SEASON;
  if (!season || !events.ActiveSeasonPayload()) return Listen(false);
  MissionController& missions = *MissionController::Instance();
  missions.RemoveNonEventMissions(season);
  // Makes the record on the first check of a new run, so the track then starts at goal 0.
  EventBadgeSaveData* record = GetSaveData(ActiveKey());
  const SeasonalGoalData* data = record ? GetData(season, record->isShortVersionOfEvent) : nullptr;
  if (!data) return Listen(false);
  const auto& track = data->badgeGoals;
  // With 10 goals, a count of 9 points at the last one, track[9]; a count of 10 means the track is
  // done and would index past its end.
  if (record->missionsCompleted >= static_cast<int32_t>(track.size())) {
    // The track is done: no badge goal is left among the missions.
    missions.RemoveMissionSource(MissionGoalSource::EventBadge);
    return Listen(false);
  }
  const auto& required = track[static_cast<size_t>(record->missionsCompleted)];
  const auto badges = missions.GetMissionsForSource(MissionGoalSource::EventBadge);
  // A goal that already matches the track stays as the same object and so keeps its state. It is
  // replaced only when its id or difficulty differs, or when there is none.
  if (badges.empty() || badges.front()->enumID != required.goalId ||
      badges.front()->difficultyIndex != required.difficultyIndex) {
    missions.RemoveMissionSource(MissionGoalSource::EventBadge);
    missions.AddGoal(std::make_shared<MissionGoal>(required.goalId, required.difficultyIndex,
                                                   MissionGoalSource::EventBadge, season));
  }
  // Must be on before the record check below: if that finishes the goal, the completion has to
  // reach FireBadgeLevelUpEvent.
  Listen(true);
  for (const auto& badge : missions.GetMissionsForSource(MissionGoalSource::EventBadge)) {
    badge->UpdateProgress();
    if (isFromSetup) {
      // Left to setup, because after a completion AdvanceBadgeLevel has already checked the next
      // goal's record.
      if (const GoalData* goal = badge->goalData()) missions.CheckRecord(goal->recordType());
    }
  }
}

// Runs for completed side missions too. Those advance nothing, but the validation follows either
// way.
void SeasonalBadgeController::FireBadgeLevelUpEvent(const std::shared_ptr<MissionGoal>& goal) {
  if (goal && goal->source == MissionGoalSource::EventBadge && goal->IsComplete()) AdvanceBadgeLevel(goal);
  _BadgeMissionValidation(false);
}

void SeasonalBadgeController::AdvanceBadgeLevel(const std::shared_ptr<MissionGoal>& goal) {
  if (!goal || goal->source != MissionGoalSource::EventBadge || !goal->IsComplete()) return;
  MissionController& missions = *MissionController::Instance();
  // Moves the saved count before the missions change, so a validation that runs later already
  // looks for the next goal.
  std::shared_ptr<MissionGoal> next = AdvanceSeasonalBadgeGoal();
  Listen(false);
  if (!next) {
    // The track ended with this goal: it leaves the missions, and the modal still celebrates it.
    missions.RemoveMissionSource(MissionGoalSource::EventBadge);
    UIGoalCompleteModal::CreateModal(goal);
    return;
  }
  missions.RemoveMissionSource(MissionGoalSource::EventBadge);
  missions.AddGoal(next);
  // Back on before the record checks, since either of them may complete the goal just added.
  Listen(true);
  if (const GoalData* done = goal->goalData()) missions.CheckRecord(done->recordType());
  UIGoalCompleteModal::CreateModal(goal);
  // The next goal may already be met by its record. That completion comes back into this method,
  // so the missions, the count and the handler are all settled before this last step.
  if (const GoalData* coming = next->goalData()) missions.CheckRecord(coming->recordType());
}

// Null has several causes: no season, no goal data, a track that was done before, or one that ends
// with this goal. In the last case the goal is still counted. In a track of 3 with 1 done, the
// count becomes 2, track[1] decides on the level and track[2] is returned.
std::shared_ptr<MissionGoal> SeasonalBadgeController::AdvanceSeasonalBadgeGoal() {
  const SeasonEntity* season = EventController::IsAlive() ? EventController::Instance()->ACTIVE_SEASON : nullptr;
  if (!season) return nullptr;
  EventBadgeSaveData* record = GetSaveData(ActiveKey());
  const SeasonalGoalData* data = record ? GoalsOf(*record) : nullptr;
  if (!data) return nullptr;
  const auto& track = data->badgeGoals;
  const int32_t done = record->missionsCompleted;
  if (done >= static_cast<int32_t>(track.size())) return nullptr;
  record->missionsCompleted = done + 1;
  // Asks the goal just finished, not the coming one, whether it gives a level.
  if (track[static_cast<size_t>(done)].isBadgeLevel) {
    ++record->level;
    record->earnDate = DeviceNow();
    // Raised after count, level and date are written, so listeners read the new values; the next
    // goal is not among the missions yet.
    OnEventBadgeLevelUp();
  }
  if (done + 1 >= static_cast<int32_t>(track.size())) return nullptr;
  const auto& coming = track[static_cast<size_t>(done + 1)];
  return std::make_shared<MissionGoal>(coming.goalId, coming.difficultyIndex, MissionGoalSource::EventBadge, season);
}
