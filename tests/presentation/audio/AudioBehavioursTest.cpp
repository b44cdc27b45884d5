/*
 * Checks how delayed, looped, state-driven and random sounds draw on the AudioManager's pools, by
 * counting sources. Ordinary sounds show as sources missing from the free ones; interruptible ones
 * are counted by borrowing all that are left and giving them back. That second count runs frames
 * itself, so time moves on whenever it is taken. Sounds that must still be playing when they are
 * counted last 5 s, longer than the waits around them.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "presentation/audio/AudioBehaviours.h"
#include "tests/support/Frames.h"

namespace {

// The samples are zero, so this is silence in one channel; only its length matters to the tests.
AudioClipPtr Clip(double seconds) {
  return std::make_shared<AudioClip>(std::vector<float>(static_cast<size_t>(seconds * Audio::SampleRate())), 1,
                                     Audio::SampleRate());
}

/// A manager with its pools built.
class AudioBehavioursTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    GameObject::Create("AudioManager").AddComponent<AudioManager>();
    // The pools have to be there before a test borrows from them, hence the frames here.
    Frames::Run(2);
  }
  static size_t Busy() { return AudioManager::AUDIO_SOURCE_POOL_COUNT - AudioManager::FreeSources(); }
  /// Sources given back reach the pool a frame later.
  static size_t FreeInterruptible() {
    Frames::Run(2);
    // Borrows until null comes back, so the number lent is the number that was free. All of them
    // must be returned, or the next count would start from an emptied pool.
    std::vector<AudioSource*> lent;
    while (AudioSource* source = AudioManager::GetInterruptableAudioSource()) lent.push_back(source);
    for (AudioSource* source : lent) AudioManager::ReturnInterruptableAudioSource(source);
    Frames::Run(2);
    return lent.size();
  }
};

TEST_F(AudioBehavioursTest, TimedClipsPlayInTurnEachDelayCountedFromTheOneBefore) {
  auto& sfx = GameObject::Create("Sfx").AddComponent<AudibleSFX>();
  sfx.EffectsToPlay = {Clip(5), Clip(5)};
  sfx.Delays = {0.5f, 1.0f};
  // The clips are due at 0.5 s and at 0.5 + 1.0 = 1.5 s. The checks fall just before and after
  // each, at 0.45, 0.55, 1.45 and 1.55 s.
  Frames::RunFor(0.45);
  EXPECT_EQ(Busy(), 0u);
  Frames::RunFor(0.1);
  EXPECT_EQ(Busy(), 1u);
  Frames::RunFor(0.9);
  EXPECT_EQ(Busy(), 1u);
  Frames::RunFor(0.1);
  EXPECT_EQ(Busy(), 2u);
}

TEST_F(AudioBehavioursTest, BorrowedSourcesAllGoBackOnStopOrWhenTheObjectGoes) {
  // Taken as a baseline, so the checks below do not depend on the size of the pool.
  const size_t free = FreeInterruptible();
  GameObject& object = GameObject::Create("Sounds");
  auto& sounds = object.AddComponent<AudioDelayPlay>();
  sounds.AudioClipToPlay = Clip(5);
  sounds.IsInterruptableAudioSource = true;
  sounds.DelayToPlayAudioClip = 0.5f;
  Frames::Step();
  for (int borrowed = 0; borrowed < 3; ++borrowed) sounds.PlayerInterruptableAudioLoop(Clip(1));
  // Three loops and the start's own source make 4. The latter is already held although its delay
  // of 0.5 s is not over.
  EXPECT_EQ(FreeInterruptible(), free - 4);
  sounds.StopInterruptableAudio();
  EXPECT_EQ(FreeInterruptible(), free - 1) << "the start's own source is kept";

  // One more is borrowed, so that destroying the object has to give back this source as well as
  // the start's.
  sounds.PlayInterruptableAudio(Clip(1));
  Destroy(object);
  Frames::Step();
  EXPECT_EQ(FreeInterruptible(), free);
}

}  // namespace

namespace {

/// An animator with a "Hit" state that goes back to "Rest" when its flag drops, and the hit's sound on it.
Animator& HitAnimator(std::shared_ptr<AudioOnStateChangeBehavior> sound) {
  auto& animator = GameObject::Create("Mob").AddComponent<Animator>();
  // The leading :: picks the animation clip type, since plain Clip names the sound helper in this
  // namespace.
  const ClipPtr still = std::make_shared<::Clip>(::Clip{.name = "Still", .loop = true});
  // Added first, "Rest" is the state the animator begins in, so the sound waits for the flag.
  animator.AddState({"Rest", still});
  animator.AddState({"Hit", still});
  animator.AddFlagTransition("Rest", "hit", true, "Hit");
  animator.AddFlagTransition("Hit", "hit", false, "Rest");
  animator.AddStateBehaviour("Hit", std::move(sound));
  return animator;
}

TEST_F(AudioBehavioursTest, AStateSoundPlaysEachTimeTheStateIsEntered) {
  Animator& animator = HitAnimator(AudioOnStateChangeBehavior::Make(Clip(5)));
  Frames::Step();
  EXPECT_EQ(Busy(), 0u) << "the first state is not the hit";
  for (int hit = 0; hit < 3; ++hit) {
    animator.SetFlag("hit", true);
    Frames::Step();
    animator.SetFlag("hit", false);
    Frames::Step();
  }
  // The clips of the three entries overlap, as the few frames between them are far shorter than 5
  // s.
  EXPECT_EQ(Busy(), 3u);
}

TEST_F(AudioBehavioursTest, AnInterruptibleStateSoundGoesBackAsTheStateIsLeftHoweverOftenItIsEntered) {
  const size_t free = FreeInterruptible();
  Animator& animator = HitAnimator(AudioOnStateChangeBehavior::Make(Clip(5), true));
  Frames::Step();
  // Ten rounds, so that even one source lost in a round would add up and show in the count.
  for (int hit = 0; hit < 10; ++hit) {
    animator.SetFlag("hit", true);
    Frames::Step();
    // The state is entered twice in a round but left once, so the source from the first entry must
    // not be forgotten when the second begins.
    animator.Play("Hit");  // entered again without leaving by a flag
    animator.SetFlag("hit", false);
    Frames::Step();
  }
  EXPECT_EQ(FreeInterruptible(), free);
  animator.SetFlag("hit", true);
  Frames::Step();
  EXPECT_EQ(FreeInterruptible(), free - 1) << "held while the state lasts";
  // No transition leaves the state here, so the source has to come back through the destruction
  // alone.
  Destroy(animator.Object());
  Frames::Step();
  EXPECT_EQ(FreeInterruptible(), free) << "and given back when the animator goes";
}

TEST_F(AudioBehavioursTest, ARandomClipIsOneOfTheList) {
  auto& helper = GameObject::Create("Slosh").AddComponent<AudioRandomPlayHelper>();
  helper.PlayRandomAudioClip();
  EXPECT_EQ(Busy(), 0u) << "an empty list plays nothing";
  helper.AudioClips = {Clip(5), Clip(5), Clip(5)};
  // Four plays from three clips repeat at least one of them, and each play still takes a source of
  // its own.
  for (int play = 0; play < 4; ++play) helper.PlayRandomAudioClip();
  EXPECT_EQ(Busy(), 4u);
}

}  // namespace
