#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

/// The shape of an oscillator's wave. Noise is random steps, taken `frequency` times a second.
enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// One note of a voice: a frequency in Hz (0 is a rest) held for a number of steps.
struct Note {
  float frequency = 0;
  int steps = 1;

  bool operator==(const Note&) const = default;
};

/// One voice of a sound: an oscillator that plays its notes one after another, each shaped by the same envelope.
struct SoundVoice {
  Wave wave = Wave::Sine;
  std::vector<Note> notes;
  /// Seconds a step of a note is held.
  double step = 0.1;
  /// Seconds from the sound's start to the first note.
  double delay = 0;
  /// The envelope: seconds to rise to full, seconds to fall to `sustain` (0..1), seconds to fade out once the note
  /// is let go. A release rings on under the following notes.
  double attack = 0.005;
  double decay = 0;
  float sustain = 1;
  double release = 0.05;
  /// Semitones that each note's pitch slides over its sound, up or down.
  float sweep = 0;
  /// 0..1, of the loudest point.
  float volume = 0.5f;
};

/// A sound described as data and turned into samples when first needed.
struct SoundRecipe {
  std::string name;
  std::vector<SoundVoice> voices;
  /// For music: the sound ends exactly where its notes do, and release tails wrap around to its start, so that it
  /// loops without a seam.
  bool loop = false;

  /// In seconds.
  double Length() const;
};

/// Reads the recipes in one file, in their order there. Throws naming the file and the entry at the first fault.
std::vector<SoundRecipe> ReadSoundRecipes(const std::filesystem::path& file);
/// The same from text; `file` names it in errors.
std::vector<SoundRecipe> ParseSoundRecipes(std::string_view text, std::string_view file);

/// A voice's envelope, 0..1, `t` seconds into a note held down for `gate` seconds, its release included.
double Envelope(const SoundVoice& voice, double t, double gate);
/// One sample of `wave`, -1..1, at `phase` (0..1) through its cycle; noise is the step it holds.
float Oscillate(Wave wave, double phase, float noise);

/// Renders a recipe into a mono clip. The same recipe always gives the same samples.
AudioClip Synthesize(const SoundRecipe& recipe, int sampleRate);
