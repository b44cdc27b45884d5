#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/// A sound held in memory, one channel or two interleaved, in the sixteen-bit steps the mixer keeps. It reaches the
/// mixer when first played, so clips can be made and measured without any sound output; from then on the mixer's copy
/// is the only one.
class AudioClip {
 public:
  /// Throws unless `channels` is 1 or 2 and `samples` holds whole frames. Samples beyond -1..1 are clipped.
  AudioClip(std::vector<float> samples, int channels, int sampleRate, std::string name = {});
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
  /// The samples in -1..1, as the mixer gets them; empty once the clip has reached the mixer.
  std::vector<float> Samples() const;

  /// The mixer's buffer, made on the first call, which hands the samples over to it. Main thread.
  unsigned Buffer() const;

  /// Bytes of sound held by every clip alive, their samples and the mixer's copies of them together. A copy that
  /// the mixer could not free stays counted. Any thread.
  static size_t BytesInMemory();

 private:
  size_t BufferBytes() const;

  mutable std::vector<int16_t> samples;
  int frames;
  int channels;
  int sampleRate;
  std::string name;
  mutable unsigned buffer = 0;
};
