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

/// Adds one note, starting `onset` frames in, to `samples`; past the end it wraps when `wrap` is set.
void AddNote(const SoundVoice& voice, const Note& note, int64_t onset, int sampleRate, Dice& dice, bool wrap,
             std::vector<float>& samples) {
  const double gate = note.steps * voice.step;
  const double sounding = gate + voice.release;
  const int64_t frames = ToLong(std::ceil(sounding * sampleRate));
  const auto size = static_cast<int64_t>(samples.size());
  // Most voices hold their pitch, and a note's samples are made many thousand times over: the sweep's power of two,
  // 1 without a sweep, is worked out only where there is one.
  const double steady = note.frequency / static_cast<double>(sampleRate);
  double phase = 0;
  float noise = dice.Range(-1.0f, 1.0f);
  for (int64_t i = 0; i < frames; ++i) {
    int64_t at = onset + i;
    if (at >= size) {
      if (!wrap) break;
      at %= size;
    }
    const double t = static_cast<double>(i) / sampleRate;
    samples[at] += static_cast<float>(voice.volume * Envelope(voice, t, gate)) * Oscillate(voice.wave, phase, noise);
    phase += voice.sweep == 0 ? steady : note.frequency * std::exp2(voice.sweep * t / sounding / 12) / sampleRate;
    if (phase >= 1) {
      phase -= std::floor(phase);
      noise = dice.Range(-1.0f, 1.0f);
    }
  }
}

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
  std::vector<float> samples(static_cast<size_t>(ToLong(std::ceil(recipe.Length() * sampleRate))));
  if (samples.empty()) return AudioClip({}, 1, sampleRate, recipe.name);
  for (size_t index = 0; index < recipe.voices.size(); ++index) {
    const SoundVoice& voice = recipe.voices[index];
    Dice dice(index + 1);
    double onset = voice.delay;
    for (const Note& note : voice.notes) {
      if (note.frequency > 0) {
        AddNote(voice, note, ToLong(RoundAway(onset * sampleRate)), sampleRate, dice, recipe.loop, samples);
      }
      onset += note.steps * voice.step;
    }
  }
  return AudioClip(std::move(samples), 1, sampleRate, recipe.name);
}
