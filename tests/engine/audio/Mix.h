#pragma once

#include <cmath>
#include <span>
#include <vector>

#include "engine/audio/Audio.h"

/// Rendered mix, left and right interleaved, measured in windows of seconds.
struct Mix {
  std::vector<float> samples;
  int rate = Audio::SampleRate();

  static Mix Render(double seconds) {
    return {Audio::Render(static_cast<int>(std::lround(seconds * Audio::SampleRate())))};
  }

  std::span<const float> Window(double from, double to) const {
    const auto first = std::min(samples.size(), 2 * static_cast<size_t>(std::lround(from * rate)));
    const auto last = std::min(samples.size(), 2 * static_cast<size_t>(std::lround(to * rate)));
    return std::span(samples).subspan(first, last - first);
  }
  /// Root mean square over both channels.
  double Loudness(double from, double to) const {
    const auto window = Window(from, to);
    double sum = 0;
    for (float sample : window) sum += double{sample} * sample;
    return window.empty() ? 0 : std::sqrt(sum / window.size());
  }
  /// Times the left channel crosses zero upwards, a second: the pitch of a plain tone.
  double Crossings(double from, double to) const {
    const auto window = Window(from, to);
    int count = 0;
    for (size_t i = 2; i < window.size(); i += 2) count += window[i - 2] < 0 && window[i] >= 0;
    return count / (to - from);
  }
};

/// A sine tone at `hertz`, mono, as the mixer's rate.
inline std::vector<float> Tone(double hertz, double seconds, float level = 0.5f) {
  std::vector<float> samples(static_cast<size_t>(std::lround(seconds * Audio::SampleRate())));
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = level * static_cast<float>(std::sin(2 * 3.14159265358979 * hertz * i / Audio::SampleRate()));
  }
  return samples;
}
