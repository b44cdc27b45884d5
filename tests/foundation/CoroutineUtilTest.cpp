/*
 * Steps a virtual clock to find the exact frame in which delayed, deferred and threaded work calls
 * back. The callbacks raise the global `calls`, and the tests compare it before and after a known
 * number of frames. Waits are turned into frame counts by dividing them by the step.
 */
#include <gtest/gtest.h>

#include "engine/scene/MainThread.h"
#include "engine/scene/Time.h"
#include "foundation/CoroutineUtil.h"
#include "foundation/DeferredDispatcher.h"
#include "foundation/ThreadController.h"
#include "foundation/TimerController.h"
#include "tests/support/Frames.h"

namespace {

int calls = 0;
void Called() { ++calls; }

class RoutinesTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    World::Get().RegisterScene("__Scenes/Next", [](Scene&) {});
  }

  /// Frames until `calls` moves; how many it took.
  int FramesUntilCalled(int limit = 1000) {
    for (int frame = 1; frame <= limit; ++frame) {
      // An eighth of a second is exact in binary, so the steps add up without rounding and one
      // second is exactly 8 frames.
      Frames::Step(0.125);
      // The test is for a count above zero, so a caller that waits again must first set `calls`
      // back to 0. -1 means the limit ran out.
      if (calls > 0) return frame;
    }
    return -1;
  }
};

TEST_F(RoutinesTest, TheTripleFrameWaitCountsTheCurrentFrame) {
  CoroutineUtil::SimpleWaitTripleFrame(&Called);
  Frames::Step();
  Frames::Step();
  EXPECT_EQ(calls, 0);
  Frames::Step();
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutinesTest, TheRunnerSurvivesASceneLoadAndASecondRunnerGoes) {
  CoroutineUtil& runner = CoroutineUtil::Instance();
  CoroutineUtil::StartCoroutineWithDelay(&Called, 1);
  World::Get().LoadScene("__Scenes/Next");
  auto& second = GameObject::Create("Another").AddComponent<CoroutineUtil>();
  // The newcomer gives way and the first runner stays. Its one-second delay, begun before the
  // scene load, still ends after 8 frames.
  EXPECT_TRUE(second.Object().IsDoomed());
  EXPECT_EQ(FramesUntilCalled(), 8);
  EXPECT_EQ(&CoroutineUtil::Instance(), &runner);
}

TEST_F(RoutinesTest, ScaledWaitsReadTheTimeScaleEveryFrame) {
  // Two scaled seconds take one second of the clock at scale 2, which is 8 frames, and four
  // seconds at scale 0.5, which is 32.
  for (const auto& [scale, frames] : {std::pair{2.0, 8}, {0.5, 32}}) {
    calls = 0;
    Time::SetTimeScale(scale);
    CoroutineUtil::SimpleTimer(2, &Called);
    EXPECT_EQ(FramesUntilCalled(), frames) << "at time scale " << scale;
  }
  calls = 0;
  Time::SetTimeScale(0);
  CoroutineUtil::SimpleTimer(2, &Called);
  EXPECT_EQ(FramesUntilCalled(100), -1);
  Time::SetTimeScale(1);
  // The 100 frames at scale 0 were 12.5 s of the clock. They count once the scale is 1 again, so
  // the two-second wait ends in the very next frame.
  EXPECT_EQ(FramesUntilCalled(), 1);
}

TEST_F(RoutinesTest, AnAutoDisablingObjectSwitchesOffAfterItsDelay) {
  auto& disabling = GameObject::Create("Flash").AddComponent<AutoDisableGameObject>();
  disabling.SecondsDelayToDisable = 0.5;
  // Five steps of 0.1 s only reach the delay; the object goes off in the sixth.
  Frames::Run(5, 0.1);
  EXPECT_TRUE(disabling.Object().ActiveSelf());
  Frames::Step(0.1);
  EXPECT_FALSE(disabling.Object().ActiveSelf());
}

TEST_F(RoutinesTest, AThreadHandsItsResultBackThroughTheMainThread) {
  std::atomic<bool> done = false;
  ThreadController::QueueThread([&] {
    MainThread::Post([] { ++calls; });
    // Set after the post, so once the loop below sees it the callback is surely queued. `calls`
    // itself changes on the main thread alone and needs no atomic.
    done = true;
  });
  while (!done) std::this_thread::yield();
  EXPECT_EQ(calls, 0);
  Frames::Step();
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutinesTest, DeferredActionsWaitForActivationAndGoOneEvery500Seconds) {
  DeferredDispatcher::Schedule(&Called);
  DeferredDispatcher::Schedule([] { calls += 10; });
  Frames::Run(4800, 0.125);  // 600 s
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(TimerController::IsRunning(DeferredDispatcher::timerName));
  DeferredDispatcher::SetActive();
  Frames::Run(2);  // fires at once, as 500 s have passed since the timer was made; the queue runs it next frame
  EXPECT_EQ(calls, 1);
  // 3990 frames are 498.75 s, just short of the interval. The next 20 add 2.5 s and pass it, which
  // lets the second action add its 10.
  Frames::Run(3990, 0.125);
  EXPECT_EQ(calls, 1);
  Frames::Run(20, 0.125);
  EXPECT_EQ(calls, 11);
  // One more interval, 501.25 s, finds the queue empty, and the timer stops.
  Frames::Run(4010, 0.125);
  EXPECT_FALSE(TimerController::IsRunning(DeferredDispatcher::timerName));
}

TEST_F(RoutinesTest, DeferredActionsStillGoAfterTheTimersSceneIsGone) {
  DeferredDispatcher::SetActive();
  // The load comes after activation and before anything is scheduled, so the action must go out
  // although the scene in which the dispatcher was activated has been replaced.
  World::Get().LoadScene("__Scenes/Next");
  Frames::Step();
  DeferredDispatcher::Schedule(&Called);
  Frames::Run(4010, 0.125);
  EXPECT_EQ(calls, 1);
}

}  // namespace
