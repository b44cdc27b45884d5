/*
 * Keeps the buff season's single active buff: draws it by weight, stores it in the save as a list
 * index with seconds left, and turns it into a stat bonus. Setup starts a one-second timer; each
 * tick goes through PassTimeSeconds to UpdateState, which drops a finished buff, applies a
 * remaining one and tells the listeners. The bonus is registered under ORIGIN, so it can be
 * removed without knowing which buff gave it.
 */
#include "events/buff/BuffEventController.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/data/Archive.h"
#include "events/EventController.h"
#include "events/EventSaveData.h"
#include "events/SeasonEntity.h"
#include "foundation/TimerController.h"
#include "game/StatController.h"
#include "save/SaveData.h"
#include "ui/GUIUtil.h"

void WeightedBuffStatusEffect::Describe(Archive& archive) {
  archive("statToAffect", statToAffect);
  archive("rarity", rarity);
  archive("amountToAffect", amountToAffect);
  archive("weight", weight);
  archive("buffSprite", buffSprite);
}

void WeightedBuffStatusEffect::SetBuffStatus() const {
  if (const Ref<BuffEventController> controller = BuffEventController::Instance()) controller->SetBuffEffect(*this);
}

namespace {

bool CountsAsPercent(Stat stat) {
  const StatController::StatConfig* config = StatController::GetStatConfigForStat(stat);
  // A stat without a config counts as a percentage.
  return !config || config->isPercent;
}

}  // namespace

float WeightedBuffStatusEffect::StatValue() const {
  // For a percent stat 0.1 becomes 10; for a plain stat 5 stays 5.
  return CountsAsPercent(statToAffect) ? amountToAffect * 100 : amountToAffect;
}

std::string WeightedBuffStatusEffect::AmountText() const {
  const StatController::StatConfig* config = StatController::GetStatConfigForStat(statToAffect);
  // The minus sign is display only; StatValue does not change its sign for such stats.
  const char* sign = config && config->showUpNegative ? "-" : "+";
  if (CountsAsPercent(statToAffect)) return sign + GUIUtil::Rate(amountToAffect * 100.0) + "%";
  return sign + GUIUtil::Rate(amountToAffect);
}

void BuffEventControllerData::Describe(Archive& archive) {
  archive("weightedStatusEffects", weightedStatusEffects);
  archive("secondsToKeepSelectedBuffActive", secondsToKeepSelectedBuffActive);
}

void BuffEventControllerData::OnInit() {
  // The milliseconds are masked to 31 bits, so the seed fits a non-negative int32_t.
  random =
      std::make_unique<Random>(static_cast<int32_t>(static_cast<int64_t>(Clock::UnbiasedUtc() * 1000) & 0x7fffffff));
}

const WeightedBuffStatusEffect* BuffEventControllerData::PickForRoll(int32_t roll) const {
  for (const WeightedBuffStatusEffect& effect : weightedStatusEffects) {
    // Each weight takes a stretch of the number line. With weights 5, 3 and 2, a roll of 6 fails 6
    // < 5, becomes 1, and 1 < 3 picks the second buff. A weight of 0 is never picked.
    if (roll < effect.weight) return &effect;
    roll -= effect.weight;
  }
  return nullptr;
}

const WeightedBuffStatusEffect* BuffEventControllerData::GetRandomBuff(bool /*isRunicRoll*/) {
  // The sum is 64-bit so that large weights cannot overflow it; the draw then caps it at
  // INT32_MAX, the most Next can take.
  int64_t total = 0;
  for (const WeightedBuffStatusEffect& effect : weightedStatusEffects) total += std::max(0, effect.weight);
  if (total <= 0) return nullptr;
  if (!random) OnInit();
  return PickForRoll(random->Next(static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX))));
}

int32_t BuffEventControllerData::IndexOf(const WeightedBuffStatusEffect& effect) const {
  for (size_t i = 0; i < weightedStatusEffects.size(); ++i) {
    // Compares addresses, not contents, so the argument must be an element of this list; a copy
    // would give 0.
    if (&weightedStatusEffects[i] == &effect) return static_cast<int32_t>(i);
  }
  return 0;
}

BuffStatusEffect* BuffEventController::currentBuffStatusEffect() { return SaveData::Instance().buffStatusEffect.get(); }

const WeightedBuffStatusEffect* BuffEventController::CurrentWeightedBuff() {
  const BuffStatusEffect* buff = currentBuffStatusEffect();
  const BuffEventControllerData* data = BuffEventControllerData::Instance();
  // The saved index is checked against the loaded list: with four buffs, 0 to 3 are valid and 4
  // gives none.
  if (!buff || !data || buff->indexOfBuff < 0 ||
      buff->indexOfBuff >= static_cast<int32_t>(data->weightedStatusEffects.size())) {
    return nullptr;
  }
  return &data->weightedStatusEffects[static_cast<size_t>(buff->indexOfBuff)];
}

void BuffEventController::Setup() {
  // Stopping first keeps a repeated Setup from counting each second twice.
  TimerController::StopAndUnsubscribe(TIMER, {this, &BuffEventController::UpdateTimer});
  TimerController::AddStartTimer(TIMER, 1, 1, true, {this, &BuffEventController::UpdateTimer});
  UpdateState();
}

void BuffEventController::OnDestroy() {
  if (TimerController::IsAlive()) TimerController::StopAndUnsubscribe(TIMER, {this, &BuffEventController::UpdateTimer});
  SingletonBehaviour::OnDestroy();
}

void BuffEventController::Apply() {
  // The old bonus goes first, so repeated calls and a change of buff do not leave an earlier one
  // behind.
  StatController::RemoveAllStatModifiersForOrigin(ORIGIN);
  if (const WeightedBuffStatusEffect* effect = CurrentWeightedBuff()) {
    StatController::UpdatePlayerStat(effect->statToAffect, ORIGIN, effect->StatValue(), true);
  }
}

void BuffEventController::UpdateState() {
  auto& saved = SaveData::Instance().buffStatusEffect;
  // A buff whose time ran out goes; so does one whose index names no buff of this version's list.
  if (saved && (saved->remainingTimeToBeActive < 1 || !CurrentWeightedBuff())) {
    StatController::RemoveAllStatModifiersForOrigin(ORIGIN);
    saved.reset();
  }
  if (saved) Apply();
  // Raised even without a buff, so listeners must cope with an empty record.
  OnBuffStateUpdated();
}

void BuffEventController::UpdateTimer() {
  const EventController* events = EventController::IsAlive() ? EventController::Instance().Get() : nullptr;
  // Outside the buff season the record is dropped here, and the call below then finds no buff to
  // count down.
  if (!events || events->ACTIVE_SEASON != SeasonEntity::BuffSeasonEntity()) RemoveBuffEffect();
  PassTimeSeconds(1);
}

void BuffEventController::PassTimeSeconds(int64_t seconds) {
  // With 1 second left, a tick leaves 0 and UpdateState drops the buff in the same call.
  if (BuffStatusEffect* buff = currentBuffStatusEffect()) buff->remainingTimeToBeActive -= seconds;
  UpdateState();
}

void BuffEventController::PassTime(double lastResume) {
  const double now = Clock::UnbiasedUtc();
  // A clock that stands before lastResume passes no time; an absence of 90.7 seconds counts as 90.
  if (now > lastResume) PassTimeSeconds(static_cast<int64_t>(std::floor(now - lastResume)));
}

bool BuffEventController::IsCurrentBuffStatusValid() const {
  const BuffStatusEffect* buff = currentBuffStatusEffect();
  return buff && buff->remainingTimeToBeActive > 0;
}

void BuffEventController::SetBuffEffect(const BuffStatusEffect& buff) {
  // Replaces the earlier record, so the time left on an old buff is not added to the new one.
  SaveData::Instance().buffStatusEffect = std::make_unique<BuffStatusEffect>(buff);
  Apply();
  OnBuffStateUpdated();
}

void BuffEventController::SetBuffEffect(const WeightedBuffStatusEffect& weighted) {
  const BuffEventControllerData* data = BuffEventControllerData::Instance();
  BuffStatusEffect buff;
  buff.indexOfBuff = data ? data->IndexOf(weighted) : 0;
  buff.remainingTimeToBeActive = data ? data->secondsToKeepSelectedBuffActive : 3600;
  SetBuffEffect(buff);
}

void BuffEventController::RemoveBuffEffect() {
  if (BuffStatusEffect* buff = currentBuffStatusEffect()) {
    // Setting the time to 0 leaves the removal to UpdateState, which clears bonus and record
    // together before telling the listeners.
    buff->remainingTimeToBeActive = 0;
    UpdateState();
  }
}
