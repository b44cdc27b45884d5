#include "engine/audio/AudioClip.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "engine/audio/internal/Mixer.h"

namespace {

std::atomic<size_t> bytesInMemory = 0;

size_t BytesOf(std::span<const int16_t> samples) { return samples.size() * sizeof(int16_t); }

/// Sixteen bits a sample, as finely as the sound card is fed: the steps lie some 96 dB below the loudest sound.
constexpr float FULL_SCALE = 32767;

}  // namespace

AudioClip::AudioClip(std::vector<float> floats, int channels, int sampleRate, std::string name)
    : frames(0), channels(channels), sampleRate(sampleRate), name(std::move(name)) {
  if (channels != 1 && channels != 2) throw std::invalid_argument("a sound has one channel or two");
  if (sampleRate <= 0) throw std::invalid_argument("a sound needs a positive sample rate");
  if (floats.size() % channels != 0) throw std::invalid_argument("a stereo sound needs whole frames");
  frames = static_cast<int>(floats.size()) / channels;
  // Stepped at once, so that a long sound waiting for its first play holds half as much, and the mixer takes its
  // copy straight from these.
  samples.resize(floats.size());
  std::ranges::transform(floats, samples.begin(), [](float sample) {
    return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * FULL_SCALE));
  });
  std::vector<float>().swap(floats);
  bytesInMemory += BytesOf(samples);
}

AudioClip::AudioClip(AudioClip&& other) noexcept
    : samples(std::move(other.samples)),
      frames(other.frames),
      channels(other.channels),
      sampleRate(other.sampleRate),
      name(std::move(other.name)),
      buffer(std::exchange(other.buffer, 0)) {}

AudioClip::~AudioClip() {
  bytesInMemory -= BytesOf(samples);
  if (!buffer) return;
  alGetError();
  alDeleteBuffers(1, &buffer);
  // Refused while a source still holds the buffer; then its copy is lost to us but still in memory.
  if (alGetError() == AL_NO_ERROR) bytesInMemory -= BufferBytes();
}

size_t AudioClip::BufferBytes() const { return static_cast<size_t>(frames) * channels * sizeof(int16_t); }

size_t AudioClip::BytesInMemory() { return bytesInMemory; }

std::vector<float> AudioClip::Samples() const {
  std::vector<float> levels(samples.size());
  std::ranges::transform(samples, levels.begin(), [](int16_t step) { return static_cast<float>(step) / FULL_SCALE; });
  return levels;
}

unsigned AudioClip::Buffer() const {
  if (buffer || !audio::Mixer::Get().IsWorking()) return buffer;
  alGenBuffers(1, &buffer);
  const ALenum format = channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  alGetError();
  alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(BufferBytes()), sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    // Refused (out of memory): this play stays silent, and the samples are kept for the next.
    alDeleteBuffers(1, &buffer);
    return buffer = 0;
  }
  // The mixer keeps a copy of its own, so ours, half a megabyte for a long sound, goes.
  bytesInMemory += BufferBytes();
  bytesInMemory -= BytesOf(samples);
  std::vector<int16_t>().swap(samples);
  return buffer;
}
