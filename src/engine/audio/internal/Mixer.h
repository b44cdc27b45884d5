#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioEffects.h"

namespace audio {

/// Frames mixed at a time: scheduled work runs between chunks, so this is how finely a fade steps; starts split a
/// chunk to land exactly.
inline constexpr int CHUNK_FRAMES = 256;
/// Frames over which a sound cut short (stopped, paused, replaced or let go of) falls to silence, and over which a
/// paused one rises again: five milliseconds at the mix's rate, too short to hear as a fade, long enough that the
/// speaker's cone is not jerked to rest with a click.
inline constexpr int RELEASE_FRAMES = 240;

/// A second-order filter in transposed direct form, one state per channel it filters.
struct Biquad {
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  std::array<float, 2> z1{}, z2{};

  float Step(float in, int channel) {
    const float out = b0 * in + z1[channel];
    z1[channel] = b1 * in - a1 * out + z2[channel];
    z2[channel] = b2 * in - a2 * out;
    return out;
  }
  void Clear() { z1 = z2 = {}; }
  /// Leaves the lows as they are and scales what lies above `hertz` by `gain` (0..1).
  static Biquad HighShelf(float hertz, float gain, int sampleRate);
  static Biquad LowPass(float hertz, int sampleRate);
  /// Keeps the band around `hertz`, `width` wide, at its own level.
  static Biquad BandPass(float hertz, float width, int sampleRate);
};

/// What plays on one source: the mixer's side of an `AudioSource`.
struct Voice {
  enum class State { Stopped, Playing, Paused };
  State state = State::Stopped;
  /// The clip's sixteen-bit samples, interleaved; held alive by the source, which lets go of it only after it has
  /// taken it out of here.
  const int16_t* samples = nullptr;
  int frames = 0;
  int channels = 1;
  int rate = 48000;
  /// Frames into the clip, with the fraction between two of them.
  double at = 0;
  float gain = 1;
  float pitch = 1;
  bool loop = false;
  /// The muffling shelf and the gain of the whole sound, when filtered.
  bool filtered = false;
  float filterGain = 1;
  Biquad filter;
  /// 0: sends nowhere.
  unsigned distortion = 0;
  /// Of each channel of the clip into the left and right of the mix.
  std::array<float, 2> left{1, 0}, right{0, 1};
  /// Frames left of the rise back to full volume after a pause.
  int rising = 0;
};

/// The one software mixer behind `Audio`, made on first use and kept until the program ends. It mixes every voice
/// into one stereo stream, runs the distortions that voices send to, and does the work that must happen at an exact
/// point of the mix: delayed starts and volume fades. Voices and distortions are known here by numbers of its own.
class Mixer {
 public:
  static Mixer& Get();

  int SampleRate() const { return sampleRate; }
  /// At exit, so that the sound card's thread pulls no more.
  void Close();
  /// Frames rendered so far.
  int64_t Now() const { return now.load(std::memory_order_relaxed); }

  /// Held by the main thread around any change of a voice, a distortion or the schedule, and by the renderer while
  /// it mixes a chunk.
  std::mutex& Lock() { return lock; }

  // Under `Lock()`.
  unsigned AddVoice();
  void RemoveVoice(unsigned voice);
  /// Null for a number that names no voice.
  Voice* Find(unsigned voice);
  unsigned AddDistortion(const DistortionSettings& settings);
  void SetDistortion(unsigned distortion, const DistortionSettings& settings);
  void RemoveDistortion(unsigned distortion);
  void SetMasterGain(float gain) { masterGain = gain; }

  /// Lets the sound `voice` is playing now fall to silence over the next few frames of the mix (`RELEASE_FRAMES`), on
  /// its own, whatever becomes of the voice and its clip: the caller then stops, pauses, changes or removes it. A
  /// voice that is not playing has nothing to let fall.
  void Release(unsigned voice);
  /// Has a voice that is paused rise back over the same few frames when it resumes.
  void Resume(unsigned voice);

  void ScheduleStart(unsigned voice, double delay, double from);
  /// From the voice's current volume; a fade of a voice that waits to start begins when it starts.
  void ScheduleFade(unsigned voice, float to, double seconds, bool stopAtEnd);
  bool IsWaiting(unsigned voice) const;
  void CancelStart(unsigned voice);
  void CancelFade(unsigned voice);

  /// Renders `frames` frames into `output`, running due work between chunks and the sample callbacks after. Either
  /// thread, but only one at a time.
  void Render(float* output, int frames);
  /// Moves the mix on by `frames` frames as `Render` would, due work and all, but makes no samples: for a mix that
  /// nothing hears. Main thread, while nothing else renders.
  void Advance(int frames);

  int AddCallback(Audio::SampleCallback callback);
  void RemoveCallback(int handle);

 private:
  struct Start {
    unsigned voice;
    int64_t frame;
    double from;
  };
  struct Fade {
    unsigned voice;
    int64_t first, last;
    float from, to;
    bool stopAtEnd;
  };
  /// The last few frames of a sound cut short, rendered as it fades, with what it sends to its distortion.
  struct Tail {
    std::array<float, 2 * RELEASE_FRAMES> samples{};
    std::array<float, RELEASE_FRAMES> sent{};
    unsigned distortion = 0;
    int at = 0;
  };
  struct DistortionState {
    Biquad lowPass, band;
    /// How hard the wave is bent, and the loudness of what comes out.
    float bend = 0, gain = 0;
    /// What the senders send it in the chunk being mixed, one channel.
    std::array<float, CHUNK_FRAMES> input{};
    bool fed = false;
  };

  Mixer() = default;
  /// Frames until the next scheduled start, at most `frames`.
  int RunDueWork(int frames);
  void StartVoice(Voice& voice, double from);
  /// Adds `frames` frames of every playing voice to `out`, with the distortions.
  void MixChunk(float* out, int frames);
  void MixVoice(Voice& voice, float* out, int frames);
  /// Adds `frames` frames of `voice` to `out` (stereo) and what it sends to its distortion to `sent` (none: nowhere).
  void RenderVoice(Voice& voice, float* out, float* sent, int frames) const;
  /// Plays the tails on and lets go of those that have ended.
  void MixTails(float* out, int frames);
  /// Moves a playing voice on by `frames` frames without mixing it, as mixing a chunk would, stopping it at its end.
  void SkipVoice(Voice& voice, int frames) const;
  /// Picks out `skipped` afresh when it is marked to be.
  void PickPlaying();

  int sampleRate = 48000;
  std::atomic<int64_t> now = 0;
  std::mutex lock;
  std::unordered_map<unsigned, Voice> voices;
  std::unordered_map<unsigned, DistortionState> distortions;
  unsigned lastId = 0;
  float masterGain = 1;
  std::vector<Start> starts;
  std::vector<Fade> fades;
  std::vector<Tail> tails;
  /// The voices that `Advance` moves on: every voice that plays, and perhaps some that have stopped since. Whatever
  /// makes a voice play or takes one away marks the list to be picked out afresh.
  std::vector<Voice*> skipped;
  bool skippedStale = true;
  std::mutex callbackLock;
  std::vector<std::pair<int, Audio::SampleCallback>> callbacks;
  int lastHandle = 0;
};

}  // namespace audio
