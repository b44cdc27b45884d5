#include "engine/audio/Sounds.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <optional>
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

using ClipPtr = std::shared_ptr<const AudioClip>;

struct Entry {
  SoundRecipe recipe;
  std::string file;
  bool isLong = false;
  /// A short sound once made, or a long one made on the spot, while among those kept.
  ClipPtr clip;
  /// A long sound made beside the game, while something holds it.
  std::weak_ptr<const AudioClip> held;
  /// The clip while `Prepare` has it made beside the main thread.
  std::future<ClipPtr> making;
  /// Frames that a finished long clip has waited to be taken.
  int untakenFrames = 0;
  /// When the kept short clip was last asked for, by the library's count of calls.
  uint64_t lastAsked = 0;
  /// Made ahead and kept for good, outside the shares of the kept clips.
  bool keptForGood = false;
};

struct OneShot {
  AudioSource source;
  std::string name;
};

struct Library {
  bool loaded = false;
  std::vector<Entry> entries;
  std::map<std::string, size_t, std::less<>> byName;
  /// The entries that `Prepare` started and nothing has taken yet.
  std::vector<size_t> preparing;
  std::vector<OneShot> oneShots;
  /// Bytes of the short clips kept and of the long ones, and the calls for clips so far.
  size_t keptShortBytes = 0, keptLongBytes = 0;
  uint64_t asked = 0;
  AudioSource music[2];
  int currentMusic = 0;
  std::string musicName;
  /// Music asked for before its clip was made: it is made beside the main thread and starts once `Collect` finds
  /// it ready, late by as little as that takes, while it would still be fading in.
  struct WaitingMusic {
    float volume;
    double delay, from, askedAt;
  };
  std::optional<WaitingMusic> waitingMusic;
};

Library& TheLibrary() {
  static Library library;
  return library;
}

/// The recipes of a folder, by name.
struct Recipes {
  std::vector<Entry> entries;
  std::map<std::string, size_t, std::less<>> byName;
};

Recipes ReadFolder(const fs::path& folder) {
  if (!fs::is_directory(folder)) throw std::runtime_error("there is no folder of sounds at " + folder.string());
  std::vector<fs::path> files;
  for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
    if (file.path().extension() == ".json") files.push_back(file.path());
  }
  std::ranges::sort(files);
  Recipes read;
  for (const fs::path& file : files) {
    for (SoundRecipe& recipe : ReadSoundRecipes(file)) {
      if (const auto earlier = read.byName.find(recipe.name); earlier != read.byName.end()) {
        throw std::runtime_error(fmt::format("{}: \"{}\": is already a sound of {}", file.string(), recipe.name,
                                             read.entries[earlier->second].file));
      }
      read.byName.emplace(recipe.name, read.entries.size());
      const bool isLong = recipe.Length() > Sounds::LONG_SOUND_SECONDS;
      read.entries.push_back({.recipe = std::move(recipe), .file = file.string(), .isLong = isLong});
    }
  }
  return read;
}

void Adopt(Recipes read) {
  Library& library = TheLibrary();
  library.entries = std::move(read.entries);
  library.byName = std::move(read.byName);
  library.preparing.clear();
  library.keptShortBytes = library.keptLongBytes = 0;
  library.loaded = true;
}

size_t BytesOf(const AudioClip& clip) { return static_cast<size_t>(clip.Frames()) * clip.Channels() * sizeof(int16_t); }

/// Keeps a clip just made, letting go of those of its length (short or long) asked for least lately, that nothing
/// else holds, while the kept clips of that length come to more than their share.
void Keep(Entry& entry, ClipPtr clip) {
  Library& library = TheLibrary();
  size_t& keptBytes = entry.isLong ? library.keptLongBytes : library.keptShortBytes;
  const size_t share = entry.isLong ? Sounds::KEPT_LONG_SOUND_BYTES : Sounds::KEPT_SHORT_SOUND_BYTES;
  keptBytes += BytesOf(*clip);
  entry.clip = std::move(clip);
  entry.lastAsked = ++library.asked;
  while (keptBytes > share) {
    Entry* oldest = nullptr;
    for (Entry& kept : library.entries) {
      if (kept.clip && !kept.keptForGood && kept.isLong == entry.isLong && &kept != &entry &&
          kept.clip.use_count() == 1 && (!oldest || kept.lastAsked < oldest->lastAsked)) {
        oldest = &kept;
      }
    }
    if (!oldest) break;
    keptBytes -= BytesOf(*oldest->clip);
    oldest->clip.reset();
  }
}

/// The shipped recipes being read on a worker thread since a `ReadingAhead`, until the first use takes them.
std::future<Recipes>& RecipesOnTheirWay() {
  static std::future<Recipes> reading;
  return reading;
}

Entry* Find(std::string_view name) {
  Library& library = TheLibrary();
  if (!library.loaded) {
    if (std::future<Recipes>& reading = RecipesOnTheirWay(); reading.valid()) {
      Adopt(reading.get());
    } else {
      Sounds::Load(Paths::Asset("data/sound"));
    }
  }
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

/// True when `Clip` can hand the entry's clip out without making it on the spot.
bool IsAtHand(const Entry& entry) {
  if (entry.clip || !entry.held.expired()) return true;
  return entry.making.valid() && entry.making.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void StartMusic(std::string_view name, float volume, double delay, double from) {
  Library& library = TheLibrary();
  library.currentMusic ^= 1;
  AudioSource& next = library.music[library.currentMusic];
  next.SetClip(Sounds::Clip(name));
  next.SetLoop(true);
  next.SetVolume(0);
  next.Play(delay, from);
  next.FadeTo(volume, Sounds::MUSIC_FADE_SECONDS);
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
  // What is read ahead is over before it could be taken in place of these.
  if (std::future<Recipes>& reading = RecipesOnTheirWay(); reading.valid()) {
    reading.wait();
    reading = {};
  }
  Adopt(ReadFolder(folder));
}

Sounds::ReadingAhead::ReadingAhead(std::vector<std::string> made) {
  if (TheLibrary().loaded || RecipesOnTheirWay().valid()) return;
  RecipesOnTheirWay() = std::async(
      std::launch::async, [folder = Paths::Asset("data/sound"), made = std::move(made), rate = Audio::SampleRate()] {
        Recipes read = ReadFolder(folder);
        for (const std::string& name : made) {
          const auto found = read.byName.find(name);
          if (found == read.byName.end()) continue;
          Entry& entry = read.entries[found->second];
          entry.clip = std::make_shared<const AudioClip>(Synthesize(entry.recipe, rate));
          entry.keptForGood = true;
        }
        return read;
      });
}

Sounds::ReadingAhead::~ReadingAhead() {
  if (RecipesOnTheirWay().valid()) RecipesOnTheirWay().wait();
}

bool Sounds::Has(std::string_view name) { return Find(name) != nullptr; }

std::shared_ptr<const AudioClip> Sounds::Clip(std::string_view name) {
  Entry* entry = Find(name);
  if (!entry) throw std::out_of_range(fmt::format("there is no sound named \"{}\"", name));
  if (entry->clip) {
    entry->lastAsked = ++TheLibrary().asked;
    return entry->clip;
  }
  if (ClipPtr held = entry->held.lock()) return held;
  // A long sound that the game had made beside it (music, a biome's loop) was announced, and will be again the next
  // time; one asked for on the spot holds up the frame that asks for it, each time it is made.
  const bool prepared = entry->making.valid();
  ClipPtr made = prepared ? entry->making.get()
                          : std::make_shared<const AudioClip>(Synthesize(entry->recipe, Audio::SampleRate()));
  if (entry->isLong && prepared) {
    entry->held = made;
  } else {
    Keep(*entry, made);
  }
  return made;
}

void Sounds::Prepare(std::string_view name) {
  Entry* entry = Find(name);
  if (!entry || entry->clip || !entry->held.expired() || entry->making.valid()) return;
  // The thread has its own copy of the recipe, since a `Load` may replace the entries meanwhile.
  entry->making = std::async(std::launch::async, [recipe = entry->recipe, rate = Audio::SampleRate()] {
    return std::make_shared<const AudioClip>(Synthesize(recipe, rate));
  });
  entry->untakenFrames = 0;
  Library& library = TheLibrary();
  const auto index = static_cast<size_t>(entry - library.entries.data());
  if (std::ranges::find(library.preparing, index) == library.preparing.end()) library.preparing.push_back(index);
}

void Sounds::Collect() {
  Library& library = TheLibrary();
  const auto letGoWhenDone = [](AudioSource& source) {
    if (source.Clip() && !source.IsPlaying() && !source.IsPaused()) source.SetClip(nullptr);
  };
  if (library.waitingMusic) {
    const Entry* entry = Find(library.musicName);
    if (!entry) {
      library.waitingMusic.reset();  // gone with a new set of sounds
    } else if (IsAtHand(*entry)) {
      const Library::WaitingMusic waiting = *std::exchange(library.waitingMusic, std::nullopt);
      const double late = Audio::MixTime() - waiting.askedAt;
      StartMusic(library.musicName, waiting.volume, std::max(0.0, waiting.delay - late), waiting.from);
    } else if (!entry->making.valid()) {
      Prepare(library.musicName);  // taken and let go meanwhile
    }
  }
  for (AudioSource& music : library.music) letGoWhenDone(music);
  for (OneShot& oneShot : library.oneShots) letGoWhenDone(oneShot.source);
  std::erase_if(library.preparing, [&](size_t index) {
    Entry& entry = library.entries[index];
    if (!entry.making.valid()) return true;  // taken
    if (entry.making.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    if (!entry.isLong) {
      Keep(entry, entry.making.get());
      return true;
    }
    if (++entry.untakenFrames < UNTAKEN_PREPARATION_FRAMES) return false;
    entry.making = {};
    return true;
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
  if (name == library.musicName && library.waitingMusic) {
    library.waitingMusic->volume = volume;
    return;
  }
  if (name == library.musicName && playing.IsPlaying()) return playing.FadeTo(volume, MUSIC_FADE_SECONDS);
  const Entry* entry = Find(name);
  if (!entry) {
    Log::Error("There is no sound named \"{}\"", name);
    return;
  }
  if (playing.IsPlaying()) playing.FadeOut(MUSIC_FADE_SECONDS);
  library.musicName = name;
  library.waitingMusic.reset();
  if (!entry->isLong || IsAtHand(*entry)) return StartMusic(name, volume, delay, from);
  Prepare(name);
  library.waitingMusic = Library::WaitingMusic{volume, delay, from, Audio::MixTime()};
}

void Sounds::StopMusic() {
  Library& library = TheLibrary();
  library.music[library.currentMusic].FadeOut(MUSIC_FADE_SECONDS);
  library.musicName.clear();
  library.waitingMusic.reset();
}

const std::string& Sounds::Music() { return TheLibrary().musicName; }
