#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/Mix.h"

namespace {

/// Quieter than this is silence; a played tone here is a hundred times louder.
constexpr double SILENT = 1e-4;

std::shared_ptr<const AudioClip> ToneClip(double hertz, double seconds) {
  return std::make_shared<AudioClip>(Tone(hertz, seconds), 1, Audio::SampleRate());
}

/// The mixer lasts as long as the process, so each test finds it as the game starts it: at full volume, with no
/// device and nothing left sounding. A source stopped mid-sound fades out over the next few frames of the mix.
class AudioTest : public testing::Test {
 protected:
  void SetUp() override {
    Audio::CloseDevice();
    Audio::SetSuspended(false);
    Audio::SetMasterVolume(1);
    Mix::Render(0.05);
    start = Audio::MixTime();
  }
  /// The mix clock when the test began.
  double start = 0;
};

TEST_F(AudioTest, ADelayedClipSoundsInItsWindowOnlyAndThenTheSourceIsFree) {
  AudioSource source;
  source.SetClip(ToneClip(440, 0.1));
  source.Play(0.05);
  EXPECT_TRUE(source.IsPlaying());
  const Mix mix = Mix::Render(0.3);
  EXPECT_LT(mix.Loudness(0, 0.05), SILENT);
  EXPECT_GT(mix.Loudness(0.06, 0.14), 0.1);
  EXPECT_LT(mix.Loudness(0.16, 0.3), SILENT);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_NEAR(Audio::MixTime() - start, 0.3, 1e-9);
}

TEST_F(AudioTest, AClipIsFreedOnceNoSourceHoldsItEvenWhilePlaying) {
  const size_t before = AudioClip::BytesInMemory();
  const auto bytes = [](double seconds) { return static_cast<size_t>(seconds * Audio::SampleRate()) * 2; };
  AudioSource source;
  {
    const auto clip = ToneClip(440, 1);
    EXPECT_EQ(AudioClip::BytesInMemory() - before, bytes(1)) << "sixteen bits a sample, the only copy";
    source.SetClip(clip);
    EXPECT_EQ(clip->Samples().size(), static_cast<size_t>(Audio::SampleRate()));
  }
  source.Play();
  Mix::Render(0.1);
  EXPECT_EQ(AudioClip::BytesInMemory() - before, bytes(1)) << "playing adds no copy";
  source.SetClip(ToneClip(220, 0.5));  // the first is freed as the second takes its place, while it plays
  EXPECT_EQ(AudioClip::BytesInMemory() - before, bytes(0.5));
  source.Play();
  EXPECT_GT(Mix::Render(0.1).Loudness(0.01, 0.1), 0.1) << "the new clip plays";
  source.SetClip(nullptr);
  EXPECT_EQ(AudioClip::BytesInMemory(), before);
  EXPECT_LT(Mix::Render(0.1).Loudness(0.01, 0.1), SILENT);
  {
    AudioSource other;
    other.SetClip(ToneClip(440, 0.5));
    other.Play();
    Mix::Render(0.1);
  }
  EXPECT_EQ(AudioClip::BytesInMemory(), before) << "a source freed while playing";
  EXPECT_LT(Mix::Render(0.1).Loudness(0.01, 0.1), SILENT);
}

TEST_F(AudioTest, VolumesScaleTheMix) {
  AudioSource source;
  source.SetClip(ToneClip(440, 1));
  source.Play();
  const double full = Mix::Render(0.1).Loudness(0.01, 0.1);
  source.SetVolume(0.5);
  EXPECT_NEAR(Mix::Render(0.1).Loudness(0.01, 0.1) / full, 0.5, 0.01);
  Audio::SetMasterVolume(0.25);
  EXPECT_NEAR(Mix::Render(0.1).Loudness(0.01, 0.1) / full, 0.125, 0.01);
  Audio::SetMasterVolume(0);
  EXPECT_LT(Mix::Render(0.1).Loudness(0.01, 0.1), SILENT);
}

/// Root mean square of one side: 0 left, 1 right.
double SideLoudness(const Mix& mix, int side) {
  const auto window = mix.Window(0.01, 0.1);
  double sum = 0;
  for (size_t i = side; i < window.size(); i += 2) sum += double{window[i]} * window[i];
  return std::sqrt(2 * sum / window.size());
}

TEST_F(AudioTest, APlacedSoundIsPannedByItsDirectionAndAStereoClipKeepsItsSides) {
  AudioSource source;
  source.SetClip(ToneClip(440, 1));
  source.SetLoop(true);
  source.Play();
  const Mix middle = Mix::Render(0.1);
  EXPECT_NEAR(SideLoudness(middle, 0), SideLoudness(middle, 1), 1e-4) << "unplaced";
  struct Case {
    Vec3 at;
    double rightOverLeft;
  };
  for (const Case& place :
       {Case{{0, 0, 5}, 1}, Case{{0, 0, -5}, 1}, Case{{0, 0, 0}, 1}, Case{{-3, 0, 0}, 0}, Case{{3, 3, 0}, 2.414}}) {
    source.SetPosition(place.at);
    const Mix mix = Mix::Render(0.1);
    const double left = SideLoudness(mix, 0), right = SideLoudness(mix, 1);
    EXPECT_NEAR(left * left + right * right, 2 * std::pow(SideLoudness(middle, 0), 2), 1e-3) << "as loud in all";
    if (place.rightOverLeft == 0) {
      EXPECT_LT(right, SILENT) << "hard left";
    } else {
      EXPECT_NEAR(right / left, place.rightOverLeft, 0.01) << place.at.x << "," << place.at.y << "," << place.at.z;
    }
  }
  std::vector<float> sides = Tone(440, 1);
  for (size_t i = 1; i < sides.size(); i += 2) sides[i] = 0;  // every other sample: left sounds, right is silent
  source.SetClip(std::make_shared<AudioClip>(sides, 2, Audio::SampleRate()));
  source.SetPosition(std::nullopt);
  source.Play();
  const Mix stereo = Mix::Render(0.1);
  EXPECT_GT(SideLoudness(stereo, 0), 0.1);
  EXPECT_LT(SideLoudness(stereo, 1), SILENT);
}

TEST_F(AudioTest, ManyLoudSoundsTogetherStayWithinFullScale) {
  std::array<AudioSource, 4> sources;
  for (AudioSource& source : sources) {
    source.SetClip(ToneClip(110, 1));
    source.SetVolume(4);
    source.Play();
  }
  const Mix mix = Mix::Render(0.1);
  EXPECT_EQ(std::ranges::max(mix.samples), 1.0f);
  EXPECT_EQ(std::ranges::min(mix.samples), -1.0f);
}

TEST_F(AudioTest, PitchRaisesTheToneAndShortensTheClip) {
  AudioSource source;
  source.SetClip(ToneClip(300, 0.4));
  source.SetPitch(2);
  source.Play();
  const Mix mix = Mix::Render(0.4);
  EXPECT_NEAR(mix.Crossings(0.02, 0.18), 600, 15);
  EXPECT_LT(mix.Loudness(0.21, 0.4), SILENT);
}

TEST_F(AudioTest, PitchZeroHoldsTheClipUntilTimeRunsAgain) {
  AudioSource source;
  source.SetClip(ToneClip(300, 0.1));
  source.SetPitch(0);
  source.Play();
  Mix::Render(1);
  EXPECT_TRUE(source.IsPlaying());
  source.SetPitch(1);
  Mix::Render(0.2);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, ALoopingSourceRepeatsUntilStopped) {
  AudioSource source;
  source.SetClip(ToneClip(440, 0.1));
  source.SetLoop(true);
  source.Play();
  const Mix looped = Mix::Render(0.35);
  for (double at = 0; at < 0.3; at += 0.1) EXPECT_GT(looped.Loudness(at + 0.01, at + 0.09), 0.1) << at;
  source.Stop();
  EXPECT_LT(Mix::Render(0.1).Loudness(0.01, 0.1), SILENT);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, PauseHoldsTheClipAndResumeGoesOnFromThere) {
  AudioSource source;
  source.SetClip(ToneClip(440, 0.2));
  source.Play();
  Mix::Render(0.1);
  source.Pause();
  EXPECT_TRUE(source.IsPaused());
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_LT(Mix::Render(0.5).Loudness(0.01, 0.5), SILENT);
  source.Resume();
  const Mix rest = Mix::Render(0.2);
  EXPECT_GT(rest.Loudness(0.01, 0.09), 0.1);
  EXPECT_LT(rest.Loudness(0.11, 0.2), SILENT);
}

/// The largest change from one sample to the next on either side, across the end of `before` into `after` too.
float LargestStep(const std::vector<float>& before, const std::vector<float>& after) {
  std::vector<float> all(before.end() - 2, before.end());
  all.insert(all.end(), after.begin(), after.end());
  float largest = 0;
  for (size_t i = 2; i < all.size(); ++i) largest = std::max(largest, std::abs(all[i] - all[i - 2]));
  return largest;
}

// A steady level makes any cut plain: stopped at once it would fall its whole height in one sample, a click.
TEST_F(AudioTest, ASoundCutShortFallsToSilenceWithoutAJumpAndOneThatEndsItselfEndsOnTime) {
  const auto steady = [](double seconds) {
    return std::make_shared<AudioClip>(std::vector<float>(std::lround(seconds * Audio::SampleRate()), 0.5f), 1,
                                       Audio::SampleRate());
  };
  struct Case {
    const char* how;
    std::function<void(std::optional<AudioSource>&)> cut;
  };
  const Case cases[] = {
      {"stopped", [](std::optional<AudioSource>& source) { source->Stop(); }},
      {"paused", [](std::optional<AudioSource>& source) { source->Pause(); }},
      {"its clip taken away", [](std::optional<AudioSource>& source) { source->SetClip(nullptr); }},
      {"destroyed", [](std::optional<AudioSource>& source) { source.reset(); }},
  };
  for (const Case& c : cases) {
    std::optional<AudioSource> source(std::in_place);
    source->SetClip(steady(1));
    source->SetLoop(true);
    source->Play();
    const Mix playing = Mix::Render(0.05);
    const float level = playing.samples.back();
    EXPECT_GT(level, 0.3f) << c.how << ": it plays at its own level up to the cut";
    c.cut(source);
    const Mix after = Mix::Render(0.05);
    EXPECT_LT(LargestStep(playing.samples, after.samples), level * 0.02f) << c.how;
    EXPECT_LT(after.Loudness(0.006, 0.05), SILENT) << c.how << ": silent within a few milliseconds";
    if (source && source->IsPaused()) {
      source->Resume();
      const Mix resumed = Mix::Render(0.05);
      EXPECT_LT(LargestStep(after.samples, resumed.samples), level * 0.02f) << "resumed";
      EXPECT_NEAR(resumed.samples.back(), level, 1e-4f) << "back at its own level";
    }
  }
  // A sound that reaches its end stops there, as it always did: nothing of it sounds after its last frame.
  AudioSource whole;
  whole.SetClip(steady(0.01));
  whole.Play();
  const Mix ended = Mix::Render(0.05);
  const size_t last = 2 * static_cast<size_t>(std::lround(0.01 * Audio::SampleRate()));
  EXPECT_GT(ended.samples[last - 2], 0.3f) << "its last frame plays whole";
  EXPECT_EQ(ended.samples[last], 0.0f) << "and the next is silent";
}

TEST_F(AudioTest, AFadeMovesTheVolumeOverItsTimeAndFadeOutStops) {
  AudioSource source;
  source.SetClip(ToneClip(440, 5));
  source.SetVolume(0);
  source.Play(0.5);
  source.FadeTo(1, 1);  // begins only when the source starts
  const Mix in = Mix::Render(1.6);
  EXPECT_LT(in.Loudness(0, 0.5), SILENT);
  EXPECT_NEAR(in.Loudness(0.95, 1.05) / in.Loudness(1.5, 1.6), 0.5, 0.05);
  EXPECT_FLOAT_EQ(source.Volume(), 1);
  source.FadeOut(0.5);
  Mix::Render(0.51);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, ALowPassTakesTheHighsOutOfASound) {
  std::vector<float> hiss(Audio::SampleRate() / 2);
  for (size_t i = 0; i < hiss.size(); ++i) hiss[i] = i % 2 ? 0.3f : -0.3f;  // all energy at the highest frequency
  AudioSource source;
  source.SetClip(std::make_shared<AudioClip>(hiss, 1, Audio::SampleRate()));
  source.SetLoop(true);
  source.Play();
  const double open = Mix::Render(0.1).Loudness(0.01, 0.1);
  source.SetFilter(LowPass{.gain = 1, .highGain = 0.05f});
  const double muffled = Mix::Render(0.1).Loudness(0.01, 0.1);
  source.SetFilter(std::nullopt);
  EXPECT_LT(muffled, open * 0.2);
  EXPECT_NEAR(Mix::Render(0.1).Loudness(0.01, 0.1), open, open * 0.01);
}

/// How much of the left channel's loudness lies in its fast changes: low for a pure low tone, higher with overtones.
double Roughness(const Mix& mix) {
  const auto window = mix.Window(0.05, 0.2);
  double change = 0, level = 0;
  for (size_t i = 2; i < window.size(); i += 2) {
    change += std::pow(window[i] - window[i - 2], 2);
    level += std::pow(window[i], 2);
  }
  return std::sqrt(change / level);
}

TEST_F(AudioTest, ADistortionSharedByAGroupAddsItsRoughSoundToEachSender) {
  auto distortion = std::make_shared<Distortion>(DistortionSettings{.edge = 1, .gain = 1});
  AudioSource first, second;
  for (AudioSource* source : {&first, &second}) {
    source->SetClip(ToneClip(220, 1));
    source->SetLoop(true);
  }
  first.Play();
  const Mix clean = Mix::Render(0.2);
  first.SetDistortionSend(distortion);
  const Mix rough = Mix::Render(0.2);
  EXPECT_GT(Roughness(rough), Roughness(clean) * 2);
  first.Stop();
  second.SetDistortionSend(distortion);
  distortion.reset();  // the senders keep it
  second.Play();
  EXPECT_GT(Roughness(Mix::Render(0.2)), Roughness(clean) * 2);
}

TEST_F(AudioTest, SampleCallbacksRunInOrderOnTheMixAndNeverAfterRemoval) {
  AudioSource source;
  source.SetClip(ToneClip(440, 1));
  source.Play();
  std::atomic<int> channels = 0, calls = 0;
  const int silencer = Audio::AddSampleCallback([&](std::span<float> samples, int count) {
    channels = count;
    std::ranges::fill(samples, 0.0f);
  });
  const int counter = Audio::AddSampleCallback([&](std::span<float> samples, int) {
    calls += std::ranges::all_of(samples, [](float sample) { return sample == 0; });
  });
  EXPECT_LT(Mix::Render(0.1).Loudness(0, 0.1), SILENT);
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(calls, 1);
  Audio::RemoveSampleCallback(silencer);
  Audio::RemoveSampleCallback(counter);
  EXPECT_GT(Mix::Render(0.1).Loudness(0, 0.1), 0.1);
  EXPECT_EQ(calls, 1);
}

TEST_F(AudioTest, WithoutASoundDeviceTheGameWarnsOnceAndTheMixStillRenders) {
  setenv("SDL_AUDIODRIVER", "none_such", 1);
  std::vector<std::string> warnings;
  Log::SetListener([&](Log::Level level, std::string_view message) {
    if (level != Log::Level::Info) warnings.emplace_back(message);
  });
  Audio::OpenDevice();
  Log::SetListener(nullptr);
  EXPECT_FALSE(Audio::HasDevice());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("silent"), std::string::npos);
  AudioSource source;
  source.SetClip(ToneClip(440, 0.1));
  source.Play();
  EXPECT_GT(Mix::Render(0.1).Loudness(0, 0.1), 0.1);
}

// Without a card the library's sound part still starts, and stays up until the device is closed: shutting it down
// waits out the pause of its thread that watches for cards, which the window would wait for as it opens.
TEST_F(AudioTest, ACardThatCannotBeOpenedLeavesTheGameSilentAndClosingLetsAnotherOpen) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "no_such_card", 1);
  std::vector<std::string> warnings;
  Log::SetListener([&](Log::Level level, std::string_view message) {
    if (level != Log::Level::Info) warnings.emplace_back(message);
  });
  Audio::OpenDevice();
  Audio::OpenDevice();
  Log::SetListener(nullptr);
  unsetenv("AUDIODEV");
  ASSERT_FALSE(warnings.empty());
  if (warnings[0].find("could be opened") == std::string::npos) GTEST_SKIP() << "no sound library: " << warnings[0];
  EXPECT_FALSE(Audio::HasDevice());
  EXPECT_EQ(warnings.size(), 2u) << "each try is told of";
  EXPECT_NO_THROW(Mix::Render(0.05));
  Audio::CloseDevice();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Audio::OpenDevice();
  EXPECT_TRUE(Audio::HasDevice()) << "the card's library was started again";
  Audio::CloseDevice();
}

TEST_F(AudioTest, ADeviceTakesOverPullingTheMix) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Audio::OpenDevice();
  ASSERT_TRUE(Audio::HasDevice());
  EXPECT_THROW(Audio::Render(10), std::logic_error);
  EXPECT_THROW(Audio::Advance(0.01), std::logic_error);
  for (int wait = 0; wait < 200 && Audio::MixTime() == start; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GT(Audio::MixTime(), start);
  Audio::CloseDevice();
  EXPECT_FALSE(Audio::HasDevice());
  EXPECT_NO_THROW(Audio::Render(10));
}

// A game with no card to hear it moves the mix on without making samples; what follows must sound exactly as if every
// frame had been rendered: fades, a delayed start, a sound that reaches its end, one cut short, one paused and resumed
// between two moves, and one whose source is gone, all in the time moved over.
TEST_F(AudioTest, MovingTheMixOnLeavesEverySoundWhereRenderingWouldHave) {
  const auto play = [](const std::function<void(double)>& moveOn) {
    AudioSource looped, delayed, ending, cut, resumed;
    auto gone = std::make_unique<AudioSource>();
    gone->SetClip(ToneClip(880, 1));
    gone->Play();
    resumed.SetClip(ToneClip(770, 0.15));
    resumed.Play();
    looped.SetClip(ToneClip(330, 0.2));
    looped.SetLoop(true);
    looped.Play();
    looped.FadeTo(0.3f, 0.1);
    delayed.SetClip(ToneClip(550, 1));
    delayed.Play(0.1);
    delayed.FadeOut(0.4);
    ending.SetClip(ToneClip(440, 0.15));
    ending.Play();
    cut.SetClip(ToneClip(660, 1));
    cut.Play();
    moveOn(0.05);
    cut.Stop();
    gone.reset();
    resumed.Pause();
    moveOn(0.07);
    resumed.Resume();
    moveOn(0.13);
    EXPECT_FALSE(ending.IsPlaying());
    EXPECT_FALSE(resumed.IsPlaying()) << "played to its end after the pause";
    EXPECT_TRUE(delayed.IsPlaying());
    const Mix after = Mix::Render(0.4);
    EXPECT_FALSE(delayed.IsPlaying()) << "faded out and stopped";
    return after;
  };
  const Mix rendered = play([](double seconds) { Mix::Render(seconds); });
  Mix::Render(0.05);  // the sources' own fall to silence
  const double before = Audio::MixTime();
  const Mix moved = play([](double seconds) { Audio::Advance(seconds); });
  EXPECT_NEAR(Audio::MixTime() - before, 0.65, 1e-9);
  EXPECT_GT(moved.Loudness(0, 0.2), 0.05);
  EXPECT_EQ(moved.samples, rendered.samples);
}

// With nothing scheduled and nothing falling silent, the mix is moved on a frame at a time as a game's frames move it:
// a looped sound and one that reaches its end meanwhile go on afterwards from where rendering would have left them.
TEST_F(AudioTest, MovingTheMixOnWithNothingScheduledKeepsEachSoundWhereRenderingWouldHave) {
  const auto play = [](const std::function<void(double)>& moveOn) {
    AudioSource looped, ending;
    looped.SetClip(ToneClip(330, 0.07));
    looped.SetLoop(true);
    looped.Play();
    ending.SetClip(ToneClip(440, 0.12));
    ending.Play();
    for (int frame = 0; frame < 6; ++frame) moveOn(1.0 / 60);
    EXPECT_TRUE(ending.IsPlaying());
    for (int frame = 0; frame < 3; ++frame) moveOn(1.0 / 60);
    EXPECT_FALSE(ending.IsPlaying());
    return Mix::Render(0.1);
  };
  const Mix rendered = play([](double seconds) { Mix::Render(seconds); });
  Mix::Render(0.05);
  const double before = Audio::MixTime();
  const Mix moved = play([](double seconds) { Audio::Advance(seconds); });
  EXPECT_NEAR(Audio::MixTime() - before, 0.25, 1e-9);
  EXPECT_GT(moved.Loudness(0, 0.1), 0.05);
  EXPECT_EQ(moved.samples, rendered.samples);
}

// The card hears nothing while the game is in the background, and the mix goes on from where it stopped.
TEST_F(AudioTest, ASuspendedDeviceHoldsTheMixUntilItIsResumed) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto waitForMix = [](double after) {
    for (int wait = 0; wait < 200 && Audio::MixTime() <= after; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Audio::MixTime();
  };
  Audio::SetSuspended(true);
  Audio::OpenDevice();
  ASSERT_TRUE(Audio::HasDevice());
  const double opened = Audio::MixTime();
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_EQ(Audio::MixTime(), opened) << "a device opened in the background waits";

  Audio::SetSuspended(false);
  const double playing = waitForMix(opened);
  EXPECT_GT(playing, opened);
  Audio::SetSuspended(true);
  const double held = Audio::MixTime();
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_EQ(Audio::MixTime(), held);
  Audio::SetSuspended(false);
  EXPECT_GT(waitForMix(held), held);
  Audio::CloseDevice();
}

}  // namespace
