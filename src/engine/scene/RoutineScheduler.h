#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Tracked.h"
#include "engine/scene/Routine.h"

class Component;

/// Runs the started routines of every component. The world owns it; components start and stop routines through it.
class RoutineScheduler {
 public:
  RoutineScheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  /// Every routine of `owner`.
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;

  /// Resumes the routines that wait for the next frame, for time, or for a condition.
  void RunDue(double now, double realNow);
  /// Resumes the routines that wait for the end of this frame, first in first out.
  void RunEndOfFrame();
  size_t RunningCount() const { return running; }

  // For the waits.
  void WaitNextFrame(Routine::Handle routine);
  void WaitEndOfFrame(Routine::Handle routine);
  void WaitUntilTime(Routine::Handle routine, double due, bool realTime);
  void WaitUntil(Routine::Handle routine, std::function<bool()> condition);
  void Finished(uint32_t slot, uint32_t generation);
  void Failed(uint32_t slot, uint32_t generation);
  double Now() const;
  double RealNow() const;

  static RoutineScheduler& Current();

 private:
  struct Slot {
    Routine root;
    Lifetime owner;
    const Component* ownerAddress = nullptr;
    uint32_t generation = 1;
    int executing = 0;  // a routine may stop itself, or be stopped by one it started
    bool inUse = false;
    bool stopped = false;
  };
  struct Waiting {
    std::coroutine_handle<> handle;
    uint32_t slot;
    uint32_t generation;
    double due = 0;
    bool realTime = false;
    std::function<bool()> condition;
    uint64_t frame = 0;  // in which it began to wait: no wait ends in the frame that began it
  };

  static uint64_t ThisFrame();
  bool IsCurrent(const Waiting& waiting) const;
  void Resume(const Waiting& waiting);
  void Release(uint32_t slot);

  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
  std::vector<Waiting> nextFrame, nextFrameSwap;
  std::vector<Waiting> endOfFrame, endOfFrameSwap;
  std::vector<Waiting> timed;
  std::vector<uint32_t> finishedSlots;
  size_t running = 0;
  /// How many slots in use each owner has: a component that goes off with none, as nearly all do, looks through no
  /// slots.
  std::unordered_map<const Component*, uint32_t> slotsOf;
};
