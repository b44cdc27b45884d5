#pragma once

#include <deque>

#include "engine/core/Callback.h"

/// Hands scheduled actions to the main-thread queue one at a time, one every 500 s of real time, on the timer
/// "DeferredDispatcher". Nothing is handed over before `SetActive`; the game calls it once it has started.
namespace DeferredDispatcher {

inline constexpr const char* timerName = "DeferredDispatcher";
inline constexpr float INTERVAL_SECONDS = 500;

/// Queues `actionToSchedule` behind the others.
void Schedule(Callback<> actionToSchedule);
/// Allows dispatching from now on.
void SetActive();
/// Starts the timer when dispatching is allowed and an action waits.
void CheckActionsForTimer();
/// The timer's subscriber: hands over the oldest action, or stops the timer when none waits.
void CheckActionsForProcessing();

/// Actions still waiting.
size_t Waiting();

}  // namespace DeferredDispatcher
