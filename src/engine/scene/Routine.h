#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

/// A sequence that waits across frames, written as a C++ coroutine:
///
///     Routine Lantern::Flicker(double seconds) {
///       co_await Wait::Seconds(seconds);
///       flame->SetEnabled(false);
///       co_await Wait::NextFrame();
///       ...
///     }
///     StartRoutine(Flicker(2));
///
/// It does nothing until started on a component (`Component::StartRoutine`), then runs at once up to its first wait. It
/// ends when its component's object is deactivated or destroyed, or when it is stopped. Take parameters by value: a
/// routine outlives the call that made it. A capturing lambda must never itself be a coroutine, since its captures die
/// with the lambda; make it call a function that is.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle = std::exchange(other.handle, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  /// Awaiting a routine runs it inside this one; this one goes on when it ends.
  bool await_ready() const noexcept { return !handle || handle.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
  void await_resume() const noexcept {}

  struct promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct Finish {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept {
          if (auto parent = self.promise().parent; parent && !self.promise().failed) return parent;
          self.promise().OnRootFinished();
          return std::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return Finish{};
    }
    void return_void() {}
    void unhandled_exception();
    void OnRootFinished();

    /// The routine that awaits this one, if any.
    std::coroutine_handle<promise_type> parent;
    /// The started routine that this one is part of: its slot and generation in the scheduler.
    uint32_t slot = 0;
    uint32_t generation = 0;
    /// An exception ended it, and with it every routine that awaits it.
    bool failed = false;
  };

 private:
  friend class RoutineScheduler;

  explicit Routine(Handle handle) : handle(handle) {}
  void Reset() {
    if (handle) std::exchange(handle, {}).destroy();
  }

  Handle handle;
};

/// Names a started routine, to stop it or to ask whether it still runs. Reads as finished once it has ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  bool operator==(const RoutineHandle&) const = default;

 private:
  friend class RoutineScheduler;
  RoutineHandle(uint32_t slot, uint32_t generation) : slot(slot), generation(generation) {}

  uint32_t slot = 0;
  uint32_t generation = 0;
};

/// What a routine can wait for: `co_await Wait::Seconds(2)`.
namespace Wait {

/// The shared shape of every wait: it always suspends, and the scheduler resumes it.
struct Suspension {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};

/// Until the routines' turn in the next frame, after every `Update`.
struct NextFrame : Suspension {
  void await_suspend(Routine::Handle routine) const;
};

/// Until the end of this frame, after drawing; such waits end first in, first out.
struct EndOfFrame : Suspension {
  void await_suspend(Routine::Handle routine) const;
};

/// Scaled game time; a wait of zero still costs a frame, and at time scale 0 it does not end.
struct Seconds : Suspension {
  explicit Seconds(double seconds) : seconds(seconds) {}
  void await_suspend(Routine::Handle routine) const;
  double seconds;
};

/// Real time, which the time scale does not touch.
struct RealSeconds : Suspension {
  explicit RealSeconds(double seconds) : seconds(seconds) {}
  void await_suspend(Routine::Handle routine) const;
  double seconds;
};

/// Checks `condition` once a frame, from the next frame on, until it holds.
struct Until : Suspension {
  explicit Until(std::function<bool()> condition) : condition(std::move(condition)) {}
  void await_suspend(Routine::Handle routine) const;
  std::function<bool()> condition;
};

/// Until another started routine has ended.
struct For : Suspension {
  explicit For(RoutineHandle other) : other(other) {}
  void await_suspend(Routine::Handle routine) const;
  RoutineHandle other;
};

}  // namespace Wait
