/*
 * Starts tweens on small targets, moves a virtual clock forward and checks the values and
 * completions left behind. Several tests drive the fixture's target through Move, whose linear
 * curve makes the expected value a plain share of the elapsed time. Values in mid-run get a
 * tolerance, since a frame need not land on the exact moment; finished ones are compared exactly.
 * The last test checks the curves alone, without a clock.
 */
#include <gtest/gtest.h>

#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "tests/support/Frames.h"

namespace {

struct Target : Tracked {
  float value = 0;
  int completions = 0;
  void Complete() { ++completions; }
};

class TweenTest : public testing::Test {
 protected:
  void SetUp() override { Frames::UseVirtualClock(); }

  // Both closures go through the fixture's target, so a tween takes its start from target.value
  // itself and none is passed in.
  TweenSetup Move(float to, double seconds) {
    return Tweens::Value<float>(
               target, [this] { return target.value; }, [this](float v) { target.value = v; }, to, seconds)
        .Ease(Ease::Linear);
  }

  Target target;
};

TEST_F(TweenTest, ADelayedTweenReadsItsStartWhenItBegins) {
  Move(10, 1).Delay(0.5).OnComplete({target, &Target::Complete});
  Frames::RunFor(0.25);
  target.value = 4;  // changed during the delay: the tween starts from here
  Frames::RunFor(0.75);
  // Half of the one second has run since the delay ended: 4 + (10 - 4) * 0.5 = 7. A start read
  // when Move was called, 0, would give 5.
  EXPECT_NEAR(target.value, 7, 0.2);
  Frames::RunFor(0.6);
  EXPECT_EQ(target.value, 10);
  EXPECT_EQ(target.completions, 1);
}

TEST_F(TweenTest, AFinitePingPongEndsWhereItStarted) {
  Move(1, 0.5).PingPong(2).OnComplete({target, &Target::Complete});
  Frames::RunFor(0.5);
  EXPECT_NEAR(target.value, 1, 0.05);
  Frames::RunFor(1.6);
  EXPECT_EQ(target.value, 0);
  // The completion counts once for the whole run, not once for each leg.
  EXPECT_EQ(target.completions, 1);
}

TEST_F(TweenTest, RealTimeTweensRunWhileGameTimeIsStopped) {
  Time::SetTimeScale(0);
  const TweenId scaled = Move(1, 0.5);
  Target other;
  Tweens::Number(other, 0, 1, 0.5, [&](float v) { other.value = v; }).RealTime();
  Frames::RunFor(1);
  EXPECT_EQ(other.value, 1);
  EXPECT_TRUE(Tweens::IsTweening(scaled));
  EXPECT_EQ(target.value, 0);
}

TEST_F(TweenTest, ATweenDiesWithItsTargetWithoutCompleting) {
  int completed = 0;
  auto doomed = std::make_unique<Target>();
  // The callback has no owner, so only the death of the tween's target can keep it from running.
  Tweens::Number(*doomed, 0, 1, 1, [](float) {}).OnComplete(Callback<>::Unowned([&] { ++completed; }));
  doomed.reset();
  Frames::RunFor(2);
  EXPECT_EQ(Tweens::Count(), 0);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, ATweenOnAnObjectDestroyedThisFrameNeitherStepsNorCompletes) {
  // A destroyed object stays until the frame ends, its parts already out of reach: a tween on it, or on a part of it or
  // of a child, that came due in that frame would find what it works on missing.
  struct Part : Component {};
  GameObject& row = GameObject::Create("row");
  Part& part = GameObject::Create("child", &row).AddComponent<Part>();
  GameObject& other = GameObject::Create("other");
  int steps = 0, completed = 0, otherCompleted = 0;
  // This call would end at 0.5 s and the part's tween would begin then, so the time stepped after
  // Destroy reaches both a completion and a first step. The part is tied to row only through its
  // child.
  Tweens::Call(row, 0.5, Callback<>::Unowned([&] { ++completed; }));
  Tweens::Number(part, 0, 1, 0.5, [&](float) { ++steps; }).Delay(0.5).OnComplete(Callback<>::Unowned([&] {
    ++completed;
  }));
  Tweens::Call(other, 0.5, Callback<>::Unowned([&] { ++otherCompleted; }));
  Frames::RunFor(0.25);
  Destroy(row);
  Frames::Step(2);
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(otherCompleted, 1) << "what is not destroyed runs on";
  EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, CompleteNowJumpsToTheEndAndCancelDoesNot) {
  const TweenId first = Move(5, 10).OnComplete({target, &Target::Complete});
  Tweens::CompleteNow(first);
  EXPECT_EQ(target.value, 5);
  EXPECT_EQ(target.completions, 1);
  const TweenId second = Move(9, 10).OnComplete({target, &Target::Complete});
  Frames::Step();
  Tweens::Cancel(second);
  Frames::RunFor(1);
  // The second tween starts from 5 and gains 0.4 a second, so one frame leaves it just above 5; a
  // jump to its end would give 9.
  EXPECT_LT(target.value, 6);
  EXPECT_EQ(target.completions, 1);
  EXPECT_FALSE(Tweens::IsTweening(second));
}

TEST_F(TweenTest, ACompletionOrStepThatStartsMoreTweensRunsOnSafely) {
  // Starting tweens from inside a tween grows the running list while the running tween's own callbacks are in use.
  std::vector<int> order;
  const std::string label = "a label long enough to live on the heap";
  std::string seen;
  Tweens::Number(target, 0, 1, 0.1, [&](float) {
    for (int index = 0; index < 64; ++index) Tweens::Number(target, 0, 1, 0.1, [](float) {});
  });
  Tweens::Call(target, 0.1, Callback<>::Unowned([&, label] {
                 for (int index = 0; index < 64; ++index)
                   Tweens::Call(target, 0.1, Callback<>::Unowned([&order, index] { order.push_back(index); }));
                 // label is the closure's own copy, read after 64 starts: had the growing list
                 // moved or freed the closure, this would read dead memory.
                 seen = label;
               }));
  Frames::RunFor(0.5);
  EXPECT_EQ(seen, label);
  EXPECT_FALSE(order.empty());
}

TEST_F(TweenTest, APathMovesAtEvenSpeedThroughItsPoints) {
  Vec3 at(0);
  Tweens::Path(target, {Vec3(0), Vec3(1, 0, 0), Vec3(1, 3, 0)}, 1, [&](Vec3 point) { at = point; }).Ease(Ease::Linear);
  Frames::RunFor(0.5);
  // The path is 1 + 3 = 4 long, so half the time covers 2: one along x, one up y. Equal time for
  // each leg would leave it at (1, 0, 0).
  EXPECT_NEAR(at.x, 1, 0.05);
  EXPECT_NEAR(at.y, 1, 0.1);
  Frames::RunFor(0.6);
  EXPECT_EQ(at, Vec3(1, 3, 0));
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Reaches each curve only while InOutBounce stays the last enumerator and the values have no
  // gaps.
  for (int index = 0; index <= static_cast<int>(Ease::InOutBounce); ++index) {
    const auto ease = static_cast<Ease>(index);
    EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-5) << index;
    EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-5) << index;
  }
  EXPECT_EQ(ParseEase("outElastic"), Ease::OutElastic);
  EXPECT_EQ(ParseEase("Wobbly"), std::nullopt);
}

}  // namespace
