#pragma once

#include <string>
#include <vector>

#include "abilities/AbilitySaveData.h"
#include "foundation/SingletonBehaviour.h"

class StatusEffectEntity;

/// Runs the timed stat bonuses. A running effect is a record in the save's `statusEffects` under the effect's id, and
/// while the record exists the effect's stat holds a modifier of that origin. Records count down on the timer
/// "StatusEffectController", survive a restart (their modifiers are set again at start) and lose the time spent away
/// once, through `UpdateStatusEffectDurations`. An infinite duration never ends.
///
/// An effect is active while its record has at least 1 s left; a record below that waits for the next tick to go.
class StatusEffectController : public SingletonBehaviour<StatusEffectController> {
 public:
  static constexpr const char* TIMER_NAME = "StatusEffectController";
  /// Seconds between ticks, and the seconds each tick takes off.
  float TimerInterval = 1;

  /// The running effects, by id.
  static OrderedMap<std::string, StatusEffectData>& CurrentInUseStatusEffects();

  /// Sets the modifier and the time left, replacing a running effect's time and value; a new effect plays the buff
  /// sound when asked.
  void SetStatusEffect(const StatusEffectEntity& effect, float value, float seconds, bool playSound);
  void SetStatusEffect(const StatusEffectEntity& effect, float seconds, bool playSound);
  void SetStatusEffectOverride(const StatusEffectEntity& effect, float seconds, float value);
  /// The record and its modifier go on the next tick.
  void RemoveStatusEffect(const StatusEffectEntity& effect);
  bool IsStatusEffectActive(const StatusEffectEntity& effect) const;
  /// Any record at all, one waiting to go included.
  bool IsAnyStatusEffectActive() const;
  /// Ends every effect now, with its modifier.
  void ResetData();
  /// Takes the seconds since `lastTime` (unix seconds) off every effect and removes those that ran out.
  void UpdateStatusEffectDurations(double lastTime);
  /// The extra picks that the running PPS boosts earn in `seconds` away, before their durations are reduced.
  double GetBoostedPPSForIdleSeconds(int32_t seconds) const;
  /// The percent that the running PPS boosts add together, however long each has left.
  double PPSBoostPercentInUse() const;
  /// One tick of the timer.
  void Tick();
  /// Ends the overheat effect unless the current biome is the sun.
  void RemoveOverheatOutsideTheSun();
  /// Old saves mix this into their integrity hash.
  static std::string GetHashString(const std::vector<StatusEffectData>* records);

 protected:
  void Start() override;

 private:
  /// Removes, with their modifiers, the records that have no time left; true when any went.
  bool Sweep();
  void RemoveRecord(const std::string& id);
};
