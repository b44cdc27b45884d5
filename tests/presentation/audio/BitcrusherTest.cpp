/*
 * Checks the crusher on hand-made sine buffers, without a mixer. A helper builds one that is set
 * to 8 bits held for eleven frames, and Process rewrites the interleaved samples in place. The
 * hold carries on from one call to the next, so buffers that must not affect each other get a
 * crusher of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"
#include "presentation/audio/Bitcrusher.h"
#include "tests/support/Frames.h"

namespace {

// Channels are shifted by one radian each, so a mix-up of left and right shows in the values.
std::vector<float> Wave(int frames, int channels) {
  std::vector<float> samples;
  for (int frame = 0; frame < frames; ++frame) {
    for (int channel = 0; channel < channels; ++channel) samples.push_back(0.9f * std::sin(0.05f * frame + channel));
  }
  return samples;
}

Bitcrusher& Crusher() {
  auto& crusher = GameObject::Create("Crusher").AddComponent<Bitcrusher>();
  crusher.state = true;
  crusher.retroEffect(true);  // 8 bits, held 11 frames
  return crusher;
}

TEST(Bitcrusher, OffLeavesTheBufferBitForBit) {
  Bitcrusher& crusher = Crusher();
  crusher.SetState(false);
  std::vector<float> samples = Wave(64, 2);
  const std::vector<float> input = samples;
  crusher.Process(samples, 2);
  EXPECT_EQ(samples, input);
}

TEST(Bitcrusher, CrushesIntoHeldStepsOfAHundredAndTwentyEighthsAcrossBuffers) {
  Bitcrusher& crusher = Crusher();
  std::vector<float> first = Wave(20, 2), second(first.end() - 4, first.end());
  // The cut at frame 18 falls inside the step covering frames 11 to 21, so the second buffer must
  // go on with the value held from the first.
  first.resize(first.size() - 4);  // 18 frames, then the last 2 in a second buffer
  crusher.Process(first, 2);
  crusher.Process(second, 2);
  first.insert(first.end(), second.begin(), second.end());
  for (size_t frame = 0; frame < 20; ++frame) {
    for (size_t channel = 0; channel < 2; ++channel) {
      const float value = first[frame * 2 + channel];
      EXPECT_EQ(value * 128, std::trunc(value * 128)) << frame;
      // Integer division finds the start of the step: frame 15 gives 15 / 11 * 11 = 11.
      EXPECT_EQ(value, first[(frame / 11 * 11) * 2 + channel]) << "held from the step's first frame " << frame;
    }
  }
  // Index 22 is the left sample of frame 11, where the second step takes a new value.
  EXPECT_NE(first[0], first[22]);
}

TEST(Bitcrusher, DryOnlyScalesAndOneChannelMatchesTheLeftOfTwo) {
  Bitcrusher& dry = Crusher();
  dry.dryWet = 0;
  dry.volume = 0.5f;
  std::vector<float> samples = Wave(30, 2);
  const std::vector<float> input = samples;
  dry.Process(samples, 2);
  for (size_t at = 0; at < samples.size(); ++at) EXPECT_FLOAT_EQ(samples[at], input[at] * 0.5f);

  std::vector<float> stereo = Wave(30, 2), mono;
  for (size_t at = 0; at < stereo.size(); at += 2) mono.push_back(stereo[at]);
  Crusher().Process(stereo, 2);
  Crusher().Process(mono, 1);
  for (size_t frame = 0; frame < mono.size(); ++frame) EXPECT_EQ(mono[frame], stereo[frame * 2]);
}

}  // namespace
