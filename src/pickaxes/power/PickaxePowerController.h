#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/data/Enum.h"

/// The stages of the power meter: three while it fills, then the power itself, its end and the cooldown.
ENUM(PowerState, int32_t, Ready, LevelOne, LevelTwo, Active, End, Cooldown, CooldownComplete);
/// What the meter announces when it climbs a stage. `LevelDown` is never raised; authored triggers may name it.
ENUM(PowerStateTransition, int32_t, LevelUp, LevelDown, LevelUpOne, LevelUpTwo);

/// The pickaxe power meter, one for the whole game. Breaks after the player's own hits fill it, a tick each second
/// drains it, and when it is full the equipped pickaxe's power fires for its duration and then cools down for about
/// ten minutes. The cooldown is kept in the save; the state is not.
///
/// Every change of state goes through `SetState`, which is ignored while the pickaxe object is being swapped.
namespace PickaxePowerController {

constexpr std::string_view timerName = "PickaxePowerController";
/// Meter gained per credited break, and drained per tick without one.
constexpr float BlockThreshold = 0.04f;
constexpr float DecayPercentPerSecond = 0.01f;
/// Meter values at which the second and third stage begin.
constexpr float LevelOneThreshold = 0.33f;
constexpr float LevelTwoThreshold = 0.66f;

/// After every accepted `SetState`, with the new state, also when it did not change.
inline Event<PowerState> PickaxePowerEvent;
/// Before the meter climbs from `Ready` to `LevelOne` and from `LevelOne` to `LevelTwo`.
inline Event<PowerStateTransition> PickaxePowerTransitionEvent;
/// After a credited break raised the meter.
inline Event<> PickaxePowerBlockUpdateEvent;
/// Raised by `ResetCoolDown`.
inline Event<> PickaxePowerDurationChangeEvent;

/// The meter's fill: 0 empty, 1 full; the last gain may carry it past 1.
inline float PercentCompleteThreshold = 0;
/// The equipped power's duration in whole seconds, as `SetBaseDuration` stored it.
inline float BaseDuration = 0;
/// The whole length of the running power, in seconds.
inline float TotalDuration = 0;
/// Seconds left while the power is active; set it to 0 to end the power at the next tick.
inline float CurrentDuration = 0;
/// Set by the equipped power object; when set, firing also lights the picks counter's multiplier.
inline bool InstantBlockBreakEnabled = false;
/// When set the duration stat is not added to the base duration.
inline bool SholdSkipPickaxePowerDurationStatAdders = false;
/// The fire tutorial's fixed length of a power.
inline bool FTEDurationOverride = false;
inline float DurationOverride = 10;
/// While set the meter neither gains nor drains; breaks counted meanwhile are credited once afterwards.
inline bool ProgressDisabledOverride = false;

PowerState CurrentPowerState();
bool IsActive();
/// The remaining cooldown in seconds, kept in the save.
float CurrentCooldown();

/// Starts the tick and counts the wall's interactive breaks; a saved cooldown puts the meter into `Cooldown`.
void Init();
void StopTimer();
/// The one entry for changes of state; ignored while the pickaxe object is being swapped.
void SetState(PowerState newState);
/// A positive cooldown outside `Active` enters `Cooldown`; zero or less counts as none.
void SetCoolDown(float seconds);
/// How long the power would run if it fired now, in seconds: its own duration with the duration stat.
float NextDuration();
/// The cooldown a power starts: 600 s less the cooldown stat, never under 300 s.
float GetBaseCoolDown();
/// Catches up for the time away since `lastResume` (UTC seconds).
void UpdateCooldownFromResume(double lastResume);
/// Empties the meter and ends a running power; a running cooldown stays.
void ResetProgressionAndPower();
void ResetCoolDown();
/// Takes effect at the next firing; under a second means none.
void SetBaseDuration(int32_t durationSeconds, bool shouldSkipPowerDurationStats);
void SetInstantBlockBreakSetting(bool enabled);
/// Lengthens or shortens a running power within 0 and its whole length.
void BoostActiveDuration(float seconds);

/// The tick, exposed so that a test need not wait for the timer.
void CheckStateEvent();
/// The state as at the start of a game: meter empty, counters zero, no override. Keeps the saved cooldown.
void ResetForNewGame();

}  // namespace PickaxePowerController
