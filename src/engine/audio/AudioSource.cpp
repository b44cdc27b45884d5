#include "engine/audio/AudioSource.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <utility>

#include "engine/audio/internal/Mixer.h"
#include "engine/core/Log.h"

using audio::Mixer;

AudioSource::AudioSource() {
  if (!Mixer::Get().IsWorking()) return;
  alGetError();
  alGenSources(1, &id);
  if (alGetError() != AL_NO_ERROR) {
    id = 0;
    Log::Warning("The sound mixer has no more sources; this one stays silent");
    return;
  }
  SetPosition(std::nullopt);
}

AudioSource::~AudioSource() { Release(); }

AudioSource::AudioSource(AudioSource&& other) noexcept { *this = std::move(other); }

AudioSource& AudioSource::operator=(AudioSource&& other) noexcept {
  if (this == &other) return *this;
  Release();
  id = std::exchange(other.id, 0);
  filterId = std::exchange(other.filterId, 0);
  clip = std::move(other.clip);
  volume = other.volume;
  pitch = other.pitch;
  loop = other.loop;
  filter = std::move(other.filter);
  distortion = std::move(other.distortion);
  position = other.position;
  return *this;
}

void AudioSource::Release() {
  if (id) {
    Mixer& mixer = Mixer::Get();
    {
      const std::lock_guard hold(mixer.Lock());
      mixer.CancelStart(id);
      mixer.CancelFade(id);
    }
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, 0);
    alSource3i(id, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
    alDeleteSources(1, &id);
    id = 0;
  }
  if (filterId) alDeleteFilters(1, &filterId);
  filterId = 0;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> newClip) {
  Stop();
  // The source lets go of the old buffer before the old clip may be freed: the mixer refuses to delete a buffer
  // that a source still holds, and would keep its copy of the samples for good.
  if (id) alSourcei(id, AL_BUFFER, newClip ? static_cast<ALint>(newClip->Buffer()) : 0);
  clip = std::move(newClip);
}

void AudioSource::Play(double delay, double from) {
  if (!id) return;
  Mixer& mixer = Mixer::Get();
  const std::lock_guard hold(mixer.Lock());
  alSourceStop(id);
  mixer.ScheduleStart(id, delay, from);
}

void AudioSource::Pause() {
  if (!id) return;
  Mixer& mixer = Mixer::Get();
  const std::lock_guard hold(mixer.Lock());
  mixer.CancelStart(id);
  ALint state = AL_STOPPED;
  alGetSourcei(id, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) alSourcePause(id);
}

void AudioSource::Resume() {
  if (IsPaused()) alSourcePlay(id);
}

void AudioSource::Stop() {
  if (!id) return;
  Mixer& mixer = Mixer::Get();
  const std::lock_guard hold(mixer.Lock());
  mixer.CancelStart(id);
  mixer.CancelFade(id);
  alSourceStop(id);
}

bool AudioSource::IsPlaying() const {
  if (!id) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(id, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) return true;
  Mixer& mixer = Mixer::Get();
  const std::lock_guard hold(mixer.Lock());
  return mixer.IsWaiting(id);
}

bool AudioSource::IsPaused() const {
  ALint state = AL_STOPPED;
  if (id) alGetSourcei(id, AL_SOURCE_STATE, &state);
  return state == AL_PAUSED;
}

float AudioSource::Volume() const {
  float current = volume;
  if (id) alGetSourcef(id, AL_GAIN, &current);
  return current;
}

void AudioSource::SetVolume(float newVolume) {
  volume = std::max(0.0f, newVolume);
  if (!id) return;
  Mixer& mixer = Mixer::Get();
  const std::lock_guard hold(mixer.Lock());
  mixer.CancelFade(id);
  alSourcef(id, AL_GAIN, volume);
}

void AudioSource::FadeTo(float newVolume, double seconds) {
  volume = std::max(0.0f, newVolume);
  if (!id) return;
  Mixer& mixer = Mixer::Get();
  const std::lock_guard hold(mixer.Lock());
  mixer.ScheduleFade(id, volume, seconds, false);
}

void AudioSource::FadeOut(double seconds) {
  if (!id) return;
  Mixer& mixer = Mixer::Get();
  const std::lock_guard hold(mixer.Lock());
  mixer.ScheduleFade(id, 0, seconds, true);
}

void AudioSource::SetPitch(float newPitch) {
  pitch = std::max(0.0f, newPitch);
  if (id) alSourcef(id, AL_PITCH, pitch);
}

void AudioSource::SetLoop(bool newLoop) {
  loop = newLoop;
  if (id) alSourcei(id, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::SetFilter(std::optional<LowPass> newFilter) {
  filter = newFilter;
  if (!id) return;
  if (filter && !filterId) {
    alGenFilters(1, &filterId);
    alFilteri(filterId, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
  }
  if (filter) {
    alFilterf(filterId, AL_LOWPASS_GAIN, Clamp01(filter->gain));
    alFilterf(filterId, AL_LOWPASS_GAINHF, Clamp01(filter->highGain));
  }
  // The source copies the filter's settings here, so a change is applied again.
  alSourcei(id, AL_DIRECT_FILTER, filter ? static_cast<ALint>(filterId) : AL_FILTER_NULL);
}

void AudioSource::SetDistortionSend(std::shared_ptr<const Distortion> newDistortion) {
  const ALint slot = newDistortion ? static_cast<ALint>(newDistortion->Slot()) : AL_EFFECTSLOT_NULL;
  if (id) alSource3i(id, AL_AUXILIARY_SEND_FILTER, slot, 0, AL_FILTER_NULL);
  // Released only now, so that the effect is no longer in use when it may be freed.
  distortion = std::move(newDistortion);
}

void AudioSource::SetPosition(std::optional<Vec3> newPosition) {
  position = newPosition;
  if (!id) return;
  const Vec3 at = position.value_or(Vec3());
  alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
  // The mixer's z points behind the listener, ours ahead of the camera.
  alSource3f(id, AL_POSITION, at.x, at.y, -at.z);
  alSourcei(id, AL_SOURCE_SPATIALIZE_SOFT, position ? AL_TRUE : AL_FALSE);
}
