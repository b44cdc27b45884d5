#include "engine/audio/Sounds.h"

#include <future>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace fs = std::filesystem;

namespace {

/// Enough for taps ten times a second over a few longer sounds.
constexpr size_t ONE_SHOT_SOURCES = 24;

struct Entry {
  SoundRecipe recipe;
  std::string file;
  std::shared_ptr<const AudioClip> clip;
  /// The clip while `Prepare` has it made beside the main thread.
  std::future<std::shared_ptr<const AudioClip>> making;
};

struct OneShot {
  AudioSource source;
  std::string name;
};

struct Library {
  bool loaded = false;
  std::vector<Entry> entries;
  std::map<std::string, size_t, std::less<>> byName;
  std::vector<OneShot> oneShots;
  AudioSource music[2];
  int currentMusic = 0;
  std::string musicName;
};

Library& TheLibrary() {
  static Library library;
  return library;
}

Entry* Find(std::string_view name) {
  Library& library = TheLibrary();
  if (!library.loaded) Sounds::Load(Paths::Asset("data/sound"));
  const auto found = library.byName.find(name);
  return found == library.byName.end() ? nullptr : &library.entries[found->second];
}

/// Logs unknown names, since sounds are asked for by code and content that should know them.
std::shared_ptr<const AudioClip> ClipOrNone(std::string_view name) {
  if (!Find(name)) {
    Log::Error("There is no sound named \"{}\"", name);
    return nullptr;
  }
  return Sounds::Clip(name);
}

OneShot* FreeOneShot() {
  Library& library = TheLibrary();
  if (library.oneShots.empty()) library.oneShots.resize(ONE_SHOT_SOURCES);
  for (OneShot& oneShot : library.oneShots) {
    if (!oneShot.source.IsPlaying()) return &oneShot;
  }
  return nullptr;
}

void PlayOnce(std::string_view name, float volume, std::optional<Vec3> position) {
  const auto clip = ClipOrNone(name);
  OneShot* oneShot = clip ? FreeOneShot() : nullptr;
  if (!oneShot) return;
  oneShot->name = name;
  oneShot->source.SetClip(clip);
  oneShot->source.SetVolume(volume);
  oneShot->source.SetPosition(position);
  oneShot->source.Play();
}

}  // namespace

void Sounds::Load(const fs::path& folder) {
  if (!fs::is_directory(folder)) throw std::runtime_error("there is no folder of sounds at " + folder.string());
  std::vector<fs::path> files;
  for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
    if (file.path().extension() == ".json") files.push_back(file.path());
  }
  std::ranges::sort(files);
  Library loaded;
  for (const fs::path& file : files) {
    for (SoundRecipe& recipe : ReadSoundRecipes(file)) {
      if (const auto earlier = loaded.byName.find(recipe.name); earlier != loaded.byName.end()) {
        throw std::runtime_error(fmt::format("{}: \"{}\": is already a sound of {}", file.string(), recipe.name,
                                             loaded.entries[earlier->second].file));
      }
      loaded.byName.emplace(recipe.name, loaded.entries.size());
      loaded.entries.push_back({std::move(recipe), file.string(), nullptr, {}});
    }
  }
  Library& library = TheLibrary();
  library.entries = std::move(loaded.entries);
  library.byName = std::move(loaded.byName);
  library.loaded = true;
}

bool Sounds::Has(std::string_view name) { return Find(name) != nullptr; }

std::shared_ptr<const AudioClip> Sounds::Clip(std::string_view name) {
  Entry* entry = Find(name);
  if (!entry) throw std::out_of_range(fmt::format("there is no sound named \"{}\"", name));
  if (!entry->clip) {
    entry->clip = entry->making.valid()
                      ? entry->making.get()
                      : std::make_shared<const AudioClip>(Synthesize(entry->recipe, Audio::SampleRate()));
  }
  return entry->clip;
}

void Sounds::Prepare(std::string_view name) {
  Entry* entry = Find(name);
  if (!entry || entry->clip || entry->making.valid()) return;
  // The thread has its own copy of the recipe, since a `Load` may replace the entries meanwhile.
  entry->making = std::async(std::launch::async, [recipe = entry->recipe, rate = Audio::SampleRate()] {
    return std::make_shared<const AudioClip>(Synthesize(recipe, rate));
  });
}

void Sounds::Play(std::string_view name, float volume) { PlayOnce(name, volume, std::nullopt); }

void Sounds::PlayAt(std::string_view name, Vec3 position) { PlayOnce(name, 1, position); }

void Sounds::Stop(std::string_view name) {
  for (OneShot& oneShot : TheLibrary().oneShots) {
    if (oneShot.name == name) oneShot.source.Stop();
  }
}

void Sounds::PlayMusic(std::string_view name, float volume, double delay, double from) {
  Library& library = TheLibrary();
  AudioSource& playing = library.music[library.currentMusic];
  if (name == library.musicName && playing.IsPlaying()) return playing.FadeTo(volume, MUSIC_FADE_SECONDS);
  const auto clip = ClipOrNone(name);
  if (!clip) return;
  if (playing.IsPlaying()) playing.FadeOut(MUSIC_FADE_SECONDS);
  library.currentMusic ^= 1;
  AudioSource& next = library.music[library.currentMusic];
  next.SetClip(clip);
  next.SetLoop(true);
  next.SetVolume(0);
  next.Play(delay, from);
  next.FadeTo(volume, MUSIC_FADE_SECONDS);
  library.musicName = name;
}

void Sounds::StopMusic() {
  Library& library = TheLibrary();
  library.music[library.currentMusic].FadeOut(MUSIC_FADE_SECONDS);
  library.musicName.clear();
}

const std::string& Sounds::Music() { return TheLibrary().musicName; }
