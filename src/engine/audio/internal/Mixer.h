#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/Audio.h"

namespace audio {

/// The one software mixer behind `Audio`, made on first use and kept until the program ends. It owns the context that
/// every source, clip and effect lives in, and does the work that must happen at an exact point of the mix: delayed
/// starts and volume fades. Sources are known here by the mixer's own numbers.
class Mixer {
 public:
  static Mixer& Get();

  /// False when the software mixer could not start; then sources are silent and make no sound at all.
  bool IsWorking() const { return working; }
  int SampleRate() const { return sampleRate; }
  /// At exit, so that the mixer's library finds nothing left open. Sources and clips freed later let go of nothing.
  void Close();
  /// Frames rendered so far.
  int64_t Now() const { return now.load(std::memory_order_relaxed); }

  /// Held by the main thread around any change of a source that scheduled work may also touch, and by the renderer
  /// while it does that work (never while it mixes).
  std::mutex& Lock() { return lock; }

  // Under `Lock()`.
  void ScheduleStart(unsigned source, double delay, double from);
  /// From the source's current volume; a fade of a source that waits to start begins when it starts.
  void ScheduleFade(unsigned source, float to, double seconds, bool stopAtEnd);
  bool IsWaiting(unsigned source) const;
  void CancelStart(unsigned source);
  void CancelFade(unsigned source);

  /// Renders `frames` frames into `output`, running due work between chunks and the sample callbacks after. Either
  /// thread, but only one at a time.
  void Render(float* output, int frames);

  int AddCallback(Audio::SampleCallback callback);
  void RemoveCallback(int handle);

 private:
  struct Start {
    unsigned source;
    int64_t frame;
    float from;
  };
  struct Fade {
    unsigned source;
    int64_t first, last;
    float from, to;
    bool stopAtEnd;
  };

  Mixer();
  /// Frames until the next scheduled start, at most `frames`.
  int RunDueWork(int frames);

  bool working = false;
  int sampleRate = 48000;
  std::atomic<int64_t> now = 0;
  std::mutex lock;
  std::vector<Start> starts;
  std::vector<Fade> fades;
  std::mutex callbackLock;
  std::vector<std::pair<int, Audio::SampleCallback>> callbacks;
  int lastHandle = 0;
};

}  // namespace audio
