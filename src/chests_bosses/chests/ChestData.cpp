/*
 * Takes a slot's chest from found to opened, with its state, time left and chest id kept in the
 * bound save record. `Init` binds that record and must run before the other instance methods,
 * which read through it. `StartChestTimer` subscribes `OnTimerEvent` to a shared timer name; the
 * ticks lower the time left until the slot turns Ready, and `OpenChestFinal` then empties it and
 * hands the chest to `ChestController`. Time cuts, resumes and forced opens change the same record
 * and lead to the same Ready state and event.
 */
#include "chests_bosses/chests/ChestData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "economy/subscription/EliteSubController.h"
#include "engine/core/Chance.h"
#include "engine/data/Terms.h"
#include "events/EventController.h"
#include "foundation/FEntityManager.h"
#include "foundation/TimerController.h"
#include "game/RecordsController.h"
#include "game/StatController.h"
#include "tutorials/TutorialController.h"

void ChestData::Init(ChestSlotSaveData& record) {
  chestSlotSaveData = &record;
  const ChestManagerData* config = ChestManagerData::Instance();
  if (!chestEntity() && IsFreeSlot() && config) SetChestEntity(config->freeChestEntity.Get());
  if (IsFreeSlot() || State() == ChestState::Timer) StartChestTimer();
  OnTimerEvent();
  OnTimerChangeEvent();
}

ChestEntity* ChestData::chestEntity() const {
  return chestSlotSaveData->chestID.empty() ? nullptr : FEntityManager::Get<ChestEntity>(chestSlotSaveData->chestID);
}

// Changes the id alone; the state and the time left are the caller's to set.
void ChestData::SetChestEntity(const ChestEntity* chest) { chestSlotSaveData->chestID = chest ? chest->id : ""; }

ChestSlotEntity* ChestData::chestSlotEntity() const {
  return FEntityManager::Get<ChestSlotEntity>(chestSlotSaveData->slotID);
}

bool ChestData::IsFreeSlot() const {
  const ChestSlotEntity* slot = chestSlotEntity();
  return slot && slot->isFreeSlot;
}

void ChestData::StartChestTimer() {
  if (!IsFreeSlot() && (!ChestController::CanStartChestTimer() || !chestEntity())) return;
  // A slot already timing or Ready keeps its time and is just subscribed again; from Empty or
  // Active the countdown starts at the full duration.
  if (State() != ChestState::Timer && State() != ChestState::Ready) {
    chestSlotSaveData->chestState = ChestState::Timer;
    chestSlotSaveData->timeLeft = GetTotalUnlockDuration();
  }
  TimerController::AddStartTimer(timerName, 0, 1, true, {this, &ChestData::OnTimerEvent});
}

void ChestData::Unsubscribe() { TimerController::UnsubscribeToTimer(timerName, {this, &ChestData::OnTimerEvent}); }

// Reaching 0 and turning Ready are two ticks: with 1 left, one tick stores 0 and the next
// unsubscribes and makes the slot Ready.
void ChestData::OnTimerEvent() {
  if (chestSlotSaveData->timeLeft < 1) {
    Unsubscribe();
    if (State() == ChestState::Timer) chestSlotSaveData->chestState = ChestState::Ready;
  } else {
    --chestSlotSaveData->timeLeft;
  }
  OnTimerChangeEvent();
  if (State() == ChestState::Ready) OnChestReadyEvent(*this);
}

float ChestData::GetTimerReductionFraction(float rating) { return rating / (rating + 200.0f); }

int32_t ChestData::GetTotalUnlockDuration() const {
  const ChestEntity* chest = chestEntity();
  if (!chest) return 0;
  const int32_t duration = chest->chestDropData.UNLOCK_DURATION;
  // A rating of 200 halves the time, 3600 s to 1800. The cut is truncated, so the result rounds
  // up: 100 s with a rating of 100 loses 33 and leaves 67.
  const float cut =
      static_cast<float>(duration) * GetTimerReductionFraction(StatController::Get(Stat::ChestTimerReduction));
  return duration - static_cast<int32_t>(cut);
}

bool ChestData::HasReducedDuration() const {
  return chestEntity() && StatController::Get(Stat::ChestTimerReduction) > 0;
}

std::string ChestData::GetTimeStatusString() const {
  switch (State()) {
    case ChestState::Empty:
      return Terms::Get("CHEST_OPEN/CHEST_EMPTY");
    case ChestState::Active:
      return Terms::Get("CHEST_OPEN/CHEST_UNLOCK");
    case ChestState::Ready:
      return Terms::Get("CHEST_OPEN/CHEST_OPEN");
    case ChestState::Timer:
      break;
  }
  return GetTimeCountdownString();
}

std::string ChestData::CountdownText(int32_t seconds) {
  return fmt::format("{:02}:{:02}:{:02}", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60);
}

std::string ChestData::GetTimeCountdownString() const {
  const int32_t left = TimeLeft();
  return CountdownText(left < 0 ? GetTotalUnlockDuration() : left);
}

void ChestData::ActivateChest() { chestSlotSaveData->chestState = ChestState::Active; }

void ChestData::Clear() {
  // The ticks stop first, so that an emptied slot is not counted down further.
  Unsubscribe();
  SetChestEntity(nullptr);
  chestSlotSaveData->chestState = ChestState::Empty;
  OnChestOpenEvent();
}

// With 100 left, a cut of 30 leaves 69, as the tick takes one more; a cut of 100 makes a timing
// slot Ready at once.
void ChestData::TimerReduction(int32_t seconds) {
  chestSlotSaveData->timeLeft -= seconds;
  OnTimerEvent();
}

void ChestData::ForceToOpen() {
  // The state must be Timer here, because the tick turns no other state Ready.
  chestSlotSaveData->chestState = ChestState::Timer;
  chestSlotSaveData->timeLeft = 0;
  OnTimerEvent();
}

void ChestData::OpenChest() {
  if (State() == ChestState::Ready) OpenChestFinal();
}

void ChestData::OpenChestFinal() {
  if (State() != ChestState::Ready) return;
  // The chest is read before the id is cleared, and Empty is set before `StartChestTimer`, which
  // would not refill the time of a Ready slot.
  ChestEntity* chest = GetChestSize();
  chestSlotSaveData->chestState = ChestState::Empty;
  // The slot is already empty here, its chest's id too, since the opening saves the game: a refused opening queues
  // the chest rather than losing it, and a restart finds no leftover id in an empty slot.
  SetChestEntity(IsFreeSlot() ? chest : nullptr);
  if (chest) ChestController::Instance()->StartChestOpen(chest, false, false, {});
  if (IsFreeSlot()) StartChestTimer();
  OnChestOpenEvent();
}

ChestEntity* ChestData::GetChestSize() const {
  if (!IsFreeSlot()) return chestEntity();
  const ChestManagerData* config = ChestManagerData::Instance();
  if (!config) return nullptr;
  // The tutorial's chest goes before a season's; the usual free chest is the last choice.
  if (!TutorialController::ShouldOpenNormalChests()) return config->preabilitytutorialChestEntity.Get();
  if (EventController::IsAlive()) {
    if (ChestEntity* seasonal = ChestController::FreeChestSizeForSeason(EventController::Instance()->ACTIVE_SEASON)) {
      return seasonal;
    }
  }
  return config->freeChestEntity.Get();
}

int32_t ChestData::RunicCostFor(int32_t seconds) {
  // 1080 s is 1.5 and costs 2, 1800 s is 2.5 and also costs 2, and 300 s rounds to 0 and is raised
  // to 1.
  const float dust = std::nearbyint(static_cast<float>(seconds) / static_cast<float>(SECONDS_PER_RUNIC));
  return std::max(1, static_cast<int32_t>(dust));
}

int32_t ChestData::RunicCostToOpenNow() const {
  return RunicCostFor(State() == ChestState::Timer ? TimeLeft() : GetTotalUnlockDuration());
}

bool ChestData::RollInstantUnlock() {
  const float chance = StatController::Get(Stat::ChestInstantUnlockChance);
  // A stat of 25 gives 0.2 and one of 100 gives 0.5. Without the first test a draw of exactly 0
  // would unlock at a stat of 0.
  return chance > 0 && Chance::Value() <= chance / (chance + 100);
}

ChestDoubling ChestData::Doubling() const {
  const ChestEntity* chest = chestEntity();
  if (!chest || !(IsFreeSlot() || chest->isFreeChest)) return ChestDoubling::None;
  if (EliteSubController::IsSubscribed()) return ChestDoubling::Twin;
  // A newcomer's first free chests come without the advert's question.
  if (!TutorialController::ShouldOpenNormalChests() && RecordsController::GetIntRecord(Record::ChestsOpened) <= 2)
    return ChestDoubling::None;
  return ChestDoubling::AskAdvert;
}

void ChestData::RefreshFreeChest() {
  if (!IsFreeSlot()) return;
  if (ChestEntity* chest = GetChestSize()) SetChestEntity(chest);
}

void ChestData::UpdateTimerFromResume(int32_t timeDiff) {
  // A negative difference is ignored. No extra tick is taken: a timing slot with 50 left and 50
  // away is Ready at once.
  if (timeDiff > 0) chestSlotSaveData->timeLeft -= timeDiff;
  if (State() == ChestState::Timer && TimeLeft() < 1) {
    Unsubscribe();
    chestSlotSaveData->chestState = ChestState::Ready;
  }
  OnTimerChangeEvent();
  if (State() == ChestState::Ready) OnChestReadyEvent(*this);
}
