/*
 * Polls named timers once a frame against the real-time clock. The static calls find a record by
 * name and change it; `Update` hands each record to `Poll`, which decides whether it is due and
 * lets `Fire` call the subscribers. Starting, stopping or unsubscribing under an unknown name does
 * nothing, while adding or subscribing makes the timer.
 */
#include "foundation/TimerController.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/scene/Time.h"

float TimerController::Now() { return static_cast<float>(Clock::RealTime()); }

TimerController::TimerClass& TimerController::AddTimer(const std::string& timerName, float interval, bool realSeconds,
                                                       float delaySeconds) {
  TimerController& controller = *Instance();
  // `try_emplace` leaves an existing record untouched. Map nodes do not move when the table grows,
  // so the pointer stored in `timerOrder` stays valid.
  const auto [at, made] = controller.timers.try_emplace(timerName);
  if (made) {
    at->second.shouldUseRealSeconds = realSeconds;
    at->second.interval = interval;
    at->second.startDelay = delaySeconds;
    // Counts the first interval from the making: a 1 s timer without delay, made at 20 s, is first
    // due at 21 s. Left at 0, it would be due at once.
    at->second.lastRanTime = Now();
    controller.timerOrder.push_back(&at->second);
  }
  return at->second;
}

void TimerController::SubscribeToTimer(const std::string& timerName, Callback<> callback) {
  std::vector<Callback<>>& actions = AddTimer(timerName, 1, false, 0).ListOfActions;
  if (std::ranges::find(actions, callback) == actions.end()) actions.push_back(std::move(callback));
}

void TimerController::StartTimer(const std::string& timerName) {
  if (TimerClass* timer = Instance()->Find(timerName)) timer->isRunning = true;
}

void TimerController::AddStartTimer(const std::string& timerName, float delayInSeconds, float intervalInSeconds,
                                    bool realSeconds, Callback<> callback) {
  AddTimer(timerName, intervalInSeconds, realSeconds, delayInSeconds);
  SubscribeToTimer(timerName, std::move(callback));
  StartTimer(timerName);
}

void TimerController::Stop(const std::string& timerName) {
  if (TimerClass* timer = Instance()->Find(timerName)) timer->isRunning = false;
}

void TimerController::UnsubscribeToTimer(const std::string& timerName, const Callback<>& callback) {
  // A scene that is torn down may take the timers with it before the subscribers that leave them.
  if (!IsAlive()) return;
  if (TimerClass* timer = Instance()->Find(timerName)) {
    auto& actions = timer->ListOfActions;
    if (const auto found = std::ranges::find(actions, callback); found != actions.end()) actions.erase(found);
  }
}

void TimerController::StopAndUnsubscribe(const std::string& timerName, const Callback<>& callback) {
  // Stopping goes by name, so the other subscribers of a shared timer get no calls either until it
  // is started again.
  Stop(timerName);
  UnsubscribeToTimer(timerName, callback);
}

bool TimerController::IsRunning(const std::string& timerName) {
  const TimerClass* timer = Instance()->Find(timerName);
  return timer && timer->isRunning;
}

TimerController::TimerClass* TimerController::Find(const std::string& timerName) {
  const auto found = timers.find(timerName);
  return found == timers.end() ? nullptr : &found->second;
}

void TimerController::Update() {
  // One reading serves the whole pass. The loop goes by index because a subscriber may add a
  // timer, and the growing vector would invalidate iterators.
  const float now = Now();
  // A timer made by a subscriber is polled in this frame too, as it lands at the end.
  for (size_t index = 0; index < timerOrder.size(); ++index) Poll(*timerOrder[index], now);
}

void TimerController::Poll(TimerClass& timer, float now) {
  // At time scale 2 an interval of 1 s becomes 0.5 s on the real-time clock.
  const float scaledInterval = timer.interval / static_cast<float>(Time::TimeScale());
  if (timer.startDelay > 0) {
    // Delay and interval 31 s, made at 10 s: the gate opens at 31 s, but the interval runs until
    // 41 s. The gate, stamped at 31, is then shut until 62 s, when both let the timer through.
    const bool shut = timer.shouldUseRealSeconds ? now < timer.startDelay + timer.lastRanDelayTime
                                                 : now < timer.lastRanTime + scaledInterval;
    if (shut) return;
    // Stamped whether or not the timer runs.
    timer.lastRanDelayTime = now;
  }
  if (!timer.isRunning) return;
  const bool due = timer.shouldUseRealSeconds ? now >= timer.interval + timer.lastRanTime
                                              : now >= timer.lastRanTime + scaledInterval;
  if (!due) return;
  // Stamped before the subscribers run, so a throwing one does not make the timer due again in the
  // next frame. The stamp is the poll's time, not the due time: a 1 s timer due at 10.0 but polled
  // at 10.3 is next due at 11.3.
  timer.lastRanTime = now;
  Fire(timer);
}

void TimerController::Fire(TimerClass& timer) {
  std::erase_if(timer.ListOfActions, [](const Callback<>& action) { return !action; });
  // The loop runs over a copy, since a subscriber may add or remove subscriptions, which would
  // invalidate iterators into the live list.
  const std::vector<Callback<>> firing = timer.ListOfActions;
  for (const Callback<>& action : firing) {
    // One that an earlier subscriber removed is skipped; one added meanwhile waits for the next firing.
    if (std::ranges::find(timer.ListOfActions, action) != timer.ListOfActions.end()) action();
  }
}
