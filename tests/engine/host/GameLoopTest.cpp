#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/host/GameLoop.h"

namespace {

// With no sound card to pull it, the mix follows the frames, so that music faded out stops and lets go of its clip as
// it would with one; while the game is in the background it holds, as a card's would.
TEST(GameLoop, WithoutASoundDeviceTheMixKeepsPaceWithTheFramesAndHoldsInTheBackground) {
  Clock::UseVirtual(1'800'000'000);
  Audio::CloseDevice();
  GameLoop loop("no such scene", Color::Black);
  const auto frames = [&loop](int count) {
    for (int frame = 0; frame < count; ++frame) {
      Clock::Advance(1.0 / 60);
      loop.Frame();
    }
  };
  frames(1);
  AudioSource music;
  music.SetClip(std::make_shared<AudioClip>(std::vector<float>(static_cast<size_t>(Audio::SampleRate()), 0.5f), 1,
                                            Audio::SampleRate()));
  music.SetLoop(true);
  music.Play();
  music.FadeOut(0.5);
  // Within a frame of the mix, which the clock's own rounding may leave short for the moment.
  const double withinAFrame = 1.5 / Audio::SampleRate();
  const double start = Audio::MixTime();
  frames(30);
  EXPECT_NEAR(Audio::MixTime() - start, 0.5, withinAFrame);
  frames(1);
  EXPECT_FALSE(music.IsPlaying()) << "faded out";

  loop.Pause();
  Clock::Advance(7 * 24 * 3600);
  loop.Idle();
  loop.Resume();
  const double back = Audio::MixTime();
  frames(1);
  EXPECT_EQ(Audio::MixTime(), back) << "the week away is no part of the mix";
  frames(6);
  EXPECT_NEAR(Audio::MixTime() - back, 0.1, withinAFrame);
}

}  // namespace
