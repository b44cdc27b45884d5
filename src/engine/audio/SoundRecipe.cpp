#include "engine/audio/SoundRecipe.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/core/Chance.h"
#include "engine/core/Math.h"

using Json = nlohmann::ordered_json;

namespace {

/// Longer is surely a slip of the keyboard, and would fill memory when synthesised.
constexpr double MAX_SECONDS = 60;

const std::pair<std::string_view, Wave> WAVES[] = {
    {"sine", Wave::Sine},         {"square", Wave::Square}, {"saw", Wave::Saw},
    {"triangle", Wave::Triangle}, {"noise", Wave::Noise},
};

/// A problem that the reader turns into an error naming the file and the entry.
struct Fault : std::runtime_error {
  using runtime_error::runtime_error;
};

template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
  throw Fault(fmt::vformat(format, fmt::make_format_args(args...)));
}

double Number(const Json& value, std::string_view key, double min, double max) {
  if (!value.is_number()) Fail("\"{}\" must be a number", key);
  const double number = value.get<double>();
  if (!(number >= min && number <= max)) Fail("\"{}\" is {}, but must lie in {}..{}", key, number, min, max);
  return number;
}

struct NumberField {
  std::string_view key;
  double min, max;
  void (*set)(SoundVoice&, double);
};

const NumberField NUMBER_FIELDS[] = {
    {"step", 0.001, MAX_SECONDS, [](SoundVoice& v, double x) { v.step = x; }},
    {"delay", 0, MAX_SECONDS, [](SoundVoice& v, double x) { v.delay = x; }},
    {"attack", 0, MAX_SECONDS, [](SoundVoice& v, double x) { v.attack = x; }},
    {"decay", 0, MAX_SECONDS, [](SoundVoice& v, double x) { v.decay = x; }},
    {"sustain", 0, 1, [](SoundVoice& v, double x) { v.sustain = static_cast<float>(x); }},
    {"release", 0, MAX_SECONDS, [](SoundVoice& v, double x) { v.release = x; }},
    {"sweep", -48, 48, [](SoundVoice& v, double x) { v.sweep = static_cast<float>(x); }},
    {"volume", 0, 1, [](SoundVoice& v, double x) { v.volume = static_cast<float>(x); }},
};

/// "A4" is 440 Hz; '#' raises a semitone and 'b' lowers one.
std::optional<float> NoteFrequency(std::string_view name) {
  static constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A to G above C
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int semitone = SEMITONES[name[0] - 'A'];
  size_t at = 1;
  if (name[at] == '#' || name[at] == 'b') semitone += name[at++] == '#' ? 1 : -1;
  const std::string_view octave = name.substr(at);
  if (octave.size() != 1 || octave[0] < '0' || octave[0] > '9') return std::nullopt;
  const int midi = (octave[0] - '0' + 1) * 12 + semitone;
  return static_cast<float>(440 * std::exp2((midi - 69) / 12.0));
}

Note ReadNote(std::string_view token) {
  Note note;
  const std::string_view pitch = token.substr(0, token.find('*'));
  if (pitch.size() < token.size()) {
    const std::string count(token.substr(pitch.size() + 1));
    if (count.empty() || count.size() > 3 || count.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(count) < 1) {
      Fail("note \"{}\" must end in \"*\" and a whole number of steps", token);
    }
    note.steps = std::stoi(count);
  }
  if (pitch == "-") return note;
  if (const auto frequency = NoteFrequency(pitch)) {
    note.frequency = *frequency;
    return note;
  }
  char* end = nullptr;
  const std::string text(pitch);
  const double hertz = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(hertz >= 1 && hertz <= 96000)) {
    Fail("\"{}\" is no note: write a name such as \"C4\" or \"F#5\", a frequency in Hz, or \"-\" for a rest", token);
  }
  note.frequency = static_cast<float>(hertz);
  return note;
}

std::vector<Note> ReadNotes(const Json& value) {
  if (!value.is_string()) Fail("\"notes\" must be a text of notes such as \"C4 E4 G4*2\"");
  std::vector<Note> notes;
  std::istringstream tokens(value.get<std::string>());
  for (std::string token; tokens >> token;) notes.push_back(ReadNote(token));
  if (notes.empty()) Fail("\"notes\" holds no notes");
  return notes;
}

Wave ReadWave(const Json& value) {
  for (const auto& [name, wave] : WAVES) {
    if (value.is_string() && value.get<std::string>() == name) return wave;
  }
  Fail("\"wave\" is {}, but must be sine, square, saw, triangle or noise", value.dump());
}

/// `fields` holds the voice's own fields over those its entry gives all of its voices.
SoundVoice ReadVoice(const Json& fields) {
  SoundVoice voice;
  for (const auto& [key, value] : fields.items()) {
    if (key == "wave") {
      voice.wave = ReadWave(value);
    } else if (key == "notes") {
      voice.notes = ReadNotes(value);
    } else if (const auto* field = std::ranges::find(NUMBER_FIELDS, key, &NumberField::key);
               field != std::end(NUMBER_FIELDS)) {
      field->set(voice, Number(value, key, field->min, field->max));
    } else {
      Fail("unknown field \"{}\"", key);
    }
  }
  if (voice.notes.empty()) Fail("needs \"notes\", such as \"C4 E4 G4\"");
  return voice;
}

SoundRecipe ReadRecipe(const std::string& name, const Json& entry) {
  if (!entry.is_object()) Fail("must be an object of fields");
  SoundRecipe recipe{name};
  Json shared = entry;
  shared.erase("voices");
  if (shared.contains("loop")) {
    if (!shared["loop"].is_boolean()) Fail("\"loop\" must be true or false");
    recipe.loop = shared["loop"].get<bool>();
    shared.erase("loop");
  }
  if (!entry.contains("voices")) {
    recipe.voices.push_back(ReadVoice(shared));
  } else {
    const Json& voices = entry["voices"];
    if (!voices.is_array() || voices.empty()) Fail("\"voices\" must be a list of one or more voices");
    for (size_t i = 0; i < voices.size(); ++i) {
      if (!voices[i].is_object() || voices[i].contains("voices") || voices[i].contains("loop")) {
        Fail("voice {} must be an object of fields, without \"voices\" or \"loop\"", i + 1);
      }
      Json fields = shared;
      fields.update(voices[i]);
      try {
        recipe.voices.push_back(ReadVoice(fields));
      } catch (const Fault& fault) {
        Fail("voice {}: {}", i + 1, fault.what());
      }
    }
  }
  if (recipe.Length() > MAX_SECONDS)
    Fail("lasts {} s, but a sound may last at most {} s", recipe.Length(), MAX_SECONDS);
  return recipe;
}

/// Duplicate names would otherwise quietly keep the last.
Json ParseWithoutDuplicates(std::string_view text, std::string_view file) {
  std::set<std::string> names;
  const auto check = [&](int depth, Json::parse_event_t event, Json& parsed) {
    if (depth == 1 && event == Json::parse_event_t::key && !names.insert(parsed.get<std::string>()).second) {
      throw std::runtime_error(fmt::format("{}: \"{}\" is there twice", file, parsed.get<std::string>()));
    }
    return true;
  };
  try {
    return Json::parse(text, check, true, true);
  } catch (const Json::exception& error) {
    throw std::runtime_error(fmt::format("{}: not valid JSON: {}", file, error.what()));
  }
}

double Held(const SoundVoice& voice, double t) {
  if (t < voice.attack) return t / voice.attack;
  t -= voice.attack;
  if (t < voice.decay) return 1 - (1 - voice.sustain) * t / voice.decay;
  return voice.sustain;
}

}  // namespace

double Envelope(const SoundVoice& voice, double t, double gate) {
  if (t < gate) return Held(voice, t);
  if (voice.release <= 0) return 0;
  return Held(voice, gate) * std::max(0.0, 1 - (t - gate) / voice.release);
}

float Oscillate(Wave wave, double phase, float noise) {
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(2 * std::numbers::pi * phase));
    case Wave::Square:
      return phase < 0.5 ? 1.0f : -1.0f;
    case Wave::Saw:
      return static_cast<float>(2 * phase - 1);
    case Wave::Triangle:
      return static_cast<float>(4 * std::abs(phase - 0.5) - 1);
    case Wave::Noise:
      return noise;
  }
  return 0;
}

namespace {

/// One note's oscillator under its envelope, sounded a frame at a time from its start.
class NoteSound {
 public:
  /// Takes the voice's noise from `dice`, which the note goes on from as it sounds.
  NoteSound(const SoundVoice& voice, const Note& note, int sampleRate, const Dice& dice)
      : voice(&voice),
        frequency(note.frequency),
        gate(note.steps * voice.step),
        sounding(gate + voice.release),
        // Most voices hold their pitch, and a note's samples are made many thousand times over: the sweep's power of
        // two, 1 without a sweep, is worked out only where there is one.
        steady(note.frequency / static_cast<double>(sampleRate)),
        sampleRate(sampleRate),
        dice(dice) {
    noise = this->dice.Range(-1.0f, 1.0f);
  }

  /// Frames from the note's start to the end of its release.
  int64_t Frames() const { return ToLong(std::ceil(sounding * sampleRate)); }
  /// Frames sounded so far.
  int64_t Frame() const { return frame; }
  /// The voice's noise as the note leaves it.
  const Dice& Noise() const { return dice; }

  /// The current frame's sample.
  float Sample() const {
    return static_cast<float>(voice->volume * Envelope(*voice, Time(), gate)) * Oscillate(voice->wave, phase, noise);
  }
  void Advance() {
    phase += voice->sweep == 0 ? steady : frequency * std::exp2(voice->sweep * Time() / sounding / 12) / sampleRate;
    if (phase >= 1) {
      phase -= std::floor(phase);
      noise = dice.Range(-1.0f, 1.0f);
    }
    ++frame;
  }

 private:
  double Time() const { return static_cast<double>(frame) / sampleRate; }

  const SoundVoice* voice;
  double frequency, gate, sounding, steady;
  int sampleRate;
  Dice dice;
  int64_t frame = 0;
  double phase = 0;
  float noise = 0;
};

/// A stretch of one note that lands on consecutive frames of the sound: the whole note, or, in a loop, the part
/// before its release wraps to the start and each pass after.
struct NotePart {
  NoteSound sound;
  /// The sound's frame of the note's frame 0 in this stretch.
  int64_t origin;
  /// The note's frame after the stretch.
  int64_t end;
};

/// A voice's notes as stretches, in the order the notes play and, within one, the order of its frames. Each starts
/// from where the note stands at its first frame, so stretches can be sounded side by side, a block at a time.
void AddParts(const SoundVoice& voice, uint64_t seed, int sampleRate, int64_t size, bool wrap,
              std::vector<NotePart>& parts) {
  // The noise runs on from note to note, so a noise voice's notes are followed through to find where the next starts.
  const bool noisy = voice.wave == Wave::Noise;
  Dice dice(seed);
  double onsetSeconds = voice.delay;
  for (const Note& note : voice.notes) {
    const double at = onsetSeconds;
    onsetSeconds += note.steps * voice.step;
    if (note.frequency <= 0) continue;
    const int64_t onset = ToLong(RoundAway(at * sampleRate));
    NoteSound sound(voice, note, sampleRate, dice);
    const int64_t frames = sound.Frames();
    // Past the sound's end a note stops, or in a loop goes on from the start.
    const int64_t end = wrap ? frames : std::clamp<int64_t>(size - onset, 0, frames);
    int64_t pass = onset / size;
    for (int64_t from = 0; from < end; ++pass) {
      const int64_t to = std::min(end, (pass + 1) * size - onset);
      while (sound.Frame() < from) sound.Advance();
      parts.push_back({sound, onset - pass * size, to});
      from = to;
    }
    if (noisy) {
      while (sound.Frame() < end) sound.Advance();
      dice = sound.Noise();
    }
  }
}

/// Frames made at a time: the sound is summed in floats a block at a time and kept in steps, so that a long one is
/// never held in floats whole.
constexpr int64_t BLOCK_FRAMES = 4096;

}  // namespace

double SoundRecipe::Length() const {
  double length = 0;
  for (const SoundVoice& voice : voices) {
    int steps = 0;
    for (const Note& note : voice.notes) steps += note.steps;
    length = std::max(length, voice.delay + steps * voice.step + (loop ? 0 : voice.release));
  }
  return length;
}

std::vector<SoundRecipe> ParseSoundRecipes(std::string_view text, std::string_view file) {
  const Json root = ParseWithoutDuplicates(text, file);
  if (!root.is_object()) throw std::runtime_error(fmt::format("{}: must hold an object of named sounds", file));
  std::vector<SoundRecipe> recipes;
  for (const auto& [name, entry] : root.items()) {
    try {
      recipes.push_back(ReadRecipe(name, entry));
    } catch (const Fault& fault) {
      throw std::runtime_error(fmt::format("{}: \"{}\": {}", file, name, fault.what()));
    }
  }
  return recipes;
}

std::vector<SoundRecipe> ReadSoundRecipes(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw std::runtime_error(fmt::format("{}: cannot be read", file.string()));
  std::ostringstream text;
  text << stream.rdbuf();
  return ParseSoundRecipes(text.str(), file.string());
}

AudioClip Synthesize(const SoundRecipe& recipe, int sampleRate) {
  const int64_t size = ToLong(std::ceil(recipe.Length() * sampleRate));
  std::vector<int16_t> steps(static_cast<size_t>(std::max<int64_t>(size, 0)));
  if (steps.empty()) return AudioClip(std::move(steps), 1, sampleRate, recipe.name);
  std::vector<NotePart> parts;
  for (size_t index = 0; index < recipe.voices.size(); ++index) {
    AddParts(recipe.voices[index], index + 1, sampleRate, size, recipe.loop, parts);
  }
  std::vector<float> block;
  for (int64_t first = 0; first < size; first += BLOCK_FRAMES) {
    const int64_t last = std::min(size, first + BLOCK_FRAMES);
    block.assign(static_cast<size_t>(last - first), 0.0f);
    // Each frame sums its notes in the order they play, as the whole sound summed at once would.
    for (NotePart& part : parts) {
      const int64_t stop = std::min(part.end, last - part.origin);
      for (int64_t frame = part.sound.Frame(); frame < stop; ++frame) {
        block[static_cast<size_t>(part.origin + frame - first)] += part.sound.Sample();
        part.sound.Advance();
      }
    }
    std::ranges::transform(block, steps.begin() + first, AudioClip::ToStep);
  }
  return AudioClip(std::move(steps), 1, sampleRate, recipe.name);
}
