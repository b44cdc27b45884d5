/*
 * Registers a distortion with the mixer for as long as the object lives, and holds the mixer's
 * lock around each change made there.
 */
#include "engine/audio/AudioEffects.h"

#include "engine/audio/internal/Mixer.h"

using audio::Mixer;

Distortion::Distortion(DistortionSettings settings) : settings(settings) {
  Mixer& mixer = Mixer::Get();
  const std::lock_guard hold(mixer.Lock());
  // Voices that send here carry this number; theirs is 0 without a send.
  slot = mixer.AddDistortion(settings);
}

Distortion::~Distortion() {
  Mixer& mixer = Mixer::Get();
  const std::lock_guard hold(mixer.Lock());
  mixer.RemoveDistortion(slot);
}

void Distortion::SetSettings(DistortionSettings newSettings) {
  settings = newSettings;
  Mixer& mixer = Mixer::Get();
  const std::lock_guard hold(mixer.Lock());
  mixer.SetDistortion(slot, settings);
}
