/*
 * Delivers replies in the order their tickets were reserved, whatever order they are filled in.
 * Reserve queues a slot, Fill or Drop settles it and posts a pump to the main thread, and Pump
 * runs replies from the front until one is unfilled or not yet due. The mutex guards the slots and
 * the pump flag.
 */
#include "services/ReplyQueue.h"

#include <deque>
#include <mutex>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/MainThread.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

struct ReplyQueue::State : std::enable_shared_from_this<State> {
  struct Slot {
    Ticket ticket = 0;
    long frame = 0;
    double dueRealTime = 0;
    bool filled = false;
    bool dropped = false;
    std::function<void()> reply;
  };

  std::mutex mutex;
  std::deque<Slot> slots;
  Ticket nextTicket = 1;
  bool pumpPosted = false;

  // Null once the slot has left the queue, so a late Fill or Drop does nothing. The pointer holds
  // only while the mutex is held.
  Slot* Find(Ticket ticket) {
    for (Slot& slot : slots) {
      if (slot.ticket == ticket) return &slot;
    }
    return nullptr;
  }

  /// Asks the main thread to look at the queue again. Called with the mutex held.
  void PostPump() {
    // One waiting pump serves any number of fills.
    if (pumpPosted) return;
    pumpPosted = true;
    // The weak pointer lets a posted pump find the state gone and do nothing.
    MainThread::Post([weak = weak_from_this()] {
      if (const auto self = weak.lock()) self->Pump(false);
    });
  }

  bool IsDue(const Slot& slot, bool ignoreTime) const {
    if (ignoreTime) return true;
    // A paused or quitting game runs no frames, so waiting for the next one would hold the reply for good.
    const World& world = World::Get();
    // A slot reserved in frame 100 at time 20.0 with a lag of 0.5 is due from frame 101, once the
    // clock reaches 20.5.
    const bool laterFrame = slot.frame < Time::FrameCount() || world.IsPaused() || world.IsQuitting();
    return laterFrame && Clock::RealTime() >= slot.dueRealTime;
  }

  void Pump(bool ignoreTime) {
    std::unique_lock lock(mutex);
    pumpPosted = false;
    while (!slots.empty()) {
      Slot& front = slots.front();
      if (front.dropped) {
        slots.pop_front();
        continue;
      }
      // No new pump is needed here: the Fill or Drop that settles this slot posts one.
      if (!front.filled) break;
      if (!IsDue(front, ignoreTime)) {
        PostPump();
        break;
      }
      // The reply is moved out and its slot removed before unlocking, so it may itself call
      // Reserve, Fill or Drop without deadlocking.
      std::function<void()> reply = std::move(front.reply);
      slots.pop_front();
      lock.unlock();
      Guarded(typeid(ReplyQueue), "service reply", reply);
      lock.lock();
    }
  }
};

ReplyQueue::ReplyQueue() : state(std::make_shared<State>()) {}

ReplyQueue::~ReplyQueue() = default;

ReplyQueue::Ticket ReplyQueue::Reserve(double lagSeconds) {
  const std::lock_guard lock(state->mutex);
  const Ticket ticket = state->nextTicket++;
  state->slots.push_back(
      {.ticket = ticket, .frame = Time::FrameCount(), .dueRealTime = Clock::RealTime() + lagSeconds});
  return ticket;
}

void ReplyQueue::Fill(Ticket ticket, std::function<void()> reply) {
  const std::lock_guard lock(state->mutex);
  if (State::Slot* slot = state->Find(ticket)) {
    slot->reply = std::move(reply);
    slot->filled = true;
    state->PostPump();
  }
}

void ReplyQueue::Drop(Ticket ticket) {
  const std::lock_guard lock(state->mutex);
  if (State::Slot* slot = state->Find(ticket)) {
    slot->dropped = true;
    state->PostPump();
  }
}

// Skips the frame and time wait, but still stops at the first unfilled slot.
void ReplyQueue::DeliverFilled() { state->Pump(true); }
