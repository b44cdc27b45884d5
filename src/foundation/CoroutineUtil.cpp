/*
 * Runs delayed callbacks and routines on one shared component, which is made at the first call
 * that needs it. The static starters wrap a callback in a waiting routine and hand it to that
 * runner. The waits themselves are plain routines, so a component can also run them on itself, as
 * the auto-disable component does.
 */
#include "foundation/CoroutineUtil.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

CoroutineUtil& CoroutineUtil::Instance() {
  if (!s_instance) {
    CoroutineUtil& made = GameObject::Create("CoroutineUtil").AddComponent<CoroutineUtil>();
    // Inside a template that is still being built, Awake comes later; the runner is needed now.
    if (!s_instance) {
      s_instance = made;
      made.Object().KeepAcrossScenes();
    }
  }
  return *s_instance;
}

void CoroutineUtil::Awake() {
  // Destroys the whole object of a second runner and leaves the registered one in place. A runner
  // that Instance() registered before its Awake passes this check and is simply registered again.
  if (s_instance && s_instance.Get() != this) {
    Destroy(Object());
    return;
  }
  s_instance = *this;
  Object().KeepAcrossScenes();
}

RoutineHandle CoroutineUtil::StartCoroutineWithDelay(Callback<> actionCall, double delay) {
  return Instance().StartRoutine(SimpleTimerEnumerator(delay, std::move(actionCall)));
}

RoutineHandle CoroutineUtil::StartCoroutineOnly(Routine p_routine) {
  return Instance().StartRoutine(std::move(p_routine));
}

void CoroutineUtil::StopCoroutineOnly(RoutineHandle cRoutine) { Instance().StopRoutine(cRoutine); }

void CoroutineUtil::SimpleTimer(double p_timer, Callback<> p_callback) {
  Instance().StartRoutine(SimpleTimerEnumerator(p_timer, std::move(p_callback)));
}

void CoroutineUtil::SimpleWaitFrame(Callback<> p_callback) {
  Instance().StartRoutine(SimpleWaitFrameEnumerator(std::move(p_callback)));
}

void CoroutineUtil::SimpleWaitTripleFrame(Callback<> p_callback) {
  Instance().StartRoutine(SimpleWaitTripleFrameEnumerator(std::move(p_callback)));
}

Routine CoroutineUtil::WaitForRealSecondsEnumerator(double time) {
  const double start = Time::RealTime();
  while (Time::RealTime() < start + time) co_await Wait::NextFrame();
}

Routine CoroutineUtil::WaitforSecondsEnumerator(double time) {
  if (time <= 0) co_return;
  // Counts real time against the scaled length: 2 seconds at time scale 0.5 end after 4 real ones.
  // If the scale rises to 1 after 3 real seconds, the limit drops to 2 and the wait ends at the
  // next check.
  const double start = Time::RealTime();
  while (Time::RealTime() < start + time / Time::TimeScale()) co_await Wait::NextFrame();
}

// The callback is taken by value so that it lives in the routine after the caller has returned.
Routine CoroutineUtil::SimpleTimerEnumerator(double p_timer, Callback<> p_callback) {
  co_await WaitforSecondsEnumerator(p_timer);
  p_callback();
}

Routine CoroutineUtil::SimpleWaitFrameEnumerator(Callback<> p_callback) {
  co_await Wait::EndOfFrame();
  p_callback();
}

Routine CoroutineUtil::SimpleWaitTripleFrameEnumerator(Callback<> p_callback) {
  for (int frame = 0; frame < 3; ++frame) co_await Wait::EndOfFrame();
  p_callback();
}

void AutoDisableGameObject::Start() { StartRoutine(DisableLater()); }

Routine AutoDisableGameObject::DisableLater() {
  // Runs on this component and not on the shared runner, which would outlive the object across
  // scene loads.
  co_await CoroutineUtil::WaitforSecondsEnumerator(SecondsDelayToDisable);
  Object().SetActive(false);
}
