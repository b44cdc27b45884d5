/*
 * Steps coroutines of a component through frames on a virtual clock and checks in which frame and
 * in what order they resume, and what ends them early. Runner holds the sample routines, which
 * append letters to one string as they pass their waits, so that string shows the progress of all
 * of them. A test starts a routine, steps frames and compares the string, often asking the
 * RoutineHandle as well whether the routine still runs.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"
#include "tests/support/Frames.h"

namespace {

class Runner : public Component {
 public:
  std::string heard;

  Routine Steps() {
    heard += "a";
    co_await Wait::NextFrame();
    heard += "b";
    co_await Wait::Seconds(0);
    heard += "c";
  }

  Routine Child(std::string name) {
    heard += name;
    co_await Wait::NextFrame();
    heard += name;
  }

  Routine Parent() {
    // The child runs at once to its own first wait, and the parent goes on only when the child has
    // returned, so "p" comes after both of the child's letters.
    co_await Child("x");
    heard += "p";
    co_await Child("y");
    heard += "q";
  }

  Routine Seconds(double seconds, bool real) {
    if (real) {
      co_await Wait::RealSeconds(seconds);
    } else {
      co_await Wait::Seconds(seconds);
    }
    heard += "!";
  }

  Routine EndsOfFrames(int count) {
    for (int i = 0; i < count; ++i) co_await Wait::EndOfFrame();
    heard += "e";
  }

  Routine Throws() {
    co_await Child("t");
    throw std::runtime_error("expected");
  }

  Routine StopsItself() {
    heard += "s";
    // Stopping does not cut the running code short: the body goes on to its next co_await and is
    // never resumed from there.
    StopAllRoutines();
    co_await Wait::NextFrame();
    heard += "never";
  }
};

class RoutineTest : public testing::Test {
 protected:
  void SetUp() override { Frames::UseVirtualClock(); }

  // Made while the fixture is constructed, which is before SetUp switches to the virtual clock.
  Runner& runner = GameObject::Create("runner").AddComponent<Runner>();
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitAndAZeroWaitCostsAFrame) {
  const RoutineHandle handle = runner.StartRoutine(runner.Steps());
  EXPECT_EQ(runner.heard, "a");
  Frames::Step();
  EXPECT_EQ(runner.heard, "ab");
  EXPECT_TRUE(handle.IsRunning());
  Frames::Step();
  EXPECT_EQ(runner.heard, "abc");
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ARoutineStartedInsideAFrameResumesInALaterFrame) {
  // Started from Update, before the routines' turn of the same frame: none of these waits may end in that frame.
  struct Starter : Component {
    std::vector<std::string> heard;
    Routine Waits(std::string name, int which) {
      const long startedIn = Time::FrameCount();
      if (which == 0) co_await Wait::NextFrame();
      if (which == 1) co_await Wait::Seconds(0);
      if (which == 2) co_await Wait::Until([] { return true; });
      heard.push_back(name + (Time::FrameCount() == startedIn + 1 ? " next" : " wrong frame"));
    }
    void Update() override {
      if (Time::FrameCount() != 2) return;
      StartRoutine(Waits("next frame", 0));
      StartRoutine(Waits("zero seconds", 1));
      StartRoutine(Waits("until", 2));
    }
  };
  auto& starter = runner.Object().AddComponent<Starter>();
  Frames::Run(4);
  // The order is not that in which they were started: the Until, started last, ends before the
  // zero-second wait.
  EXPECT_EQ(starter.heard, (std::vector<std::string>{"next frame next", "until next", "zero seconds next"}));
}

TEST_F(RoutineTest, EndOfFrameWaitsEndFirstInFirstOut) {
  struct Waiter : Component {
    std::string* heard = nullptr;
    Routine AtTheEnd(char name) {
      co_await Wait::EndOfFrame();
      *heard += name;
    }
    void Update() override {
      if (Time::FrameCount() == 1) StartRoutine(AtTheEnd('u'));  // this frame's end, after those started before
    }
  };
  auto& waiter = runner.Object().AddComponent<Waiter>();
  waiter.heard = &runner.heard;
  for (const char name : std::string("cab")) waiter.StartRoutine(waiter.AtTheEnd(name));
  Frames::Step();
  EXPECT_EQ(runner.heard, "cabu");
}

TEST_F(RoutineTest, AnAwaitedRoutineRunsInsideItsParent) {
  runner.StartRoutine(runner.Parent());
  Frames::Run(3);
  EXPECT_EQ(runner.heard, "xxpyyq");
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
  Time::SetTimeScale(2);
  runner.StartRoutine(runner.Seconds(1, false));
  // At scale 2 a wait of 1 second takes 0.5 real seconds: after 0.45 only 0.9 scaled seconds have
  // passed, and 0.1 more makes 1.1.
  Frames::RunFor(0.45);
  EXPECT_EQ(runner.heard, "");
  Frames::RunFor(0.1);
  EXPECT_EQ(runner.heard, "!");
  runner.StartRoutine(runner.Seconds(1, true));
  Frames::RunFor(0.95);
  EXPECT_EQ(runner.heard, "!");
  Frames::RunFor(0.1);
  EXPECT_EQ(runner.heard, "!!");
  // At scale 0 scaled time stands still, so even a wait of 0.1 outlasts 5 real seconds.
  Time::SetTimeScale(0);
  runner.StartRoutine(runner.Seconds(0.1, false));
  Frames::RunFor(5);
  EXPECT_EQ(runner.heard, "!!");
}

TEST_F(RoutineTest, ThreeEndOfFrameWaitsEndAfterTheThirdFrameCountingThisOne) {
  Frames::Step();
  runner.StartRoutine(runner.EndsOfFrames(3));
  Frames::Step();  // the frame in which it was started has ended outside a frame, so this is the first
  Frames::Step();
  EXPECT_EQ(runner.heard, "");
  Frames::Step();
  EXPECT_EQ(runner.heard, "e");
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDeactivatedOrDestroyedOrStopped) {
  const RoutineHandle first = runner.StartRoutine(runner.Steps());
  runner.Object().SetActive(false);
  EXPECT_FALSE(first.IsRunning());
  // Activating the object again does not revive the first routine; otherwise "b" would turn up in
  // the string.
  runner.Object().SetActive(true);
  const RoutineHandle second = runner.StartRoutine(runner.Steps());
  runner.StopRoutine(second);
  EXPECT_FALSE(second.IsRunning());
  const RoutineHandle third = runner.StartRoutine(runner.Steps());
  // Copied before the destroy, because the runner is gone after the step while its handle can
  // still be asked. Three starts wrote one "a" each.
  const std::string heard = runner.heard;
  Destroy(runner.Object());
  Frames::Step();
  EXPECT_FALSE(third.IsRunning());
  EXPECT_EQ(heard, "aaa");
}

TEST_F(RoutineTest, AnExceptionEndsTheWholeRoutineAndIsLogged) {
  int errors = 0;
  Log::SetListener([&](Log::Level level, std::string_view) { errors += level == Log::Level::Error; });
  const RoutineHandle handle = runner.StartRoutine(runner.Throws());
  Frames::Run(2);
  // The listener refers to the local count, so it has to be removed before the test returns.
  Log::SetListener(nullptr);
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(handle.IsRunning());
  // The throw comes after the child's second "t", so the first wait was passed normally and the
  // exception then ended the parent too.
  EXPECT_EQ(runner.heard, "tt");
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
  runner.StartRoutine(runner.StopsItself());
  Frames::Run(2);
  EXPECT_EQ(runner.heard, "s");
}

TEST_F(RoutineTest, WaitingForAnotherRoutineEndsWhenItEnds) {
  struct Watcher : Component {
    std::string* heard = nullptr;
    Routine Watch(RoutineHandle other) {
      co_await Wait::For(other);
      *heard += "w";
    }
  };
  auto& watcher = runner.Object().AddComponent<Watcher>();
  watcher.heard = &runner.heard;
  // The inner StartRoutine is evaluated first, so Steps has written "a" and is waiting before
  // Watch gets its handle.
  watcher.StartRoutine(watcher.Watch(runner.StartRoutine(runner.Steps())));
  Frames::Run(3);
  EXPECT_EQ(runner.heard, "abcw");
}

}  // namespace
