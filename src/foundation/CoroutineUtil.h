#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

/// Runs routines for code that has no object of its own. The runner lives on its own object, kept across scenes, so
/// what it runs goes on through scene loads.
///
///     CoroutineUtil::StartCoroutineWithDelay({this, &Lantern::Refill}, 2);
class CoroutineUtil : public Component {
 public:
  /// The runner, made when there is none.
  static CoroutineUtil& Instance();

  /// Calls `actionCall` after `delay` seconds of scaled time.
  static RoutineHandle StartCoroutineWithDelay(Callback<> actionCall, double delay);
  static RoutineHandle StartCoroutineOnly(Routine p_routine);
  /// Nothing in the game calls it yet.
  static void StopCoroutineOnly(RoutineHandle cRoutine);
  /// Calls `p_callback` after `p_timer` seconds of scaled time.
  static void SimpleTimer(double p_timer, Callback<> p_callback);
  /// Calls `p_callback` at the end of this frame.
  static void SimpleWaitFrame(Callback<> p_callback);
  /// Calls `p_callback` at the end of the third frame, this one counted.
  static void SimpleWaitTripleFrame(Callback<> p_callback);

  /// Ends once `time` seconds of real time have passed; at once for 0 or less.
  /// Nothing in the game calls it yet.
  static Routine WaitForRealSecondsEnumerator(double time);
  /// Ends once `time` seconds of scaled time have passed. The time scale is read every frame, so a change applies to
  /// the whole wait at once; at time scale 0 it does not end.
  static Routine WaitforSecondsEnumerator(double time);
  static Routine SimpleTimerEnumerator(double p_timer, Callback<> p_callback);
  static Routine SimpleWaitFrameEnumerator(Callback<> p_callback);
  static Routine SimpleWaitTripleFrameEnumerator(Callback<> p_callback);

 protected:
  /// A second runner goes at the end of the frame.
  void Awake() override;

 private:
  static inline Ref<CoroutineUtil> s_instance;
};

/// The same waits, not started, for a caller to run on its own component so that they end with it. Screens use these.
namespace CoroutineUtility {

inline Routine SimpleTimer(double p_timer, Callback<> p_callback) {
  return CoroutineUtil::SimpleTimerEnumerator(p_timer, std::move(p_callback));
}
inline Routine SimpleWaitFrame(Callback<> p_callback) {
  return CoroutineUtil::SimpleWaitFrameEnumerator(std::move(p_callback));
}
inline Routine SimpleWaitTripleFrame(Callback<> p_callback) {
  return CoroutineUtil::SimpleWaitTripleFrameEnumerator(std::move(p_callback));
}

}  // namespace CoroutineUtility

/// Switches its object off `SecondsDelayToDisable` scaled seconds after the object first starts: for something shown
/// once, such as the sparkles a beaten bunny charges up with.
class AutoDisableGameObject : public Component {
 public:
  float SecondsDelayToDisable = 0;

 protected:
  void Start() override;

 private:
  Routine DisableLater();
};
