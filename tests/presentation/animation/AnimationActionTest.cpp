/*
 * Drives AnimationActionConfig steps through a coroutine on a virtual clock and checks in which
 * frame they end and what they leave behind. A test fills the runner's list, lets a frame pass,
 * calls Run and then advances time; the runner awaits the steps in order and logs its frame
 * counter after each. What a step does shows up in the static StatController, in an event or in a
 * spawned object, and CleanUp on the configs in the list has to take it back.
 */
#include <gtest/gtest.h>

#include "engine/scene/Resources.h"
#include "game/StatController.h"
#include "presentation/animation/AnimationAction.h"
#include "tests/support/Frames.h"

namespace {

/// Runs its steps one after another, as the power and the cut-scene do, noting the frame each one ends in.
class Runner : public Component {
 public:
  std::vector<AnimationActionConfig> steps;
  std::vector<int> endedAt;
  int frame = 0;

  void Run() { StartRoutine(RunAll()); }

 protected:
  void Update() override { ++frame; }

 private:
  Routine RunAll() {
    // By reference, so that what a step stores while it runs, such as its spawned object, stays in
    // the list for a later CleanUp.
    for (AnimationActionConfig& step : steps) {
      co_await step.StartAnimation();
      // Reached only once the awaited step is over. Two equal neighbours mean that the later step
      // ended without giving up a frame.
      endedAt.push_back(frame);
    }
  }
};

template <class Kind>
AnimationActionConfig Step() {
  AnimationActionConfig step;
  step.animationActionEntity = std::make_shared<Kind>();
  return step;
}

class AnimationActionTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    runner = &GameObject::Create("Runner").AddComponent<Runner>();
  }
  Runner* runner = nullptr;
};

TEST_F(AnimationActionTest, AWaitTakesScaledSecondsAndAStatStepEndsInTheFrameItIsAdded) {
  AnimationActionConfig wait = Step<WaitAnimationActionEntity>();
  wait.secondsToWait = 2;
  AnimationActionConfig boss = Step<BossAnimationActionEntity>();
  AnimationActionConfig stat = Step<StatChangeAnimationActionEntity>();
  stat.statToAdd = Stat::Luck;
  stat.statValue = 40;
  stat.SetRuntimeID("pickaxe_a");
  runner->steps = {wait, boss, stat};
  StatController::UpdatePlayerStat(Stat::Luck, "artifact", 5, false);

  Frames::Step();
  runner->Run();
  // 1.9 s and then 0.2 s more straddle the wait of 2 s: luck is still the artifact's 5 before it,
  // and 5 + 40 = 45 after it.
  Frames::RunFor(1.9);
  EXPECT_EQ(StatController::Get(Stat::Luck), 5);
  Frames::RunFor(0.2);
  ASSERT_EQ(runner->endedAt.size(), 3u);
  EXPECT_EQ(runner->endedAt[1], runner->endedAt[0]) << "a boss step passes at once";
  EXPECT_EQ(runner->endedAt[2], runner->endedAt[1]);
  EXPECT_EQ(StatController::Get(Stat::Luck), 45);

  stat.animationActionEntity->AddStat(Stat::Luck, "pickaxe_a", 40);  // a repeat replaces, never adds up
  EXPECT_EQ(StatController::Get(Stat::Luck), 45);
  for (AnimationActionConfig& step : runner->steps) step.CleanUp();
  EXPECT_EQ(StatController::Get(Stat::Luck), 5) << "only the step's own origin goes";
}

TEST_F(AnimationActionTest, ACustomFunctionRunsItsEventAtOnceAndTheNextStepAFrameLater) {
  int calls = 0;
  AnimationActionConfig function = Step<CustomFunctionAnimationActionEntity>();
  *function.customEvent += Callback<>::Unowned([&calls] { ++calls; });
  AnimationActionConfig fade = Step<FadeAnimationActionEntity>();
  runner->steps = {function, fade};
  Frames::Step();
  runner->Run();
  // No frame has been stepped since Run, so the event must have fired inside that call, while the
  // step itself has not ended yet.
  EXPECT_EQ(calls, 1) << "before the frame ends";
  EXPECT_TRUE(runner->endedAt.empty());
  Frames::Run(3);
  ASSERT_EQ(runner->endedAt.size(), 2u);
  EXPECT_EQ(runner->endedAt[1] - runner->endedAt[0], 1) << "a fade does not wait for itself";
}

TEST_F(AnimationActionTest, ACustomObjectStepKeepsOnlyItsLatestObjectForCleanUp) {
  Resources::RegisterTemplate("Tests/Spark", [](GameObject&) {});
  AnimationActionConfig spawn = Step<CustomGameObjectAnimationActionEntity>();
  spawn.customGameObject = "Tests/Spark";
  spawn.CleanUp();  // never ran: nothing to do
  // Two entries with the same settings, each of which has to keep track of the object from its own
  // run.
  runner->steps = {spawn, spawn};
  Frames::Step();
  runner->Run();
  Frames::Run(3);
  ASSERT_TRUE(runner->steps[0].spawnedGameObject);
  // A reference of the test's own, so that the object's end can be seen apart from the config's
  // field.
  Ref<GameObject> first = runner->steps[0].spawnedGameObject;
  runner->steps[0].CleanUp();
  Frames::Step();
  EXPECT_FALSE(first);
  EXPECT_TRUE(runner->steps[1].spawnedGameObject) << "another step's object stays";
}

}  // namespace
