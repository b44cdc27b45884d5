#include "engine/audio/AudioEffects.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/efx.h>

#include <algorithm>

#include "engine/audio/internal/Mixer.h"

Distortion::Distortion(DistortionSettings settings) {
  if (!audio::Mixer::Get().IsWorking()) return;
  alGenEffects(1, &effect);
  alEffecti(effect, AL_EFFECT_TYPE, AL_EFFECT_DISTORTION);
  alGenAuxiliaryEffectSlots(1, &slot);
  SetSettings(settings);
}

Distortion::~Distortion() {
  if (slot) alDeleteAuxiliaryEffectSlots(1, &slot);
  if (effect) alDeleteEffects(1, &effect);
}

void Distortion::SetSettings(DistortionSettings newSettings) {
  settings = newSettings;
  if (!slot) return;
  // Out-of-range values would be refused one by one, leaving a mix of old and new settings.
  alEffectf(effect, AL_DISTORTION_EDGE, std::clamp(settings.edge, 0.0f, 1.0f));
  alEffectf(effect, AL_DISTORTION_GAIN, std::clamp(settings.gain, 0.01f, 1.0f));
  alEffectf(effect, AL_DISTORTION_LOWPASS_CUTOFF, std::clamp(settings.lowpassCutoff, 80.0f, 24000.0f));
  alEffectf(effect, AL_DISTORTION_EQCENTER, std::clamp(settings.bandCentre, 80.0f, 24000.0f));
  alEffectf(effect, AL_DISTORTION_EQBANDWIDTH, std::clamp(settings.bandWidth, 80.0f, 24000.0f));
  // A slot copies its effect when it is loaded, so every change is loaded again.
  alAuxiliaryEffectSloti(slot, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(effect));
}
