#include "engine/audio/AudioClip.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "engine/audio/internal/Mixer.h"

namespace {

std::atomic<size_t> bytesInMemory = 0;

size_t BytesOf(std::span<const float> samples) { return samples.size() * sizeof(float); }

}  // namespace

AudioClip::AudioClip(std::vector<float> samples, int channels, int sampleRate, std::string name)
    : samples(std::move(samples)), channels(channels), sampleRate(sampleRate), name(std::move(name)) {
  if (channels != 1 && channels != 2) throw std::invalid_argument("a sound has one channel or two");
  if (sampleRate <= 0) throw std::invalid_argument("a sound needs a positive sample rate");
  if (this->samples.size() % channels != 0) throw std::invalid_argument("a stereo sound needs whole frames");
  frames = static_cast<int>(this->samples.size()) / channels;
  bytesInMemory += BytesOf(this->samples);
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

unsigned AudioClip::Buffer() const {
  if (buffer || !audio::Mixer::Get().IsWorking()) return buffer;
  alGenBuffers(1, &buffer);
  // The mixer keeps sixteen bits a sample, half of ours and as fine as the sound card is fed: the steps lie some
  // 96 dB below the loudest sound.
  std::vector<int16_t> steps(samples.size());
  std::ranges::transform(samples, steps.begin(), [](float sample) {
    return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767));
  });
  const ALenum format = channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  alGetError();
  alBufferData(buffer, format, steps.data(), static_cast<ALsizei>(BufferBytes()), sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    // Refused (out of memory): this play stays silent, and the samples are kept for the next.
    alDeleteBuffers(1, &buffer);
    return buffer = 0;
  }
  // The mixer keeps a copy of its own, so ours, half a megabyte for a long sound, goes.
  bytesInMemory += BufferBytes();
  bytesInMemory -= BytesOf(samples);
  std::vector<float>().swap(samples);
  return buffer;
}
