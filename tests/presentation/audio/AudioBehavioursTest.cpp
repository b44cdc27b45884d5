#include "presentation/audio/AudioBehaviours.h"

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "tests/support/Frames.h"

namespace {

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
    Frames::Run(2);
  }
  static size_t Busy() { return AudioManager::AUDIO_SOURCE_POOL_COUNT - AudioManager::FreeSources(); }
  /// Sources given back reach the pool a frame later.
  static size_t FreeInterruptible() {
    Frames::Run(2);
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
  const size_t free = FreeInterruptible();
  GameObject& object = GameObject::Create("Sounds");
  auto& sounds = object.AddComponent<AudioDelayPlay>();
  sounds.AudioClipToPlay = Clip(5);
  sounds.IsInterruptableAudioSource = true;
  sounds.DelayToPlayAudioClip = 0.5f;
  Frames::Step();
  for (int borrowed = 0; borrowed < 3; ++borrowed) sounds.PlayerInterruptableAudioLoop(Clip(1));
  EXPECT_EQ(FreeInterruptible(), free - 4);
  sounds.StopInterruptableAudio();
  EXPECT_EQ(FreeInterruptible(), free - 1) << "the start's own source is kept";

  sounds.PlayInterruptableAudio(Clip(1));
  Destroy(object);
  Frames::Step();
  EXPECT_EQ(FreeInterruptible(), free);
}

}  // namespace
