/*
 * Plays small clips on one object and reads the animator's state names, the object's transform and
 * the events or behaviours it calls. States sit on numbered layers, and what moves a layer from
 * one state to another may be a trigger, a direct play, a flag, a whole number or the end of a
 * clip. The virtual clock makes frame lengths exact, so tests can place a frame just before, after
 * or across a moment that matters.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "tests/support/Frames.h"

namespace {

struct Listener : Tracked {
  // Grows by one mark per call, so its length shows how often an event has fired.
  std::string heard;
  void Mark() { heard += "!"; }
};

// Builds a clip that takes the scale, not the opacity, from one value to another in a quarter of a
// second. The empty path means the animator's own object. No length is set, yet the state is
// expected to end, as the outro test shows between 0.1 and 0.4 seconds.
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
    // The last name is the state entered when the clip has run out; states without one stay where
    // they are.
    animator.AddState({"Outro", Fade("Outro", 1, 0), 1, "IdleOutro"});
    animator.AddState({"IdleOutro", Fade("IdleOutro", 0, 0)});
    animator.AddTransition("Intro", "Intro");
    animator.AddTransition("Outro", "Outro");
  }

  // Bound while the fixture is constructed, so it is ready before SetUp adds the states; the game
  // object owns the component.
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
  // The frames end at 0.4, 0.8 and 1.2 seconds, never on the event at 0.5. It must therefore be
  // found by the span a frame covers, and must not fire again once the one-second clip is over.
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
  // One frame covers the marks at 0.05, 0.15 and 0.25 seconds. The next lies at 0.35, the very end
  // of the step, and is not expected yet.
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
  // The clip's own start counts as passed, so the first beat is heard before any loop is complete.
  Frames::Step(0.05);
  EXPECT_EQ(listener.heard, "!");
  Frames::Step(0.1);  // over the start of the second loop
  EXPECT_EQ(listener.heard, "!!");
}

TEST_F(AnimatorTest, ASecondLayerOverridesWhatItAnimatesWhileTheBaseLayerGoesOn) {
  // The base walks along x; the upper layer squashes the scale, and its "Lean" also takes x over.
  auto walk =
      std::make_shared<Clip>(Clip{.name = "Walk", .loop = true, .tracks = {{"", "x", {{0, 0, Ease::Linear}, {1, 1}}}}});
  animator.AddState({"Walk", walk, 1, "", 0});
  GameObject& body = animator.Object();
  // No layer is given: the state's name is enough to find the layer it was added to.
  animator.Play("Walk");
  auto rest = std::make_shared<Clip>(Clip{.name = "Rest", .loop = true, .tracks = {{"", "scale", Curve::Constant(1)}}});
  auto lean = std::make_shared<Clip>(Clip{
      .name = "Lean", .length = 1, .tracks = {{"", "x", Curve::Constant(7)}, {"", "scale", Curve::Constant(0.5f)}}});
  // The final number puts both states on layer 1. Rest is added first and so becomes the state
  // that layer starts in.
  animator.AddState({"Rest", rest, 1, "", 1});
  animator.AddState({"Lean", lean, 1, "Rest", 1});
  Frames::Step();
  EXPECT_EQ(animator.CurrentStateName(1), "Rest") << "a layer starts in its first state";
  Frames::RunFor(0.25);
  // Walk moves one unit a second, so a quarter of a second gives about 0.25; the tolerance takes
  // up the extra frame at the start.
  EXPECT_NEAR(body.GetTransform().LocalPosition().x, 0.25f, 0.05f);
  EXPECT_FLOAT_EQ(body.GetTransform().LocalScale().x, 1);

  animator.Play("Lean");
  Frames::RunFor(0.5);
  EXPECT_EQ(animator.CurrentStateName(0), "Walk");
  EXPECT_EQ(animator.CurrentStateName(1), "Lean");
  EXPECT_FLOAT_EQ(body.GetTransform().LocalPosition().x, 7);
  EXPECT_FLOAT_EQ(body.GetTransform().LocalScale().x, 0.5f);
  // Lean lasts one second and has now had 1.25, so its layer is back in Rest. Walk has meanwhile
  // run for about 1.5 seconds and looped to near 0.5; a value left over from Lean would still be
  // 7.
  Frames::RunFor(0.75);
  EXPECT_EQ(animator.CurrentStateName(1), "Rest");
  EXPECT_FLOAT_EQ(body.GetTransform().LocalScale().x, 1);
  EXPECT_LT(body.GetTransform().LocalPosition().x, 1) << "the walk shows again, having gone on meanwhile";
  // A layer that has no states answers with an empty name.
  EXPECT_EQ(animator.CurrentStateName(2), "");
}

TEST_F(AnimatorTest, AFlagHoldsItsStateUntilItChanges) {
  auto squash = Fade("Squash", 1, 0.5f);
  animator.AddState({"Rest", Fade("Rest", 1, 1), 1, "", 1});
  animator.AddState({"Squash", squash, 1, "", 1});
  // The pair of transitions mirrors the flag: true leads into Squash and false back out. Squash
  // names no following state, so the end of its clip does not move it on and its last scale of 0.5
  // is held.
  animator.AddFlagTransition("Rest", "Hit", true, "Squash");
  animator.AddFlagTransition("Squash", "Hit", false, "Rest");
  Frames::Step();
  EXPECT_FALSE(animator.Flag("Hit"));
  animator.SetFlag("Hit", true);
  EXPECT_EQ(animator.CurrentStateName(1), "Rest") << "flags are read at the next update";
  Frames::Step();
  EXPECT_EQ(animator.CurrentStateName(1), "Squash");
  Frames::RunFor(2);
  EXPECT_EQ(animator.CurrentStateName(1), "Squash") << "long after its clip ended";
  EXPECT_FLOAT_EQ(animator.Object().GetTransform().LocalScale().x, 0.5f);
  animator.SetFlag("Hit", false);
  Frames::Step();
  EXPECT_EQ(animator.CurrentStateName(1), "Rest");
  EXPECT_EQ(animator.CurrentStateName(0), "Idle");
}

/// Writes down every state it hears entered and left.
struct Diary : Animator::StateBehaviour {
  // Points to one string shared by all diaries, so the order of events across different states can
  // be read from it.
  std::string* pages;
  std::string name;
  Diary(std::string* pages, std::string name) : pages(pages), name(std::move(name)) {}
  void OnStateEnter(Animator&, int) override { *pages += "+" + name; }
  void OnStateExit(Animator&, int) override { *pages += "-" + name; }
};

TEST_F(AnimatorTest, AStatesBehavioursHearItEnteredAndLeftWhateverMovesIt) {
  std::string pages;
  for (const char* state : {"Idle", "Intro", "Outro", "IdleOutro"})
    animator.AddStateBehaviour(state, std::make_shared<Diary>(&pages, state));
  Frames::Step();
  EXPECT_EQ(pages, "+Idle") << "the first state as the animator starts";
  animator.SetTrigger("Outro");
  Frames::RunFor(0.5);
  animator.Play("Intro");
  // No frame runs between the plays and the check, so leaving and entering must be reported within
  // the call itself.
  animator.Play("Intro");
  EXPECT_EQ(pages, "+Idle-Idle+Outro-Outro+IdleOutro-IdleOutro+Intro-Intro+Intro")
      << "a trigger, a clip's end and plays; a state played again is left and entered anew";
}

TEST_F(AnimatorTest, AWholeNumberParameterChoosesWhereAStateGoesOn) {
  // Sets up value 1 for Intro and 2 for Outro. Zero is given no target, so a parameter that was
  // never set must leave Idle alone.
  for (int way = 0; way < 2; ++way) {
    animator.AddIntegerTransition("Idle", "way", way + 1, way == 0 ? "Intro" : "Outro");
  }
  Frames::Step();
  EXPECT_EQ(animator.Integer("way"), 0) << "never set";
  Frames::Step();
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  animator.SetInteger("way", 2);
  Frames::Step();
  EXPECT_EQ(animator.CurrentStateName(), "Outro");
}

}  // namespace
