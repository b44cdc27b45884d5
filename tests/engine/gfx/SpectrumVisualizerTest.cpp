/*
 * Checks the bars of a spectrum display in three ways: how their levels move over time, what they
 * put in a draw list, and whether their sound is heard. Each test builds its own spectrum through
 * MakeSpectrum, then steps virtual frames, collects sprites or renders the audio mix. No GL
 * context is needed, since the sprites are read from the list rather than drawn.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/audio/AudioClip.h"
#include "engine/core/Chance.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/SpectrumVisualizer.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/audio/Mix.h"
#include "tests/support/Frames.h"

namespace {

SpectrumVisualizer& MakeSpectrum() {
  Frames::UseVirtualClock();
  Chance::Seed(3);
  GameObject& object = GameObject::Create("Spectrum");
  object.SetLayer(4);
  auto& spectrum = object.AddComponent<SpectrumVisualizer>();
  spectrum.SetBarCount(8);
  spectrum.SetBarSize({0.5f, 4});
  spectrum.SetGap(0.1f);
  return spectrum;
}

// The 0.0f start keeps the sum a float; a plain 0 would cut it to an int at each step.
float Sum(const std::vector<float>& levels) { return std::accumulate(levels.begin(), levels.end(), 0.0f); }

TEST(SpectrumVisualizerTest, TheBarsLeapAtEachBeatAndSinkBetween) {
  SpectrumVisualizer& spectrum = MakeSpectrum();
  spectrum.SetBeatsPerSecond(2);
  // A beat shows as a frame whose bars stand higher than in the frame before.
  int beats = 0;
  float lowest = 1, firstHighest = 0, lastHighest = 0;
  float before = Sum(spectrum.Levels());
  for (int frame = 0; frame < 180; ++frame) {
    Frames::Step();
    const std::vector<float>& levels = spectrum.Levels();
    const float now = Sum(levels);
    // A rise of more than 1 over eight bars is over 0.125 a bar on average, so smaller stirrings
    // don't count as beats.
    if (now > before + 1) ++beats;
    before = now;
    lowest = std::min(lowest, now / static_cast<float>(levels.size()));
    firstHighest = std::max(firstHighest, levels.front());
    lastHighest = std::max(lastHighest, levels.back());
  }
  EXPECT_EQ(beats, 6) << "two beats a second for three seconds";
  EXPECT_LT(lowest, 0.15f) << "between beats the bars sink";
  EXPECT_GT(firstHighest, 0.8f);
  EXPECT_GT(firstHighest, lastHighest) << "the low bars leap highest";

  spectrum.SetBeatsPerSecond(0);
  Frames::RunFor(1);
  EXPECT_LT(Sum(spectrum.Levels()) / 8, 0.15f) << "no beat, no leap";
}

TEST(SpectrumVisualizerTest, EachBarIsDrawnOnItsObjectsLayerAsTallAsItsLevel) {
  SpectrumVisualizer& spectrum = MakeSpectrum();
  spectrum.GetTransform().SetPosition({10, 2, 0});
  spectrum.GetTransform().SetLocalScale({2, 2, 1});
  spectrum.SetColors(Color::Black, Color::White);
  // No frame runs between the beat and Collect, so the levels read below are the ones drawn.
  spectrum.Beat();
  DrawList list;
  spectrum.Collect(list, Camera());
  ASSERT_EQ(list.sprites.size(), 8u);
  for (size_t bar = 0; bar < 8; ++bar) {
    const DrawList::SpriteEntry& sprite = list.sprites[bar];
    EXPECT_EQ(sprite.layer, 4);
    // Bars are 0.5 wide with gaps of 0.1, so centres lie 0.6 apart, doubled by the scale: 10.5 for
    // bar 0, 18.9 for bar 7.
    EXPECT_NEAR(sprite.position.x, 10 + 2 * (0.25f + 0.6f * bar), 1e-4) << bar;
    EXPECT_FLOAT_EQ(sprite.size.y, 2 * 4 * spectrum.Levels()[bar]) << bar;
    EXPECT_EQ(sprite.pivot, Vec2(0.5f, 0)) << "bars stand on the object's line";
  }
  EXPECT_EQ(list.sprites.front().tint, Color::Black);
  EXPECT_EQ(list.sprites.back().tint, Color::White);
}

TEST(SpectrumVisualizerTest, ItPlaysItsClipOnlyWhileEnabled) {
  SpectrumVisualizer& spectrum = MakeSpectrum();
  spectrum.SetClip(std::make_shared<AudioClip>(Tone(440, 0.1), 1, Audio::SampleRate()));
  // The tone lasts 0.1 seconds, so sound after 0.2 can only come from looping.
  EXPECT_GT(Mix::Render(0.3).Loudness(0.2, 0.3), 0.1) << "looped";
  spectrum.SetEnabled(false);
  EXPECT_LT(Mix::Render(0.1).Loudness(0.01, 0.1), 1e-4);
  spectrum.SetEnabled(true);
  EXPECT_GT(Mix::Render(0.1).Loudness(0.01, 0.1), 0.1);
}

}  // namespace
