#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

/// A sound held in memory, one channel or two interleaved, in sixteen-bit steps, as fine as the sound card is fed. The
/// mixer plays it from here, so there is no other copy of it.
class AudioClip {
 public:
  /// Throws unless `channels` is 1 or 2 and `samples` holds whole frames. Samples beyond -1..1 are clipped.
  AudioClip(std::vector<float> samples, int channels, int sampleRate, std::string name = {});
  /// The same from samples already stepped, as `ToStep` steps them.
  AudioClip(std::vector<int16_t> steps, int channels, int sampleRate, std::string name = {});
  ~AudioClip();
  AudioClip(AudioClip&& other) noexcept;
  AudioClip& operator=(AudioClip&&) = delete;

  /// For messages.
  const std::string& Name() const { return name; }
  int Channels() const { return channels; }
  int SampleRate() const { return sampleRate; }
  int Frames() const { return frames; }
  /// In seconds.
  double Length() const { return static_cast<double>(Frames()) / sampleRate; }
  /// The samples in -1..1, as the mixer plays them.
  std::vector<float> Samples() const;
  /// The samples as they are kept, interleaved.
  std::span<const int16_t> Steps() const { return samples; }

  /// Sixteen bits a sample, as finely as the sound card is fed: the steps lie some 96 dB below the loudest sound.
  static constexpr float FULL_SCALE = 32767;
  /// A sample in -1..1 as it is kept, to the nearest step and halves away from zero; beyond that range it is clipped.
  /// Made for every sample of every sound made, so worked out here rather than by a call into the maths library.
  static int16_t ToStep(float sample) {
    const float scaled = std::clamp(sample, -1.0f, 1.0f) * FULL_SCALE;
    if (scaled != scaled) return 0;
    const int whole = static_cast<int>(scaled);
    // Exact: what the cut took off is less than one, at the precision of the sample.
    const float rest = scaled - static_cast<float>(whole);
    return static_cast<int16_t>(whole + (rest >= 0.5f ? 1 : 0) - (rest <= -0.5f ? 1 : 0));
  }

  /// Bytes of sound held by every clip alive. Any thread.
  static size_t BytesInMemory();

 private:
  std::vector<int16_t> samples;
  int frames;
  int channels;
  int sampleRate;
  std::string name;
};
