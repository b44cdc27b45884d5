#include "engine/audio/Audio.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "engine/audio/internal/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

using audio::Mixer;

namespace {

constexpr int CHANNELS = 2;
/// Scheduled work runs between chunks, so this is how finely a fade steps; starts split a chunk to land exactly.
constexpr int CHUNK_FRAMES = 256;
/// Frames the sound card asks for at a time: about 21 ms, short enough for a tap to feel immediate.
constexpr Uint16 DEVICE_FRAMES = 1024;

ALCdevice* loopback = nullptr;
ALCcontext* context = nullptr;
SDL_AudioDeviceID output = 0;
bool suspended = false;
float masterVolume = 1;

void Pull(void* mixer, Uint8* stream, int bytes) {
  const int frames = bytes / static_cast<int>(sizeof(float)) / CHANNELS;
  static_cast<Mixer*>(mixer)->Render(reinterpret_cast<float*>(stream), frames);
}

int64_t ToFrames(double seconds, int sampleRate) { return ToLong(RoundAway(std::max(0.0, seconds) * sampleRate)); }

}  // namespace

namespace audio {

Mixer& Mixer::Get() {
  static auto& mixer = *new Mixer;  // Never freed: the sound card's thread may still pull from it at exit.
  return mixer;
}

Mixer::Mixer() {
  // The mix goes out through the window's sound device, so the library's own outputs are never opened; asked for
  // none, it neither loads nor starts them, which spares some megabytes. A choice made outside is kept.
  setenv("ALSOFT_DRIVERS", "null", 0);
  loopback = alcLoopbackOpenDeviceSOFT(nullptr);
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE,
                               // A source sends to one effect at most: the distortion, on the first send.
                               ALC_MAX_AUXILIARY_SENDS, 1, 0};
  if (loopback) context = alcCreateContext(loopback, attributes);
  if (!context || !alcMakeContextCurrent(context)) {
    Log::Warning("The sound mixer could not start, so the game plays no sound");
    return;
  }
  // A placed sound is panned by its direction only: the game's world is a wall in front of the camera.
  alDistanceModel(AL_NONE);
  working = true;
  std::atexit([] { Get().Close(); });
}

void Mixer::Close() {
  Audio::CloseDevice();
  working = false;
  alcMakeContextCurrent(nullptr);
  if (context) alcDestroyContext(context);
  if (loopback) alcCloseDevice(loopback);
  context = nullptr;
  loopback = nullptr;
}

void Mixer::ScheduleStart(unsigned source, double delay, double from) {
  CancelStart(source);
  starts.push_back({source, Now() + ToFrames(delay, sampleRate), static_cast<float>(std::max(0.0, from))});
}

void Mixer::ScheduleFade(unsigned source, float to, double seconds, bool stopAtEnd) {
  CancelFade(source);
  int64_t first = Now();
  for (const Start& start : starts) {
    if (start.source == source) first = std::max(first, start.frame);
  }
  float from = 0;
  alGetSourcef(source, AL_GAIN, &from);
  fades.push_back({source, first, first + ToFrames(seconds, sampleRate), from, to, stopAtEnd});
}

bool Mixer::IsWaiting(unsigned source) const {
  return std::ranges::any_of(starts, [&](const Start& start) { return start.source == source; });
}

void Mixer::CancelStart(unsigned source) {
  std::erase_if(starts, [&](const Start& start) { return start.source == source; });
}

void Mixer::CancelFade(unsigned source) {
  std::erase_if(fades, [&](const Fade& fade) { return fade.source == source; });
}

int Mixer::RunDueWork(int frames) {
  const int64_t frame = Now();
  std::erase_if(fades, [&](const Fade& fade) {
    if (frame < fade.first) return false;
    const bool done = frame >= fade.last;
    const float t = done ? 1 : static_cast<float>(frame - fade.first) / static_cast<float>(fade.last - fade.first);
    alSourcef(fade.source, AL_GAIN, Lerp(fade.from, fade.to, t));
    if (done && fade.stopAtEnd) alSourceStop(fade.source);
    return done;
  });
  std::erase_if(starts, [&](const Start& start) {
    if (frame < start.frame) {
      frames = static_cast<int>(std::min<int64_t>(frames, start.frame - frame));
      return false;
    }
    alSourcePlay(start.source);
    if (start.from > 0) alSourcef(start.source, AL_SEC_OFFSET, start.from);
    return true;
  });
  return frames;
}

void Mixer::Render(float* samples, int frames) {
  float* at = samples;
  for (int left = frames; left > 0;) {
    int chunk = std::min(left, CHUNK_FRAMES);
    if (working) {
      {
        const std::lock_guard hold(lock);
        chunk = RunDueWork(chunk);
      }
      alcRenderSamplesSOFT(loopback, at, chunk);
    } else {
      std::fill_n(at, chunk * CHANNELS, 0.0f);
    }
    at += chunk * CHANNELS;
    left -= chunk;
    now.fetch_add(chunk, std::memory_order_relaxed);
  }
  const std::lock_guard hold(callbackLock);
  for (auto& [handle, callback] : callbacks)
    callback(std::span(samples, static_cast<size_t>(frames) * CHANNELS), CHANNELS);
}

int Mixer::AddCallback(Audio::SampleCallback callback) {
  const std::lock_guard hold(callbackLock);
  callbacks.emplace_back(++lastHandle, std::move(callback));
  return lastHandle;
}

void Mixer::RemoveCallback(int handle) {
  // Swapped out under the lock but destroyed after it, so that freeing what the callback holds cannot stall the
  // sound card's thread.
  Audio::SampleCallback removed;
  {
    const std::lock_guard hold(callbackLock);
    for (auto it = callbacks.begin(); it != callbacks.end(); ++it) {
      if (it->first != handle) continue;
      removed = std::move(it->second);
      callbacks.erase(it);
      break;
    }
  }
}

}  // namespace audio

int Audio::SampleRate() { return Mixer::Get().SampleRate(); }

double Audio::MixTime() {
  const Mixer& mixer = Mixer::Get();
  return static_cast<double>(mixer.Now()) / mixer.SampleRate();
}

void Audio::OpenDevice() {
  Mixer& mixer = Mixer::Get();
  if (output) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning("No sound device ({}), so the game plays silently", SDL_GetError());
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = mixer.SampleRate();
  wanted.format = AUDIO_F32SYS;
  wanted.channels = CHANNELS;
  wanted.samples = DEVICE_FRAMES;
  wanted.callback = Pull;
  wanted.userdata = &mixer;
  // SDL converts to whatever the card takes, so the mix keeps its one format.
  output = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (!output) {
    Log::Warning("No sound device could be opened ({}), so the game plays silently", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(output, suspended ? 1 : 0);
}

void Audio::CloseDevice() {
  if (!output) return;
  SDL_CloseAudioDevice(output);  // Waits for a pull in progress.
  output = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::HasDevice() { return output != 0; }

void Audio::SetSuspended(bool suspend) {
  suspended = suspend;
  // Once this returns the card's thread is not pulling, and it pulls no more until the device is resumed.
  if (output) SDL_PauseAudioDevice(output, suspend ? 1 : 0);
}

bool Audio::IsSuspended() { return suspended; }

std::vector<float> Audio::Render(int frames) {
  if (output) throw std::logic_error("the mix cannot be rendered by hand while a sound device plays it");
  std::vector<float> samples(static_cast<size_t>(std::max(0, frames)) * CHANNELS);
  Mixer::Get().Render(samples.data(), std::max(0, frames));
  return samples;
}

float Audio::MasterVolume() { return masterVolume; }

void Audio::SetMasterVolume(float volume) {
  masterVolume = std::max(0.0f, volume);
  if (Mixer::Get().IsWorking()) alListenerf(AL_GAIN, masterVolume);
}

int Audio::AddSampleCallback(SampleCallback callback) { return Mixer::Get().AddCallback(std::move(callback)); }

void Audio::RemoveSampleCallback(int handle) { Mixer::Get().RemoveCallback(handle); }
