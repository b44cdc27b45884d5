/*
 * Checks when `TimerController` calls its subscribers, using named timers on a virtual clock. A
 * test sets up a timer, steps frames through `Watch` and compares the clock times at which a
 * counter rose. Timers are polled once a frame, so a firing lands on the first frame at or after
 * it is due, and the next interval counts from that frame. Subscribers are told apart by object
 * and method, so an equal callback built afresh finds the earlier one.
 */
#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "foundation/TimerController.h"
#include "tests/support/Frames.h"

namespace {

/// How a controller reads: a singleton that ticks on a shared timer and runs a routine of its own.
class LanternController : public SingletonBehaviour<LanternController> {
 public:
  int oil = 3;
  int flickers = 0;

 protected:
  void Start() override {
    TimerController::AddStartTimer("LanternTimer", 0, 1, true, {this, &LanternController::Burn});
    StartRoutine(Flicker(0.5));
  }
  // The timer outlives this object and its callback points here, so both are undone on the way
  // out.
  void OnDestroy() override { TimerController::StopAndUnsubscribe("LanternTimer", {this, &LanternController::Burn}); }

 private:
  void Burn() {
    if (oil > 0) --oil;
  }
  Routine Flicker(double seconds) {
    // Oil is tested before the wait and not after it, so a wait begun with oil left still counts
    // its flicker when it ends.
    while (oil > 0) {
      co_await Wait::Seconds(seconds);
      ++flickers;
    }
  }
};

/// Counts its calls; the timers' subscribers in these tests.
struct Counter : Tracked {
  int calls = 0;
  void Tick() { ++calls; }
  Callback<> AsCallback() { return {this, &Counter::Tick}; }
};

class TimerTest : public testing::Test {
 protected:
  void SetUp() override { Frames::UseVirtualClock(); }

  /// Frames of `step` seconds until `seconds` have passed; the times at which `counter` went up.
  std::vector<double> Watch(Counter& counter, double seconds, double step = 0.1) {
    std::vector<double> firings;
    for (int frame = 0; frame < static_cast<int>(seconds / step + 0.5); ++frame) {
      const int before = counter.calls;
      Frames::Step(step);
      // Several calls within one frame make one entry. Rounding to tenths removes floating-point
      // drift so that lists compare exactly; steps finer than 0.1 would blur.
      if (counter.calls != before) firings.push_back(std::round(Clock::RealTime() * 10) / 10);
    }
    return firings;
  }
};

TEST_F(TimerTest, AnExampleControllerTicksOnItsTimerAndRunsItsRoutine) {
  const Ref<LanternController> lantern = LanternController::Instance();
  Frames::RunFor(3.5);
  EXPECT_EQ(lantern->oil, 0);
  EXPECT_EQ(lantern->flickers, 6);
  Destroy(lantern->Object());
  // Destruction takes effect at the frame's end, and that is when the timer is stopped.
  Frames::Step();
  EXPECT_FALSE(TimerController::IsRunning("LanternTimer"));
}

TEST_F(TimerTest, ASaveRoutineMadeEarlyFirstFiresAtTwiceItsDelay) {
  Counter save;
  Frames::Run(50, 0.1);
  TimerController::AddStartTimer("SaveRoutine", 31, 31, true, save.AsCallback());
  const auto firings = Watch(save, 120, 0.1);
  ASSERT_GE(firings.size(), 3u);
  // The delay counts from the clock's zero, not from the making at 5 s: 31 + 31 = 62, where
  // counting from the making would give 67. Each firing may come a frame late and passes that on,
  // so the tolerance grows by 0.1.
  EXPECT_NEAR(firings[0], 62, 0.15);
  EXPECT_NEAR(firings[1], 93, 0.25);
  EXPECT_NEAR(firings[2], 124, 0.35);
}

TEST_F(TimerTest, TheFirstSettingsOfANameStay) {
  Counter counter;
  // Subscribing to an unknown name makes the timer with its defaults, an interval of 1 in scaled
  // time, and the later calls cannot change them.
  TimerController::SubscribeToTimer("Shared", counter.AsCallback());
  TimerController::AddStartTimer("Shared", 0, 5, true, counter.AsCallback());
  const TimerController::TimerClass& timer = TimerController::AddTimer("Shared", 9, true, 9);
  EXPECT_EQ(timer.interval, 1);
  EXPECT_FALSE(timer.shouldUseRealSeconds);
  // The same callback was given twice but is kept once.
  EXPECT_EQ(timer.ListOfActions.size(), 1u);
  EXPECT_EQ(Watch(counter, 3.05), (std::vector<double>{1, 2, 3}));
}

TEST_F(TimerTest, ScaledTimersFollowTheTimeScaleAndIgnoreTheirDelay) {
  Counter counter;
  TimerController::AddStartTimer("drillBlock", 1, 0.5, false, counter.AsCallback());
  EXPECT_EQ(Watch(counter, 1.05), (std::vector<double>{0.5, 1.0}));
  Time::SetTimeScale(2);
  // At double speed each 0.1 s frame adds 0.2 scaled seconds. The firing at 1.6 falls on 2.1
  // scaled, so the next is due at 2.6: the frame at 1.8 reaches only 2.5, the one at 1.9 reaches
  // 2.7.
  EXPECT_EQ(Watch(counter, 1), (std::vector<double>{1.3, 1.6, 1.9}));
  Time::SetTimeScale(0);
  EXPECT_TRUE(Watch(counter, 2).empty());
}

TEST_F(TimerTest, ASubscriberRemovedDuringAFiringIsNotCalledAndAnAddedOneWaits) {
  Counter second;
  Counter late;
  struct Remover : Tracked {
    Counter* second = nullptr;
    Counter* late = nullptr;
    void Tick() {
      TimerController::UnsubscribeToTimer("ChestTimer", second->AsCallback());
      TimerController::SubscribeToTimer("ChestTimer", late->AsCallback());
    }
  } remover;
  remover.second = &second;
  remover.late = &late;
  // The remover subscribes first, so it runs before `second` in the same firing and can still stop
  // its call.
  TimerController::AddStartTimer("ChestTimer", 0, 1, true, {&remover, &Remover::Tick});
  TimerController::SubscribeToTimer("ChestTimer", second.AsCallback());
  Watch(late, 1.05);
  EXPECT_EQ(second.calls, 0);
  EXPECT_EQ(late.calls, 0);
  Watch(late, 1);
  EXPECT_EQ(late.calls, 1);
}

TEST_F(TimerTest, RestartingAfterALongStopFiresOnTheNextFrame) {
  Counter counter;
  TimerController::AddStartTimer("BOSS_TIMER", 0, 1, true, counter.AsCallback());
  Watch(counter, 1.05);
  TimerController::Stop("BOSS_TIMER");
  EXPECT_FALSE(TimerController::IsRunning("BOSS_TIMER"));
  EXPECT_TRUE(Watch(counter, 3).empty());
  TimerController::StartTimer("BOSS_TIMER");
  Frames::Step(0.1);
  // Stopping keeps the time of the last firing, 1 s. By 4.2 s the timer is long overdue and fires,
  // but only once: missed intervals are not made up.
  EXPECT_EQ(counter.calls, 2);
  EXPECT_FALSE(TimerController::IsRunning("no such timer"));
}

TEST_F(TimerTest, AThrowingSubscriberEndsThisFramesPoll) {
  Counter later;
  struct Thrower : Tracked {
    void Tick() { throw std::runtime_error("broken tick"); }
  } thrower;
  TimerController::AddStartTimer("A", 0, 1, true, {&thrower, &Thrower::Tick});
  TimerController::AddStartTimer("B", 0, 1, true, later.AsCallback());
  Log::SetListener([](Log::Level, std::string_view) {});
  Frames::Step(1);
  EXPECT_EQ(later.calls, 0);
  TimerController::Stop("A");
  Frames::Step(0.1);
  // "B" missed its turn without losing it: still due, it fires on the next frame once "A" is out
  // of the way.
  EXPECT_EQ(later.calls, 1);
  Log::SetListener(nullptr);
}

}  // namespace
