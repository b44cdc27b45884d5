#include "presentation/audio/AudioManager.h"

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"
#include "tests/support/Frames.h"

namespace {

AudioClipPtr Click(double seconds) {
  return std::make_shared<AudioClip>(std::vector<float>(static_cast<size_t>(seconds * Audio::SampleRate())), 1,
                                     Audio::SampleRate());
}

class AudioManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    GameObject::Create("AudioManager").AddComponent<AudioManager>();
  }
  size_t Busy() const { return AudioManager::AUDIO_SOURCE_POOL_COUNT - AudioManager::FreeSources(); }
};

TEST_F(AudioManagerTest, APlayInTheFirstFrameIsDroppedThenSourcesAreLentAndReturnedAfterTheClip) {
  AudioManager::Play(Click(0.5), 0);
  EXPECT_EQ(AudioManager::FreeSources(), 0u) << "the pool is built in the frame after the manager starts";
  Frames::Run(2);  // the pool is built in the frame after the first
  EXPECT_EQ(Busy(), 0u);
  AudioManager::Play(Click(0.5), 0);
  EXPECT_EQ(Busy(), 1u);
  Frames::RunFor(0.6);
  EXPECT_EQ(Busy(), 0u);
}

TEST_F(AudioManagerTest, ARepeatedPlaySoundsAtMostThreeTimesATenthOfASecondApart) {
  Frames::Run(2);
  AudioManager::PlayRepeated(Click(1), 10);
  EXPECT_EQ(Busy(), 0u) << "never at once";
  std::vector<size_t> busy;
  Frames::Run(3);
  for (int tenth = 0; tenth < 4; ++tenth) {
    Frames::Run(6);
    busy.push_back(Busy());
  }
  EXPECT_EQ(busy, (std::vector<size_t>{1, 2, 3, 3}));
  AudioManager::PlayRepeated(Click(1), 0);
  AudioManager::PlayRepeated(Click(1), -2);
  Frames::RunFor(0.5);
  EXPECT_EQ(Busy(), 3u);
}

TEST_F(AudioManagerTest, WithEverySourceBusyAPlayIsDroppedUntilOneComesBack) {
  Frames::Run(2);
  for (int play = 0; play < 100; ++play) AudioManager::Play(Click(0.5), 0);
  AudioManager::Play(Click(0.5), 0);
  EXPECT_EQ(Busy(), 100u);
  Frames::RunFor(0.6);
  AudioManager::Play(Click(0.5), 0);
  EXPECT_EQ(Busy(), 1u);
}

TEST_F(AudioManagerTest, TheGlobalPitchReachesSoundsThatPlayAlreadyAndLentSources) {
  Frames::Run(2);  // the pool is built in the frame after the first
  AudioSource* lent = AudioManager::GetInterruptableAudioSource();
  ASSERT_NE(lent, nullptr);
  AudioManager::SetGlobalPitchSetting(0.5f);
  EXPECT_EQ(lent->Pitch(), 0.5f);
  EXPECT_EQ(AudioManager::GlobalPitchSetting(), 0.5f);
  lent->SetLoop(true);
  AudioManager::ReturnInterruptableAudioSource(lent);
  Frames::Step();
  EXPECT_FALSE(lent->Loop()) << "reset when it comes back";
}

}  // namespace

namespace {

TEST(AudioLabels, EveryLabelHasAnAudibleSoundOfItsOwn) {
  for (int label = 0; label < ResourceManager::AUDIO_LABEL_COUNT; ++label) {
    const AudioClipPtr clip = AudioManager::LabelClip(static_cast<AudioLabel>(label));
    ASSERT_NE(clip, nullptr) << ResourceManager::AudioPath(static_cast<AudioLabel>(label));
    float loudest = 0;
    for (const float sample : clip->Samples()) loudest = std::max(loudest, std::abs(sample));
    EXPECT_GT(loudest, 0.02f) << ResourceManager::AudioPath(static_cast<AudioLabel>(label));
  }
}

}  // namespace
