#include "engine/audio/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "engine/audio/internal/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

using audio::Mixer;

namespace {

constexpr int CHANNELS = 2;
/// Frames the sound card asks for at a time: about 21 ms, short enough for a tap to feel immediate.
constexpr Uint16 DEVICE_FRAMES = 1024;
/// From a sixteen-bit step to -1..1.
constexpr float STEP = 1.0f / 32767;
/// Each side's share of a sound in the middle, so that a sound moved across keeps its loudness.
constexpr float CENTRE = std::numbers::sqrt2_v<float> / 2;

SDL_AudioDeviceID output = 0;
/// Whether the window library's sound part is up, which it stays from the first `OpenDevice` to `CloseDevice`.
bool audioUp = false;
bool suspended = false;
float masterVolume = 1;

void Pull(void* mixer, Uint8* stream, int bytes) {
  const int frames = bytes / static_cast<int>(sizeof(float)) / CHANNELS;
  static_cast<Mixer*>(mixer)->Render(reinterpret_cast<float*>(stream), frames);
}

int64_t ToFrames(double seconds, int sampleRate) { return ToLong(RoundAway(std::max(0.0, seconds) * sampleRate)); }

/// The angle of `hertz` in one sample, kept below the highest frequency the mix holds.
float Angle(float hertz, int sampleRate) {
  const float highest = 0.49f * static_cast<float>(sampleRate);
  return 2 * std::numbers::pi_v<float> * std::clamp(hertz, 10.0f, highest) / static_cast<float>(sampleRate);
}

audio::Biquad Normalised(float b0, float b1, float b2, float a0, float a1, float a2) {
  audio::Biquad filter;
  filter.b0 = b0 / a0;
  filter.b1 = b1 / a0;
  filter.b2 = b2 / a0;
  filter.a1 = a1 / a0;
  filter.a2 = a2 / a0;
  return filter;
}

}  // namespace

namespace audio {

Biquad Biquad::HighShelf(float hertz, float gain, int sampleRate) {
  const float w = Angle(hertz, sampleRate);
  const float a = std::sqrt(std::clamp(gain, 0.0001f, 1.0f));
  const float cosine = std::cos(w);
  // A shelf of slope 1: as steep as it goes without a bump at its edge.
  const float alpha = std::sin(w) / 2 * std::numbers::sqrt2_v<float>;
  const float root = 2 * std::sqrt(a) * alpha;
  return Normalised(a * ((a + 1) + (a - 1) * cosine + root), -2 * a * ((a - 1) + (a + 1) * cosine),
                    a * ((a + 1) + (a - 1) * cosine - root), (a + 1) - (a - 1) * cosine + root,
                    2 * ((a - 1) - (a + 1) * cosine), (a + 1) - (a - 1) * cosine - root);
}

Biquad Biquad::LowPass(float hertz, int sampleRate) {
  const float w = Angle(hertz, sampleRate);
  const float cosine = std::cos(w);
  const float alpha = std::sin(w) * CENTRE;  // sin / (2 Q) with Q = 1 / sqrt 2
  return Normalised((1 - cosine) / 2, 1 - cosine, (1 - cosine) / 2, 1 + alpha, -2 * cosine, 1 - alpha);
}

Biquad Biquad::BandPass(float hertz, float width, int sampleRate) {
  const float w = Angle(hertz, sampleRate);
  const float q = std::clamp(hertz / std::max(width, 1.0f), 0.1f, 100.0f);
  const float alpha = std::sin(w) / (2 * q);
  return Normalised(alpha, 0, -alpha, 1 + alpha, -2 * std::cos(w), 1 - alpha);
}

Mixer& Mixer::Get() {
  static auto& mixer = *new Mixer;  // Never freed: the sound card's thread may still pull from it at exit.
  static const bool closesAtExit = [] { return std::atexit([] { Get().Close(); }) == 0; }();
  (void)closesAtExit;
  return mixer;
}

void Mixer::Close() { Audio::CloseDevice(); }

unsigned Mixer::AddVoice() {
  voices.emplace(++lastId, Voice{});
  return lastId;
}

void Mixer::RemoveVoice(unsigned voice) {
  CancelStart(voice);
  CancelFade(voice);
  Release(voice);
  voices.erase(voice);
  skippedStale = true;
}

void Mixer::Release(unsigned voice) {
  const Voice* playing = Find(voice);
  if (!playing || playing->state != Voice::State::Playing || !playing->samples || playing->gain <= 0) return;
  // Rendered now, from a copy, so that the tail needs neither the voice nor its clip once it plays: the source may
  // stop, move on or free the clip at once.
  Voice copy = *playing;
  Tail& tail = tails.emplace_back();
  tail.distortion = distortions.contains(copy.distortion) ? copy.distortion : 0;
  RenderVoice(copy, tail.samples.data(), tail.distortion ? tail.sent.data() : nullptr, RELEASE_FRAMES);
  for (int i = 0; i < RELEASE_FRAMES; ++i) {
    // Half a cosine from full to nothing: smooth at both ends, and silent on the last frame.
    const float share =
        0.5f *
        (1 + std::cos(std::numbers::pi_v<float> * static_cast<float>(i + 1) / static_cast<float>(RELEASE_FRAMES)));
    tail.samples[2 * i] *= share;
    tail.samples[2 * i + 1] *= share;
    tail.sent[i] *= share;
  }
}

void Mixer::Resume(unsigned voice) {
  Voice* paused = Find(voice);
  if (!paused || paused->state != Voice::State::Paused) return;
  paused->state = Voice::State::Playing;
  paused->rising = RELEASE_FRAMES;
  skippedStale = true;
}

Voice* Mixer::Find(unsigned voice) {
  const auto found = voices.find(voice);
  return found == voices.end() ? nullptr : &found->second;
}

unsigned Mixer::AddDistortion(const DistortionSettings& settings) {
  distortions.emplace(++lastId, DistortionState{});
  SetDistortion(lastId, settings);
  return lastId;
}

void Mixer::SetDistortion(unsigned distortion, const DistortionSettings& settings) {
  const auto found = distortions.find(distortion);
  if (found == distortions.end()) return;
  DistortionState& state = found->second;
  // Highs above the cutoff are taken out first, so that the bent wave does not fold them back as whistles.
  state.lowPass = Biquad::LowPass(std::clamp(settings.lowpassCutoff, 80.0f, 24000.0f), sampleRate);
  state.band = Biquad::BandPass(std::clamp(settings.bandCentre, 80.0f, 24000.0f),
                                std::clamp(settings.bandWidth, 80.0f, 24000.0f), sampleRate);
  const float edge = std::min(std::sin(std::clamp(settings.edge, 0.0f, 1.0f) * std::numbers::pi_v<float> / 2), 0.99f);
  state.bend = 2 * edge / (1 - edge);
  state.gain = std::clamp(settings.gain, 0.01f, 1.0f);
}

void Mixer::RemoveDistortion(unsigned distortion) {
  distortions.erase(distortion);
  for (auto& [id, voice] : voices) {
    if (voice.distortion == distortion) voice.distortion = 0;
  }
}

void Mixer::ScheduleStart(unsigned voice, double delay, double from) {
  CancelStart(voice);
  starts.push_back({voice, Now() + ToFrames(delay, sampleRate), std::max(0.0, from)});
}

void Mixer::ScheduleFade(unsigned voice, float to, double seconds, bool stopAtEnd) {
  CancelFade(voice);
  const Voice* playing = Find(voice);
  if (!playing) return;
  int64_t first = Now();
  for (const Start& start : starts) {
    if (start.voice == voice) first = std::max(first, start.frame);
  }
  fades.push_back({voice, first, first + ToFrames(seconds, sampleRate), playing->gain, to, stopAtEnd});
}

bool Mixer::IsWaiting(unsigned voice) const {
  return std::ranges::any_of(starts, [&](const Start& start) { return start.voice == voice; });
}

void Mixer::CancelStart(unsigned voice) {
  std::erase_if(starts, [&](const Start& start) { return start.voice == voice; });
}

void Mixer::CancelFade(unsigned voice) {
  std::erase_if(fades, [&](const Fade& fade) { return fade.voice == voice; });
}

void Mixer::StartVoice(Voice& voice, double from) {
  voice.state = Voice::State::Stopped;
  voice.at = 0;
  if (!voice.samples || voice.frames <= 0) return;
  const double at = from * voice.rate;
  if (at >= voice.frames && !voice.loop) return;  // starting past its end, it has nothing left to play
  voice.at = std::fmod(at, voice.frames);
  voice.state = Voice::State::Playing;
  voice.filter.Clear();
  skippedStale = true;
}

int Mixer::RunDueWork(int frames) {
  const int64_t frame = Now();
  std::erase_if(fades, [&](const Fade& fade) {
    if (frame < fade.first) return false;
    Voice* voice = Find(fade.voice);
    if (!voice) return true;
    const bool done = frame >= fade.last;
    const float t = done ? 1 : static_cast<float>(frame - fade.first) / static_cast<float>(fade.last - fade.first);
    voice->gain = Lerp(fade.from, fade.to, t);
    if (done && fade.stopAtEnd) {
      voice->state = Voice::State::Stopped;
      voice->at = 0;
    }
    return done;
  });
  std::erase_if(starts, [&](const Start& start) {
    if (frame < start.frame) {
      frames = static_cast<int>(std::min<int64_t>(frames, start.frame - frame));
      return false;
    }
    if (Voice* voice = Find(start.voice)) StartVoice(*voice, start.from);
    return true;
  });
  return frames;
}

void Mixer::MixVoice(Voice& voice, float* out, int frames) {
  float* sent = nullptr;
  if (voice.distortion) {
    const auto found = distortions.find(voice.distortion);
    if (found != distortions.end()) sent = found->second.input.data();
  }
  RenderVoice(voice, out, sent, frames);
}

void Mixer::RenderVoice(Voice& voice, float* out, float* sent, int frames) const {
  const double step = static_cast<double>(voice.pitch) * voice.rate / sampleRate;
  const int channels = voice.channels;
  for (int i = 0; i < frames; ++i) {
    // A voice resumed after a pause rises back from silence.
    float gain = voice.gain;
    if (voice.rising > 0) {
      gain *= 0.5f * (1 - std::cos(std::numbers::pi_v<float> * static_cast<float>(RELEASE_FRAMES - voice.rising) /
                                   static_cast<float>(RELEASE_FRAMES)));
      --voice.rising;
    }
    const float sendShare = gain / static_cast<float>(channels);
    const auto first = static_cast<int64_t>(voice.at);
    const auto fraction = static_cast<float>(voice.at - static_cast<double>(first));
    // The last frame leads back to the first of a loop; otherwise it is held.
    int64_t second = first + 1;
    if (second >= voice.frames) second = voice.loop ? 0 : first;
    float toSend = 0;
    for (int channel = 0; channel < channels; ++channel) {
      const float a = voice.samples[first * channels + channel] * STEP;
      const float b = voice.samples[second * channels + channel] * STEP;
      float sample = a + (b - a) * fraction;
      toSend += sample;
      if (voice.filtered) sample = voice.filter.Step(sample, channel) * voice.filterGain;
      sample *= gain;
      out[2 * i] += sample * voice.left[channel];
      out[2 * i + 1] += sample * voice.right[channel];
    }
    if (sent) sent[i] += toSend * sendShare;
    voice.at += step;
    if (voice.at >= voice.frames) {
      if (!voice.loop) {
        voice.state = Voice::State::Stopped;
        voice.at = 0;
        return;
      }
      voice.at = std::fmod(voice.at, voice.frames);
    }
  }
}

void Mixer::MixTails(float* out, int frames) {
  for (Tail& tail : tails) {
    const int count = std::min(frames, RELEASE_FRAMES - tail.at);
    const auto distortion = tail.distortion ? distortions.find(tail.distortion) : distortions.end();
    for (int i = 0; i < count; ++i) {
      out[2 * i] += tail.samples[2 * (tail.at + i)];
      out[2 * i + 1] += tail.samples[2 * (tail.at + i) + 1];
      if (distortion != distortions.end()) distortion->second.input[i] += tail.sent[tail.at + i];
    }
    tail.at += count;
  }
  // Moved down in place, so that the sound card's thread frees nothing.
  std::erase_if(tails, [](const Tail& tail) { return tail.at >= RELEASE_FRAMES; });
}

void Mixer::MixChunk(float* out, int frames) {
  for (auto& [id, voice] : voices) {
    if (voice.state == Voice::State::Playing && voice.samples) MixVoice(voice, out, frames);
  }
  MixTails(out, frames);
  for (auto& [id, distortion] : distortions) {
    for (int i = 0; i < frames; ++i) {
      float sample = distortion.lowPass.Step(distortion.input[i], 0);
      // Bent three times, the middle one turned over, as a valve stage would.
      const float bend = distortion.bend;
      sample = (1 + bend) * sample / (1 + bend * std::abs(sample));
      sample = -(1 + bend) * sample / (1 + bend * std::abs(sample));
      sample = (1 + bend) * sample / (1 + bend * std::abs(sample));
      sample = distortion.band.Step(sample, 0) * distortion.gain * CENTRE;
      out[2 * i] += sample;
      out[2 * i + 1] += sample;
    }
    std::fill_n(distortion.input.begin(), frames, 0.0f);
  }
  // The listener's volume, then a limit: many loud sounds at once are clipped at full scale, as the card takes it.
  for (int i = 0; i < frames * CHANNELS; ++i) out[i] = std::clamp(out[i] * masterGain, -1.0f, 1.0f);
}

void Mixer::Render(float* samples, int frames) {
  float* at = samples;
  for (int left = frames; left > 0;) {
    int chunk = std::min(left, CHUNK_FRAMES);
    std::fill_n(at, chunk * CHANNELS, 0.0f);
    {
      const std::lock_guard hold(lock);
      chunk = RunDueWork(chunk);
      MixChunk(at, chunk);
    }
    at += chunk * CHANNELS;
    left -= chunk;
    now.fetch_add(chunk, std::memory_order_relaxed);
  }
  const std::lock_guard hold(callbackLock);
  for (auto& [handle, callback] : callbacks)
    callback(std::span(samples, static_cast<size_t>(frames) * CHANNELS), CHANNELS);
}

void Mixer::SkipVoice(Voice& voice, int frames) const {
  voice.rising = std::max(0, voice.rising - frames);
  voice.at += static_cast<double>(voice.pitch) * voice.rate / sampleRate * frames;
  if (voice.at < voice.frames) return;
  if (voice.loop) {
    voice.at = std::fmod(voice.at, voice.frames);
  } else {
    voice.state = Voice::State::Stopped;
    voice.at = 0;
  }
}

void Mixer::PickPlaying() {
  if (!skippedStale) return;
  skipped.clear();
  for (auto& [id, voice] : voices) {
    if (voice.state == Voice::State::Playing && voice.samples) skipped.push_back(&voice);
  }
  skippedStale = false;
}

void Mixer::Advance(int frames) {
  // Nothing else renders meanwhile, so the lock is held throughout. Most voices stand still: those that play are
  // picked out once, and picked out again only once a voice may have started or gone.
  const std::lock_guard hold(lock);
  for (int left = frames; left > 0;) {
    if (starts.empty() && fades.empty() && tails.empty()) {
      // Nothing is scheduled and nothing falls silent, and nothing can be until the next call: each voice is moved
      // on by itself through the chunks the rest would be mixed in, to the very same place.
      PickPlaying();
      for (Voice* voice : skipped) {
        for (int rest = left; rest > 0 && voice->state == Voice::State::Playing; rest -= CHUNK_FRAMES) {
          SkipVoice(*voice, std::min(rest, CHUNK_FRAMES));
        }
      }
      now.fetch_add(left, std::memory_order_relaxed);
      return;
    }
    const int chunk = RunDueWork(std::min(left, CHUNK_FRAMES));
    PickPlaying();
    for (Voice* voice : skipped) {
      if (voice->state == Voice::State::Playing) SkipVoice(*voice, chunk);
    }
    for (Tail& tail : tails) tail.at += std::min(chunk, RELEASE_FRAMES - tail.at);
    std::erase_if(tails, [](const Tail& tail) { return tail.at >= RELEASE_FRAMES; });
    left -= chunk;
    now.fetch_add(chunk, std::memory_order_relaxed);
  }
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
  if (!audioUp) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning("No sound device ({}), so the game plays silently", SDL_GetError());
      return;
    }
    audioUp = true;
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
    // The sound part stays up until `CloseDevice`: shutting it down waits out the pause of the library's thread that
    // watches for new cards, a tenth of a second, which the window would wait for as it opens.
    Log::Warning("No sound device could be opened ({}), so the game plays silently", SDL_GetError());
    return;
  }
  SDL_PauseAudioDevice(output, suspended ? 1 : 0);
}

void Audio::CloseDevice() {
  if (output) SDL_CloseAudioDevice(output);  // Waits for a pull in progress.
  output = 0;
  if (std::exchange(audioUp, false)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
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

void Audio::Advance(double seconds) {
  if (output) throw std::logic_error("the mix cannot be moved on by hand while a sound device plays it");
  // The frames' fractions are carried over, so that many short steps add up to the time they stand for.
  static double owed = 0;
  owed += std::max(0.0, seconds) * Mixer::Get().SampleRate();
  const double frames = std::floor(owed);
  owed -= frames;
  Mixer::Get().Advance(static_cast<int>(std::min(frames, 1e9)));
}

float Audio::MasterVolume() { return masterVolume; }

void Audio::SetMasterVolume(float volume) {
  masterVolume = std::max(0.0f, volume);
  Mixer& mixer = Mixer::Get();
  const std::lock_guard hold(mixer.Lock());
  mixer.SetMasterGain(masterVolume);
}

int Audio::AddSampleCallback(SampleCallback callback) { return Mixer::Get().AddCallback(std::move(callback)); }

void Audio::RemoveSampleCallback(int handle) { Mixer::Get().RemoveCallback(handle); }
