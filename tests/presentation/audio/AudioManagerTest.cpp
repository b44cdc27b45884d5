/*
 * Tests the pooled audio manager, its bit-crushed mix and the clips behind the audio labels. The
 * fixture runs on a virtual clock and makes a manager whose pool takes two frames to appear, so
 * tests run two frames before they need a source. A play borrows a source, which comes back once
 * the clip has run out, while an interruptable source stays with its borrower until it is
 * returned. The results are read from the count of busy sources, from weak pointers to clips, or
 * from samples rendered out of the mix.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "content/ContentLoader.h"
#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "presentation/audio/AudioManager.h"
#include "save/SaveData.h"
#include "tests/support/Frames.h"

namespace {

// The samples are all zero, since only the length matters here: Click(0.5) occupies a source for
// half a second with mono silence.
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
  // Before the pool exists no source is free, so this would report the whole pool as busy; the
  // first test therefore reads FreeSources until the pool is there.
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

TEST_F(AudioManagerTest, ASoundIsFreedOnceItsSourceIsBackInThePool) {
  Frames::Run(2);
  std::weak_ptr<const AudioClip> played;
  std::weak_ptr<const AudioClip> looped;
  {
    // The test's own pointer must go at the end of this block, or the weak pointer could never
    // expire.
    const AudioClipPtr clip = Click(0.5);
    played = clip;
    AudioManager::Play(clip, 0);
  }
  AudioSource* lent = AudioManager::GetInterruptableAudioSource();
  ASSERT_NE(lent, nullptr);
  {
    const AudioClipPtr clip = Click(0.2);
    looped = clip;
    lent->SetClip(clip);
    lent->SetLoop(true);
    lent->Play();
  }
  // Long enough for the half-second clip to end, and three times the length of the looped one,
  // which must outlive its own duration.
  Frames::RunFor(0.6);
  EXPECT_TRUE(played.expired());
  EXPECT_FALSE(looped.expired()) << "a lent source plays on until it is given back";
  AudioManager::ReturnInterruptableAudioSource(lent);
  Frames::Run(2);
  EXPECT_TRUE(looped.expired());
}

TEST_F(AudioManagerTest, ARepeatedPlaySoundsAtMostThreeTimesATenthOfASecondApart) {
  Frames::Run(2);
  // The one-second clip outlasts the sampling, so a sound that has started stays busy and Busy
  // counts the starts.
  AudioManager::PlayRepeated(Click(1), 10);
  EXPECT_EQ(Busy(), 0u) << "never at once";
  std::vector<size_t> busy;
  // Three extra frames put the checks between the starts: with starts near frames 6, 12 and 18,
  // the checks at frames 9, 15, 21 and 27 read 1, 2, 3 and 3.
  Frames::Run(3);
  for (int tenth = 0; tenth < 4; ++tenth) {
    Frames::Run(6);
    busy.push_back(Busy());
  }
  EXPECT_EQ(busy, (std::vector<size_t>{1, 2, 3, 3}));
  // Counts of zero and below must start nothing. The three earlier sounds still run after this
  // half second, so another one would show as 4.
  AudioManager::PlayRepeated(Click(1), 0);
  AudioManager::PlayRepeated(Click(1), -2);
  Frames::RunFor(0.5);
  EXPECT_EQ(Busy(), 3u);
}

TEST_F(AudioManagerTest, WithEverySourceBusyAPlayIsDroppedUntilOneComesBack) {
  Frames::Run(2);
  for (int play = 0; play < 100; ++play) AudioManager::Play(Click(0.5), 0);
  // Play 101 finds no free source. It is not queued either: once the clips have ended, one new
  // play gives a count of 1, not 2.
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
  // Checked without running a frame, so the setting must reach the lent source at once.
  EXPECT_EQ(lent->Pitch(), 0.5f);
  EXPECT_EQ(AudioManager::GlobalPitchSetting(), 0.5f);
  lent->SetLoop(true);
  AudioManager::ReturnInterruptableAudioSource(lent);
  Frames::Step();
  EXPECT_FALSE(lent->Loop()) << "reset when it comes back";
}

TEST_F(AudioManagerTest, WithTheRetroPickaxeInHandTheMixIsCrushedIntoHeldEightBitSteps) {
  ContentLoader::RegisterContent();
  SaveData::Instance().activePickaxeID = PickaxeData::RetroPickaxe()->id;
  Frames::Run(2);
  std::vector<float> tone(static_cast<size_t>(Audio::SampleRate()));
  // Fast enough that even at its crests each sample differs from the last by more than the mixer's sixteen-bit step.
  for (size_t at = 0; at < tone.size(); ++at) tone[at] = 0.5f * std::sin(0.05f * static_cast<float>(at));
  const auto clip = std::make_shared<AudioClip>(std::move(tone), 1, Audio::SampleRate());
  // How many frames of the mix change from the one before, and whether every sample lies on the 8-bit grid.
  const auto listen = [&] {
    AudioManager::Play(clip, 0);
    Frames::Step();
    const std::vector<float> mix = Audio::Render(2200);
    int changes = 0;
    bool onGrid = true;
    // The mix is interleaved stereo, so a step of two compares each left sample with the one
    // before it; frame 0 has no predecessor and is skipped.
    for (size_t at = 2; at < mix.size(); at += 2) {
      changes += mix[at] != mix[at - 2];
      onGrid = onGrid && mix[at] * 128 == std::trunc(mix[at] * 128);
    }
    return std::pair{changes, onGrid};
  };
  const auto [retroChanges, retroOnGrid] = listen();
  EXPECT_TRUE(retroOnGrid);
  // 2200 frames in steps of 11 make 200 steps, and one more is allowed for a step already under
  // way.
  EXPECT_LE(retroChanges, 2200 / 11 + 1) << "each sample is held for eleven frames";
  EXPECT_GT(retroChanges, 20) << "the tone is still heard";

  SaveData::Instance().activePickaxeID = PickaxeController::WoodPickaxe()->id;
  // The id was written straight into the save, so the event has to be sent by hand to announce the
  // change.
  PickaxeController::Instance()->SignalPickaxeSwitchEvent();
  const auto [plainChanges, plainOnGrid] = listen();
  EXPECT_FALSE(plainOnGrid);
  EXPECT_GT(plainChanges, 2000) << "another pickaxe leaves the sound smooth";
}

}  // namespace

namespace {

TEST(AudioLabels, EveryLabelHasAnAudibleSoundOfItsOwn) {
  for (int label = 0; label < ResourceManager::AUDIO_LABEL_COUNT; ++label) {
    const AudioClipPtr clip = AudioManager::LabelClip(static_cast<AudioLabel>(label));
    // An assert, because the loop below reads through the pointer.
    ASSERT_NE(clip, nullptr) << ResourceManager::AudioPath(static_cast<AudioLabel>(label));
    float loudest = 0;
    for (const float sample : clip->Samples()) loudest = std::max(loudest, std::abs(sample));
    EXPECT_GT(loudest, 0.02f) << ResourceManager::AudioPath(static_cast<AudioLabel>(label));
  }
}

}  // namespace
