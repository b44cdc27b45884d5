/*
 * Keeps sound as sixteen-bit steps and a running total of the bytes that clips hold. Float samples
 * are stepped first and handed to the other constructor, which checks the format and adds to the
 * total; the destructor subtracts the same amount.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace {

std::atomic<size_t> bytesInMemory = 0;

size_t BytesOf(std::span<const int16_t> samples) { return samples.size() * sizeof(int16_t); }

}  // namespace

AudioClip::AudioClip(std::vector<float> floats, int channels, int sampleRate, std::string name)
    : AudioClip(
          [&floats] {
            std::vector<int16_t> steps(floats.size());
            std::ranges::transform(floats, steps.begin(), ToStep);
            // Frees the floats before the clip is built; `clear` would keep their capacity
            // allocated.
            std::vector<float>().swap(floats);
            return steps;
          }(),
          channels, sampleRate, std::move(name)) {}

AudioClip::AudioClip(std::vector<int16_t> steps, int channels, int sampleRate, std::string name)
    : samples(std::move(steps)), frames(0), channels(channels), sampleRate(sampleRate), name(std::move(name)) {
  if (channels != 1 && channels != 2) throw std::invalid_argument("a sound has one channel or two");
  if (sampleRate <= 0) throw std::invalid_argument("a sound needs a positive sample rate");
  // Five samples in stereo leave one over and throw. The channel check above rules out a zero
  // divisor.
  if (samples.size() % channels != 0) throw std::invalid_argument("a stereo sound needs whole frames");
  frames = static_cast<int>(samples.size()) / channels;
  // Counted after the checks, because a constructor that throws never reaches the destructor's
  // subtraction.
  bytesInMemory += BytesOf(samples);
}

// The total stays as it is: the bytes move along with the vector, and the emptied `other` later
// subtracts nothing.
AudioClip::AudioClip(AudioClip&& other) noexcept
    : samples(std::move(other.samples)),
      frames(other.frames),
      channels(other.channels),
      sampleRate(other.sampleRate),
      name(std::move(other.name)) {}

AudioClip::~AudioClip() { bytesInMemory -= BytesOf(samples); }

size_t AudioClip::BytesInMemory() { return bytesInMemory; }

std::vector<float> AudioClip::Samples() const {
  std::vector<float> levels(samples.size());
  std::ranges::transform(samples, levels.begin(), [](int16_t step) { return static_cast<float>(step) / FULL_SCALE; });
  return levels;
}
