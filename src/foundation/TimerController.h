#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Callback.h"
#include "foundation/SingletonBehaviour.h"

/// The game's named repeating timers. A name always means the same timer, so features that subscribe to one name share
/// one tick: every ability ticks on "PlayerController", every chest on "ChestTimer".
///
///     TimerController::AddStartTimer("ChestTimer", 0, 1, true, {this, &ChestController::Tick});
///
/// Every frame each timer, in the order they were made, fires at most once when its interval has passed, calling its
/// subscribers in order. Missed intervals are not made up. Times are seconds on the real-time clock; a scaled timer
/// divides its interval by the time scale at each check, so it does not fire at time scale 0.
///
/// A start delay is a gate counted from the application's start that opens once per delay: a real-time timer fires
/// only when both the gate and the interval let it through. So "SaveRoutine" (delay and interval 31 s), made within the
/// first 31 s, first fires about 62 s after the start. For a scaled timer the gate is the interval test again.
///
/// A subscriber that throws ends this frame's poll; the other timers wait for the next frame.
class TimerController : public SingletonBehaviour<TimerController> {
 public:
  struct TimerClass {
    /// In subscription order, each at most once.
    std::vector<Callback<>> ListOfActions;
    bool isRunning = false;
    /// Real seconds, or seconds scaled by the time scale.
    bool shouldUseRealSeconds = false;
    float interval = 1;
    /// When it last fired, on the real-time clock.
    float lastRanTime = 0;
    /// The gate's length; 0 for none.
    float startDelay = 0;
    /// When the gate last opened, on the real-time clock.
    float lastRanDelayTime = 0;
  };

  /// The timer of that name, made stopped and without subscribers when there is none. The settings of a timer that
  /// exists stay as they are. The caller may change the record.
  static TimerClass& AddTimer(const std::string& timerName, float interval, bool realSeconds, float delaySeconds);
  /// Adds `callback` unless an equal one is subscribed. A missing timer is made first: stopped, 1 s, scaled, no delay.
  static void SubscribeToTimer(const std::string& timerName, Callback<> callback);
  /// Keeps the time it last fired, so a timer stopped for longer than its interval fires on the next frame.
  static void StartTimer(const std::string& timerName);
  /// The usual set-up: make, subscribe, start. Mind the order: the delay comes before the interval here.
  static void AddStartTimer(const std::string& timerName, float delayInSeconds, float intervalInSeconds,
                            bool realSeconds, Callback<> callback);
  /// Subscribers stay.
  static void Stop(const std::string& timerName);
  static void UnsubscribeToTimer(const std::string& timerName, const Callback<>& callback);
  static void StopAndUnsubscribe(const std::string& timerName, const Callback<>& callback);
  static bool IsRunning(const std::string& timerName);

  /// The real-time clock as the timers read it.
  static float Now();

 protected:
  void Update() override;

 private:
  TimerClass* Find(const std::string& timerName);
  void Poll(TimerClass& timer, float now);
  static void Fire(TimerClass& timer);

  /// Timers are never removed, and their addresses stay put.
  std::unordered_map<std::string, TimerClass> timers;
  /// The timers in the order they were made, which is the order they are polled in.
  std::vector<TimerClass*> timerOrder;
};
