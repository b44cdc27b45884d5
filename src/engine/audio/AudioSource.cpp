#include "engine/audio/AudioSource.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/audio/internal/Mixer.h"

using audio::Mixer;
using audio::Voice;

namespace {

/// The frequency above which a low-pass's high gain applies.
constexpr float HIGHS = 5000;

/// Sets how each channel of the voice's clip reaches the two sides. Unplaced, a mono sound sits in the middle and a
/// stereo one keeps its sides; placed, it is panned by its direction alone, the louder side as loud as in the middle
/// and a sound straight ahead or behind heard alike on both.
void Place(Voice& voice, const std::optional<Vec3>& position) {
  float pan = 0;
  if (position) {
    const float length = std::sqrt(position->x * position->x + position->y * position->y + position->z * position->z);
    if (length > 1e-6f) pan = std::clamp(position->x / length, -1.0f, 1.0f);
  }
  const float left = std::sqrt((1 - pan) / 2), right = std::sqrt((1 + pan) / 2);
  if (voice.channels == 1) {
    voice.left = {left, 0};
    voice.right = {right, 0};
  } else {
    voice.left = {std::min(1.0f, left * std::numbers::sqrt2_v<float>), 0};
    voice.right = {0, std::min(1.0f, right * std::numbers::sqrt2_v<float>)};
  }
}

}  // namespace

AudioSource::AudioSource() {
  Mixer& mixer = Mixer::Get();
  const std::lock_guard hold(mixer.Lock());
  id = mixer.AddVoice();
  Place(*mixer.Find(id), position);
}

AudioSource::~AudioSource() { Release(); }

AudioSource::AudioSource(AudioSource&& other) noexcept { *this = std::move(other); }

AudioSource& AudioSource::operator=(AudioSource&& other) noexcept {
  if (this == &other) return *this;
  Release();
  id = std::exchange(other.id, 0);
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
  if (!id) return;
  Mixer& mixer = Mixer::Get();
  const std::lock_guard hold(mixer.Lock());
  mixer.RemoveVoice(id);
  id = 0;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> newClip) {
  if (id) {
    Mixer& mixer = Mixer::Get();
    const std::lock_guard hold(mixer.Lock());
    mixer.CancelStart(id);
    mixer.CancelFade(id);
    mixer.Release(id);
    Voice& voice = *mixer.Find(id);
    voice.state = Voice::State::Stopped;
    voice.at = 0;
    // The voice lets go of the old samples here, before the old clip may be freed.
    voice.samples = newClip ? newClip->Steps().data() : nullptr;
    voice.frames = newClip ? newClip->Frames() : 0;
    voice.channels = newClip ? newClip->Channels() : 1;
    voice.rate = newClip ? newClip->SampleRate() : Mixer::Get().SampleRate();
    Place(voice, position);
  }
  clip = std::move(newClip);
}

void AudioSource::Play(double delay, double from) {
  if (!id) return;
  Mixer& mixer = Mixer::Get();
  const std::lock_guard hold(mixer.Lock());
  // What it plays now, started again, falls away under the new start.
  mixer.Release(id);
  mixer.Find(id)->state = Voice::State::Stopped;
  mixer.ScheduleStart(id, delay, from);
}

void AudioSource::Pause() {
  if (!id) return;
  Mixer& mixer = Mixer::Get();
  const std::lock_guard hold(mixer.Lock());
  mixer.CancelStart(id);
  mixer.Release(id);
  Voice& voice = *mixer.Find(id);
  if (voice.state == Voice::State::Playing) voice.state = Voice::State::Paused;
}

void AudioSource::Resume() {
  if (!id) return;
  Mixer& mixer = Mixer::Get();
  const std::lock_guard hold(mixer.Lock());
  mixer.Resume(id);
}

void AudioSource::Stop() {
  if (!id) return;
  Mixer& mixer = Mixer::Get();
  const std::lock_guard hold(mixer.Lock());
  mixer.CancelStart(id);
  mixer.CancelFade(id);
  mixer.Release(id);
  Voice& voice = *mixer.Find(id);
  voice.state = Voice::State::Stopped;
  voice.at = 0;
}

bool AudioSource::IsPlaying() const {
  if (!id) return false;
  Mixer& mixer = Mixer::Get();
  const std::lock_guard hold(mixer.Lock());
  return mixer.Find(id)->state == Voice::State::Playing || mixer.IsWaiting(id);
}

bool AudioSource::IsPaused() const {
  if (!id) return false;
  Mixer& mixer = Mixer::Get();
  const std::lock_guard hold(mixer.Lock());
  return mixer.Find(id)->state == Voice::State::Paused;
}

float AudioSource::Volume() const {
  if (!id) return volume;
  Mixer& mixer = Mixer::Get();
  const std::lock_guard hold(mixer.Lock());
  return mixer.Find(id)->gain;
}

void AudioSource::SetVolume(float newVolume) {
  volume = std::max(0.0f, newVolume);
  if (!id) return;
  Mixer& mixer = Mixer::Get();
  const std::lock_guard hold(mixer.Lock());
  mixer.CancelFade(id);
  mixer.Find(id)->gain = volume;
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
  if (!id) return;
  Mixer& mixer = Mixer::Get();
  const std::lock_guard hold(mixer.Lock());
  // Far beyond what anyone hears as a pitch; it keeps the clip's position a finite number.
  mixer.Find(id)->pitch = std::min(pitch, 256.0f);
}

void AudioSource::SetLoop(bool newLoop) {
  loop = newLoop;
  if (!id) return;
  Mixer& mixer = Mixer::Get();
  const std::lock_guard hold(mixer.Lock());
  mixer.Find(id)->loop = loop;
}

void AudioSource::SetFilter(std::optional<LowPass> newFilter) {
  filter = newFilter;
  if (!id) return;
  Mixer& mixer = Mixer::Get();
  const std::lock_guard hold(mixer.Lock());
  Voice& voice = *mixer.Find(id);
  if (filter) {
    const audio::Biquad state = voice.filter;
    voice.filter = audio::Biquad::HighShelf(HIGHS, Clamp01(filter->highGain), mixer.SampleRate());
    // A filter already on goes on from its state, so that a change of its settings makes no click.
    if (voice.filtered) {
      voice.filter.z1 = state.z1;
      voice.filter.z2 = state.z2;
    }
    voice.filterGain = Clamp01(filter->gain);
  }
  voice.filtered = filter.has_value();
}

void AudioSource::SetDistortionSend(std::shared_ptr<const Distortion> newDistortion) {
  if (id) {
    Mixer& mixer = Mixer::Get();
    const std::lock_guard hold(mixer.Lock());
    mixer.Find(id)->distortion = newDistortion ? newDistortion->Slot() : 0;
  }
  // Released only now, so that the effect is no longer in use when it may be freed.
  distortion = std::move(newDistortion);
}

void AudioSource::SetPosition(std::optional<Vec3> newPosition) {
  position = newPosition;
  if (!id) return;
  Mixer& mixer = Mixer::Get();
  const std::lock_guard hold(mixer.Lock());
  Place(*mixer.Find(id), position);
}
