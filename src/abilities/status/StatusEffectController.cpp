/*
 * Keeps the timed effects in the save and their stat modifiers in step, through one map keyed by
 * effect id. The setters all end in the four-argument `SetStatusEffect`, which writes modifier and
 * record together, and removals end in `RemoveRecord`, which drops both. `Start` sets the
 * modifiers again from the save and starts the timer; from then on `Tick` takes time off and
 * `Sweep` clears what has run out. `UpdateStatusEffectDurations` takes off the time spent away, so
 * idle earnings have to be read before it runs.
 */
#include "abilities/status/StatusEffectController.h"

#include <cmath>
#include <limits>

#include "abilities/StatusEffectEntity.h"
#include "abilities/status/StatusEffectManagerData.h"
#include "abilities/ui/UIStatusEffectController.h"
#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/data/Numbers.h"
#include "foundation/FEntityManager.h"
#include "foundation/ResourceManager.h"
#include "foundation/TimerController.h"
#include "game/GameData.h"
#include "game/StatController.h"
#include "mining/BiomeData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "presentation/audio/AudioManager.h"
#include "save/SaveData.h"

namespace {

const StatusEffectEntity* Definition(const std::string& id) { return FEntityManager::Get<StatusEffectEntity>(id); }

}  // namespace

OrderedMap<std::string, StatusEffectData>& StatusEffectController::CurrentInUseStatusEffects() {
  return SaveData::Instance().statusEffects;
}

void StatusEffectController::Start() {
  // Set again what the save holds; the records exist, so nothing plays.
  for (auto& [id, record] : CurrentInUseStatusEffects()) {
    // A record whose id has no definition gets no modifier, but stays in the map and counts down
    // like the rest. Setting a known one finds its record and writes it in place, so the map
    // doesn't change shape under this loop.
    if (const StatusEffectEntity* effect = Definition(id)) {
      SetStatusEffect(*effect, record.statusValueFloat, record.durationRemaining, true);
    }
  }
  TimerController::AddStartTimer(TIMER_NAME, TimerInterval, TimerInterval, false,
                                 {this, &StatusEffectController::Tick});
  // A save left in the sun can load elsewhere, and the biome may be set only after this start.
  RemoveOverheatOutsideTheSun();
  if (BiomeController::IsAlive()) {
    // Unsubscribing first keeps the handler single if `Start` runs again.
    BiomeController::Instance()->BiomeChange -= {this, &StatusEffectController::RemoveOverheatOutsideTheSun};
    BiomeController::Instance()->BiomeChange += {this, &StatusEffectController::RemoveOverheatOutsideTheSun};
  }
}

void StatusEffectController::RemoveOverheatOutsideTheSun() {
  const Biome* here = BiomeController::CurrentBiome();
  // With no biome or no location yet, nothing says where the player is, so the effect stays until
  // a `BiomeChange` asks again.
  if (!here || !here->biomeLocation || dynamic_cast<const SunBiomeData*>(here->biomeLocation)) return;
  const StatusEffectManagerData* effects = StatusEffectManagerData::Instance();
  const StatusEffectEntity* overheat = effects ? effects->overheatStatusEffectEntity.Get() : nullptr;
  // Removing an effect that has no record would first create one with 0 s, so only an active one
  // is removed.
  if (overheat && IsStatusEffectActive(*overheat)) RemoveStatusEffect(*overheat);
}

void StatusEffectController::SetStatusEffect(const StatusEffectEntity& effect, float value, float seconds,
                                             bool playSound) {
  // The new time replaces the old one and is not added: 10 s left and a call with 30 gives 30.
  StatController::UpdatePlayerStat(effect.statToModify, effect.id, value, true);
  auto& records = CurrentInUseStatusEffects();
  // The sound depends on the record, not on the effect being active: one with under 1 s left still
  // has its record, so setting it again is silent.
  if (const auto found = records.find(effect.id); found != records.end()) {
    found->second.durationRemaining = seconds;
    found->second.statusValueFloat = value;
  } else {
    records.insert_or_assign(
        effect.id, StatusEffectData{.id = effect.id, .durationRemaining = seconds, .statusValueFloat = value});
    if (playSound) AudioManager::Play(AudioLabel::BuffAdded, 0);
  }
  UIStatusEffectController::Refresh();
}

void StatusEffectController::SetStatusEffect(const StatusEffectEntity& effect, float seconds, bool playSound) {
  SetStatusEffect(effect, effect.statusValueFloat, seconds, playSound);
}

// Takes the seconds before the value, the reverse of the four-argument overload. Both are floats,
// so a swapped pair still compiles.
void StatusEffectController::SetStatusEffectOverride(const StatusEffectEntity& effect, float seconds, float value) {
  SetStatusEffect(effect, value, seconds, true);
}

void StatusEffectController::RemoveStatusEffect(const StatusEffectEntity& effect) {
  // Zero seconds makes the effect inactive at once, while its modifier stays, at the definition's
  // value, until the next tick.
  SetStatusEffect(effect, effect.statusValueFloat, 0, false);
}

bool StatusEffectController::IsStatusEffectActive(const StatusEffectEntity& effect) const {
  const auto& records = CurrentInUseStatusEffects();
  const auto found = records.find(effect.id);
  return found != records.end() && found->second.durationRemaining >= 1;
}

bool StatusEffectController::IsAnyStatusEffectActive() const { return !CurrentInUseStatusEffects().empty(); }

void StatusEffectController::ResetData() {
  // Overwriting the time ends infinite effects too, and the tick below then finds every record
  // under 1 s.
  for (auto& [id, record] : CurrentInUseStatusEffects()) record.durationRemaining = 0;
  Tick();
}

void StatusEffectController::RemoveRecord(const std::string& id) {
  // The definition tells which stat holds the modifier, so without one only the record goes.
  if (const StatusEffectEntity* effect = Definition(id)) StatController::RemoveStatModifier(effect->statToModify, id);
  CurrentInUseStatusEffects().erase(id);
}

void StatusEffectController::Tick() {
  auto& records = CurrentInUseStatusEffects();
  std::vector<std::string> ids;
  // Works on a copy of the ids, because `RemoveRecord` erases from the map being walked.
  for (const auto& [id, record] : records) ids.push_back(id);
  bool removed = false;
  for (const std::string& id : ids) {
    StatusEffectData& record = records.at(id);
    // With an interval of 1, a record of 2.5 s goes to 1.5, then 0.5, and is removed on the third
    // tick. One of exactly 1 s drops to 0 here and the sweep below takes it in the same tick.
    if (record.durationRemaining < 1) {
      RemoveRecord(id);
      removed = true;
    } else {
      record.durationRemaining -= TimerInterval;
    }
  }
  // A sweep that removes nothing more still owes the list the removals above.
  if (!Sweep() && removed) UIStatusEffectController::Refresh();
}

bool StatusEffectController::Sweep() {
  std::vector<std::string> ended;
  for (const auto& [id, record] : CurrentInUseStatusEffects()) {
    // The ids are gathered first, since erasing inside the loop would break the iteration. Unlike
    // `Tick`, this leaves a record with 0.5 s in place.
    if (record.durationRemaining <= 0) ended.push_back(id);
  }
  for (const std::string& id : ended) RemoveRecord(id);
  if (!ended.empty()) UIStatusEffectController::Refresh();
  return !ended.empty();
}

void StatusEffectController::UpdateStatusEffectDurations(double lastTime) {
  const double now = Clock::UnbiasedUtc();
  // A clock that stands still or was set back takes nothing off, so durations never grow here.
  if (!(now > lastTime)) return;
  const auto seconds = static_cast<float>(Saturate<int32_t>(now - lastTime));
  // Infinity less anything stays infinity.
  for (auto& [id, record] : CurrentInUseStatusEffects()) record.durationRemaining -= seconds;
  Sweep();
  UIStatusEffectController::Refresh();
}

double StatusEffectController::GetBoostedPPSForIdleSeconds(int32_t seconds) const {
  const auto& records = CurrentInUseStatusEffects();
  if (records.empty()) return 0;
  const double rawPPS = SaveData::Instance().rawPPS;
  double extra = 0;
  for (const auto& [id, record] : records) {
    const StatusEffectEntity* effect = Definition(id);
    if (!effect || effect->statToModify != Stat::TempPPSBoostPercent) continue;
    // An effect without end has no whole seconds left to pay for.
    const int32_t left =
        std::isinf(record.durationRemaining) ? 0 : std::max(0, Saturate<int32_t>(record.durationRemaining));
    // Pays for the shorter of the time away and the time left: at a rawPPS of 10, 600 s away, 120
    // s left and 50 percent, that is 10 * 120 * 0.5 = 600.
    const double term = rawPPS * std::min(seconds, left) * (effect->statusValueFloat / 100.0);
    if (term > 0) extra += term;
  }
  return extra;
}

double StatusEffectController::PPSBoostPercentInUse() const {
  double percent = 0;
  for (const auto& [id, record] : CurrentInUseStatusEffects()) {
    const StatusEffectEntity* effect = Definition(id);
    // Negative percents are left out here, as negative terms are in `GetBoostedPPSForIdleSeconds`.
    if (effect && effect->statToModify == Stat::TempPPSBoostPercent && effect->statusValueFloat > 0) {
      percent += effect->statusValueFloat;
    }
  }
  return percent;
}

std::string StatusEffectController::GetHashString(const std::vector<StatusEffectData>* records) {
  std::string text;
  if (!records) return text;
  // The texts are joined without separators, in list order, and the id is not among them. Changing
  // a part, its format or the order changes the hash of the same records.
  for (const StatusEffectData& record : *records) {
    text += NumberText(record.durationRemaining);
    text += NumberText(record.statusValueFloat);
    text += EnumName(record.statusSource);
  }
  return text;
}
