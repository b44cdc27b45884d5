#include "engine/scene/RoutineScheduler.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace {

/// Routines that wait for a single frame are common; keeping room for them avoids growing the lists mid-frame.
constexpr size_t EXPECTED_WAITS = 256;

}  // namespace

RoutineScheduler::RoutineScheduler() {
  for (auto* list : {&nextFrame, &nextFrameSwap, &endOfFrame, &endOfFrameSwap, &timed}) list->reserve(EXPECTED_WAITS);
}

RoutineScheduler& RoutineScheduler::Current() { return World::Get().Routines(); }

uint64_t RoutineScheduler::ThisFrame() { return static_cast<uint64_t>(World::Get().FrameCount()); }

double RoutineScheduler::Now() const { return Time::Now(); }
double RoutineScheduler::RealNow() const { return Time::RealTime(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.handle) return {};
  uint32_t index;
  if (freeSlots.empty()) {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  } else {
    index = freeSlots.back();
    freeSlots.pop_back();
  }
  Slot& slot = slots[index];
  slot.inUse = true;
  slot.stopped = false;
  slot.owner = owner.GetLifetime();
  slot.ownerAddress = &owner;
  ++slotsOf[&owner];
  auto& promise = routine.handle.promise();
  promise.slot = index;
  promise.generation = slot.generation;
  const auto handle = routine.handle;
  const RoutineHandle started(index, slot.generation);
  slot.root = std::move(routine);
  ++running;
  // It may end, and its frame go, within this first step.
  Resume({handle, index, started.generation});
  return started;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return handle.generation != 0 && handle.slot < slots.size() && slots[handle.slot].inUse &&
         !slots[handle.slot].stopped && slots[handle.slot].generation == handle.generation;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  Slot& slot = slots[handle.slot];
  slot.stopped = true;
  ++slot.generation;  // whatever it waits for is forgotten
  --running;
  if (slot.executing == 0) Release(handle.slot);
}

void RoutineScheduler::StopAll(const Component& owner) {
  if (!slotsOf.contains(&owner)) return;
  for (uint32_t index = 0; index < slots.size(); ++index) {
    const Slot& slot = slots[index];
    if (slot.inUse && !slot.stopped && slot.ownerAddress == &owner) Stop({index, slot.generation});
  }
}

void RoutineScheduler::Release(uint32_t index) {
  Slot& slot = slots[index];
  slot.root = Routine();
  slot.inUse = false;
  if (const auto owned = slotsOf.find(slot.ownerAddress); owned != slotsOf.end() && --owned->second == 0) {
    slotsOf.erase(owned);
  }
  slot.ownerAddress = nullptr;
  if (++slot.generation == 0) slot.generation = 1;
  freeSlots.push_back(index);
}

void RoutineScheduler::Finished(uint32_t index, uint32_t generation) {
  if (index >= slots.size() || slots[index].generation != generation) return;
  slots[index].stopped = true;
  ++slots[index].generation;
  --running;
}

bool RoutineScheduler::IsCurrent(const Waiting& waiting) const {
  const Slot& slot = slots[waiting.slot];
  return slot.inUse && !slot.stopped && slot.generation == waiting.generation && slot.owner.IsLive() &&
         !slot.ownerAddress->IsDoomed();
}

void RoutineScheduler::Resume(const Waiting& waiting) {
  Slot& slot = slots[waiting.slot];
  ++slot.executing;
  waiting.handle.resume();
  Slot& after = slots[waiting.slot];  // a routine started inside may have grown the slots
  if (--after.executing == 0 && after.stopped && after.inUse) Release(waiting.slot);
}

void RoutineScheduler::WaitNextFrame(Routine::Handle routine) {
  nextFrame.push_back({routine, routine.promise().slot, routine.promise().generation, 0, false, {}, ThisFrame()});
}

void RoutineScheduler::WaitEndOfFrame(Routine::Handle routine) {
  endOfFrame.push_back({routine, routine.promise().slot, routine.promise().generation});
}

void RoutineScheduler::WaitUntilTime(Routine::Handle routine, double due, bool realTime) {
  timed.push_back({routine, routine.promise().slot, routine.promise().generation, due, realTime, {}, ThisFrame()});
}

void RoutineScheduler::WaitUntil(Routine::Handle routine, std::function<bool()> condition) {
  nextFrame.push_back(
      {routine, routine.promise().slot, routine.promise().generation, 0, false, std::move(condition), ThisFrame()});
}

void RoutineScheduler::RunDue(double now, double realNow) {
  const uint64_t frame = ThisFrame();
  // Waits made while resuming belong to the next frame, and so do those begun earlier in this frame (in `Update`).
  std::swap(nextFrame, nextFrameSwap);
  for (Waiting& waiting : nextFrameSwap) {
    if (!IsCurrent(waiting)) continue;
    if (waiting.frame >= frame) {
      nextFrame.push_back(std::move(waiting));
      continue;
    }
    bool ready = true;
    if (waiting.condition) {
      try {
        ready = waiting.condition();
      } catch (...) {
        Log::CurrentException(typeid(Routine), "routine condition");
        Stop({waiting.slot, waiting.generation});
        continue;
      }
    }
    if (ready) {
      Resume(waiting);
    } else {
      nextFrame.push_back(std::move(waiting));
    }
  }
  nextFrameSwap.clear();

  // Resuming may add timed waits; those are checked from the next frame on, so walk only what was there.
  const size_t count = timed.size();
  size_t kept = 0;
  for (size_t index = 0; index < count; ++index) {
    Waiting waiting = std::move(timed[index]);
    if (!IsCurrent(waiting)) continue;
    if (waiting.frame < frame && (waiting.realTime ? realNow : now) >= waiting.due) {
      Resume(waiting);
    } else {
      timed[kept++] = std::move(waiting);
    }
  }
  // Waits added during the walk sit after `count`; move them down behind the kept ones.
  for (size_t index = count; index < timed.size(); ++index) timed[kept++] = std::move(timed[index]);
  timed.resize(kept);
}

void RoutineScheduler::RunEndOfFrame() {
  // A routine that waits for the end of the frame again waits for the next frame's end.
  std::swap(endOfFrame, endOfFrameSwap);
  for (const Waiting& waiting : endOfFrameSwap) {
    if (IsCurrent(waiting)) Resume(waiting);
  }
  endOfFrameSwap.clear();
}
