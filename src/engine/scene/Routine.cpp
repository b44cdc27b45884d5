/*
 * Ties the coroutine hooks of routines and waits to the current scheduler, which files each
 * suspended routine and resumes it once its wait is over.
 */
#include "engine/scene/Routine.h"

#include "engine/core/Log.h"
#include "engine/scene/RoutineScheduler.h"

// The child takes on the slot and generation of the started routine, so stopping that one also
// voids the child's waits. Returning the child's handle runs it at once.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
  promise_type& child = handle.promise();
  child.parent = parent;
  child.slot = parent.promise().slot;
  child.generation = parent.promise().generation;
  return handle;
}

void Routine::promise_type::unhandled_exception() {
  // Makes the final suspend pass over the parent and end the whole started routine.
  failed = true;
  Log::CurrentException(typeid(Routine), "routine step");
}

void Routine::promise_type::OnRootFinished() { RoutineScheduler::Current().Finished(slot, generation); }

bool RoutineHandle::IsRunning() const { return RoutineScheduler::Current().IsRunning(*this); }

void Wait::NextFrame::await_suspend(Routine::Handle routine) const {
  RoutineScheduler::Current().WaitNextFrame(routine);
}

void Wait::EndOfFrame::await_suspend(Routine::Handle routine) const {
  RoutineScheduler::Current().WaitEndOfFrame(routine);
}

void Wait::Seconds::await_suspend(Routine::Handle routine) const {
  auto& scheduler = RoutineScheduler::Current();
  scheduler.WaitUntilTime(routine, scheduler.Now() + seconds, false);
}

void Wait::RealSeconds::await_suspend(Routine::Handle routine) const {
  auto& scheduler = RoutineScheduler::Current();
  scheduler.WaitUntilTime(routine, scheduler.RealNow() + seconds, true);
}

void Wait::Until::await_suspend(Routine::Handle routine) const {
  RoutineScheduler::Current().WaitUntil(routine, condition);
}

void Wait::For::await_suspend(Routine::Handle routine) const {
  // Holds a copy of the handle; a default one reads as not running, so that wait ends in the next
  // frame.
  RoutineScheduler::Current().WaitUntil(routine, [other = other] { return !other.IsRunning(); });
}
