#include "foundation/DeferredDispatcher.h"

#include "engine/scene/MainThread.h"
#include "foundation/TimerController.h"

namespace {

struct State {
  bool hasSceneLoaded = false;
  std::deque<Callback<>> actionsToProcess;
};

State& TheState() {
  static State state;
  return state;
}

/// The timer goes with the timer controller's scene, so it is made again whenever it is needed rather than once.
void EnsureTimer() {
  TimerController::AddTimer(DeferredDispatcher::timerName, DeferredDispatcher::INTERVAL_SECONDS, true, 0);
  TimerController::SubscribeToTimer(DeferredDispatcher::timerName, &DeferredDispatcher::CheckActionsForProcessing);
}

}  // namespace

void DeferredDispatcher::Schedule(Callback<> actionToSchedule) {
  EnsureTimer();
  TheState().actionsToProcess.push_back(std::move(actionToSchedule));
  CheckActionsForTimer();
}

void DeferredDispatcher::SetActive() {
  EnsureTimer();
  TheState().hasSceneLoaded = true;
  CheckActionsForTimer();
}

void DeferredDispatcher::CheckActionsForTimer() {
  const State& state = TheState();
  if (!state.hasSceneLoaded || state.actionsToProcess.empty()) return;
  EnsureTimer();
  TimerController::StartTimer(timerName);
}

void DeferredDispatcher::CheckActionsForProcessing() {
  State& state = TheState();
  if (state.actionsToProcess.empty()) {
    TimerController::Stop(timerName);
    return;
  }
  // Taken off first, so that an action the queue refuses is dropped rather than offered again.
  Callback<> action = std::move(state.actionsToProcess.front());
  state.actionsToProcess.pop_front();
  MainThread::Post([action = std::move(action)] { action(); });
}

size_t DeferredDispatcher::Waiting() { return TheState().actionsToProcess.size(); }
