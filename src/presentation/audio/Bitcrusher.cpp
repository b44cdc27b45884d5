/*
 * Coarsens the mixed sound by cutting samples to fewer levels and repeating each for several
 * frames. Start registers a callback through which the audio thread runs Process, while the
 * setters write only atomics that Process reads. One crusher is attached at a time, since each
 * Start detaches the one before.
 */
#include "presentation/audio/Bitcrusher.h"

#include <cmath>

#include "engine/audio/Audio.h"

void Bitcrusher::Start() {
  if (bitCrusherInstance) bitCrusherInstance->Detach();
  bitCrusherInstance = *this;
  callback = Audio::AddSampleCallback([this](std::span<float> samples, int channels) { Process(samples, channels); });
}

void Bitcrusher::OnDestroy() { Detach(); }

void Bitcrusher::Detach() {
  // A callback of -1 means not attached, so it does no harm that a newer crusher's Start and this
  // one's OnDestroy both call Detach.
  if (callback < 0) return;
  Audio::RemoveSampleCallback(callback);
  callback = -1;
}

void Bitcrusher::RetroEffect(bool shouldEnable) {
  if (bitCrusherInstance) bitCrusherInstance->retroEffect(shouldEnable);
}

void Bitcrusher::retroEffect(bool shouldEnable) {
  bitdepth = shouldEnable ? bitDepthRetro : bitDepthDefault;
  sampleRateReduction = shouldEnable ? sampleRateReductionRetro : sampleRateReductionDefault;
}

void Bitcrusher::Process(std::span<float> samples, int channels) {
  if (!state.load(std::memory_order_relaxed)) return;
  // A depth of 8 gives 2^7 = 128 steps for each sign: 0.3 becomes 38.4, is cut to 38 and comes out
  // as 0.296875.
  const float steps = std::exp2(static_cast<float>(bitdepth.load(std::memory_order_relaxed) - 1));
  const int hold = sampleRateReduction.load(std::memory_order_relaxed);
  const float gain = volume.load(std::memory_order_relaxed);
  const float wet = dryWet.load(std::memory_order_relaxed);
  // Cut toward zero, as the crushed sound's character depends on it.
  auto quantise = [steps](float x) { return std::trunc(x * steps) / steps; };
  auto mix = [gain, wet](float dry, float held) { return gain * (dry * (1 - wet) + wet * held); };
  const size_t stride = channels == 2 ? 2 : 1;
  // The bound leaves out an incomplete last stereo frame, so at + 1 stays inside the buffer.
  for (size_t at = 0; at + stride <= samples.size(); at += stride) {
    if (holdCount <= 0) {
      holdCount = hold;
      leftholdValue = quantise(samples[at]);
      if (stride == 2) rightholdValue = quantise(samples[at + 1]);
    }
    samples[at] = mix(samples[at], leftholdValue);
    if (stride == 2) samples[at + 1] = mix(samples[at + 1], rightholdValue);
    --holdCount;
  }
}
