#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "tests/support/Frames.h"

namespace {

struct Listener : Tracked {
  std::string heard;
  void Mark() { heard += "!"; }
};

std::shared_ptr<Clip> Fade(std::string name, float from, float to) {
  auto clip = std::make_shared<Clip>();
  clip->name = std::move(name);
  clip->tracks.push_back({"", "scale", {{0, from, Ease::Linear}, {0.25f, to}}});
  return clip;
}

class AnimatorTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    animator.AddState({"Idle", Fade("Idle", 1, 1)});
    animator.AddState({"Intro", Fade("Intro", 0, 1), 1, "Idle"});
    animator.AddState({"Outro", Fade("Outro", 1, 0), 1, "IdleOutro"});
    animator.AddState({"IdleOutro", Fade("IdleOutro", 0, 0)});
    animator.AddTransition("Intro", "Intro");
    animator.AddTransition("Outro", "Outro");
  }

  Animator& animator = GameObject::Create("screen").AddComponent<Animator>();
};

TEST_F(AnimatorTest, ATriggeredOutroEndsInItsIdleState) {
  Frames::Step();
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  animator.SetTrigger("Outro");
  Frames::RunFor(0.1);
  EXPECT_EQ(animator.CurrentStateName(), "Outro");
  EXPECT_LT(animator.Object().GetTransform().LocalScale().x, 1);
  Frames::RunFor(0.3);
  EXPECT_EQ(animator.CurrentStateName(), "IdleOutro");
  EXPECT_EQ(animator.Object().GetTransform().LocalScale().x, 0);
}

TEST_F(AnimatorTest, AnEventFiresEvenWhenAFrameStepsOverIt) {
  auto clip = std::make_shared<Clip>();
  clip->length = 1;
  clip->events.push_back({0.5f, "Hit"});
  animator.AddState({"Swing", clip});
  Listener listener;
  animator.OnEvent("Hit", {listener, &Listener::Mark});
  Frames::Step();
  animator.Play("Swing");
  Frames::Step(0.4);
  EXPECT_EQ(listener.heard, "");
  Frames::Step(0.4);  // from 0.4 to 0.8, over the event
  EXPECT_EQ(listener.heard, "!");
  Frames::Step(0.4);
  EXPECT_EQ(listener.heard, "!");
}

TEST_F(AnimatorTest, ALoopingClipFiresItsEventOnEveryPass) {
  auto clip = std::make_shared<Clip>();
  clip->length = 0.1f;
  clip->loop = true;
  clip->events.push_back({0.05f, "Tick"});
  animator.AddState({"Spin", clip});
  Listener listener;
  animator.OnEvent("Tick", {listener, &Listener::Mark});
  Frames::Step();
  animator.Play("Spin");
  Frames::Step(0.35);
  EXPECT_EQ(listener.heard, "!!!");
}

TEST_F(AnimatorTest, AMarkerAtTheStartOfALoopPassesAsTheStateBeginsAndOnEveryLoop) {
  auto clip = std::make_shared<Clip>();
  clip->length = 0.1f;
  clip->loop = true;
  clip->events.push_back({0, "Beat"});
  animator.AddState({"Pulse", clip});
  Listener listener;
  animator.OnEvent("Beat", {listener, &Listener::Mark});
  Frames::Step();
  animator.Play("Pulse");
  Frames::Step(0.05);
  EXPECT_EQ(listener.heard, "!");
  Frames::Step(0.1);  // over the start of the second loop
  EXPECT_EQ(listener.heard, "!!");
}

}  // namespace
