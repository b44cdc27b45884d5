#pragma once

#include <memory>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEffects.h"
#include "engine/core/Math.h"

/// Plays one clip at a time. Not placed in space unless given a position, so a mono clip sounds equally from both
/// sides. A sound cut short (stopped, paused, restarted, its clip changed or the source destroyed) falls to silence
/// over a few milliseconds rather than with a click, and a paused one rises again as it resumes; one that reaches its
/// end ends there. Delays and fades are counted in mix time (see `Audio::MixTime`); game time is the caller's business.
/// Main thread.
class AudioSource {
 public:
  AudioSource();
  ~AudioSource();
  AudioSource(AudioSource&& other) noexcept;
  AudioSource& operator=(AudioSource&& other) noexcept;

  const std::shared_ptr<const AudioClip>& Clip() const { return clip; }
  /// Stops what was playing. None lets go of the clip, which is freed once nothing else holds it.
  void SetClip(std::shared_ptr<const AudioClip> clip);

  /// Starts the clip from `from` seconds into it, `delay` seconds from now. Restarts a clip that plays already.
  void Play(double delay = 0, double from = 0);
  /// Holds the clip where it is; a start that is still waiting is called off.
  void Pause();
  /// Goes on from where `Pause` held it.
  void Resume();
  void Stop();
  /// True from `Play` until the clip ends or is stopped, while waiting to start too. False while paused.
  bool IsPlaying() const;
  bool IsPaused() const;

  /// 0 is silent, 1 the clip as it is; louder is allowed. Reads a fade's current value.
  float Volume() const;
  /// Ends a fade in progress.
  void SetVolume(float volume);
  /// Moves the volume to `volume` over `seconds`; on a source that waits to start, from when it starts.
  void FadeTo(float volume, double seconds);
  /// Fades to silence over `seconds`, then stops.
  void FadeOut(double seconds);

  /// A speed factor that also shifts the pitch: 2 is twice as fast and an octave higher. 0 holds the clip still.
  float Pitch() const { return pitch; }
  void SetPitch(float pitch);

  bool Loop() const { return loop; }
  void SetLoop(bool loop);

  const std::optional<LowPass>& Filter() const { return filter; }
  /// None plays the sound unfiltered.
  void SetFilter(std::optional<LowPass> filter);

  const std::shared_ptr<const Distortion>& DistortionSend() const { return distortion; }
  /// Sends the sound to `distortion` as well; none stops sending.
  void SetDistortionSend(std::shared_ptr<const Distortion> distortion);

  /// Relative to the listener, which looks along +z with +x to its right. None is unplaced, the default.
  const std::optional<Vec3>& Position() const { return position; }
  void SetPosition(std::optional<Vec3> position);

 private:
  void Release();

  /// The mixer's voice; 0 once moved from.
  unsigned id = 0;
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  std::optional<LowPass> filter;
  std::shared_ptr<const Distortion> distortion;
  std::optional<Vec3> position;
};
