#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

/// The game's authored sounds, played by name: the recipes in data/sound/, each made into a clip when first used,
/// and one music track at a time. Main thread; only the making of a prepared clip runs beside it.
namespace Sounds {

/// Seconds over which one music track gives way to the next.
inline constexpr double MUSIC_FADE_SECONDS = 1.5;

/// Reads every recipe file of `folder`, in place of those read before. Throws naming the file and entry of the first
/// fault, or of a name given twice. Without this call the shipped sounds are read on first use.
void Load(const std::filesystem::path& folder);

/// While it lives, the shipped recipes are read on a worker thread, so that the first sound asked for, often well
/// after, need not wait for them; errors in the files come out of that first use as they would without it. Its end
/// waits for the reading, which must not outlast what it reads with. Nothing is read ahead once sounds are read.
/// The sounds named in `made` are made there too, once they are read, and kept for good: a sound that comes without
/// warning in the middle of play (a hint's chime) then costs its frame nothing. An unknown name is left alone.
class ReadingAhead {
 public:
  explicit ReadingAhead(std::vector<std::string> made = {});
  ~ReadingAhead();
  ReadingAhead(const ReadingAhead&) = delete;
  ReadingAhead& operator=(const ReadingAhead&) = delete;
};

bool Has(std::string_view name);
/// Sounds longer than this, the music and the loops beneath it at about a megabyte each, are held only while
/// something plays them and are made again for a later play. Shorter ones are kept once made.
inline constexpr double LONG_SOUND_SECONDS = 2;
/// Bytes of short sounds kept for the next call: those asked for most lately, so that a long game, which comes to
/// play most of the sounds, does not keep them all.
inline constexpr size_t KEPT_SHORT_SOUND_BYTES = 1 << 20;
/// The same for long sounds made on the spot: room for the few that come back again and again (a chest's loop, an
/// upgrade's chimes), each of which would otherwise be made anew in the frame that plays it.
inline constexpr size_t KEPT_LONG_SOUND_BYTES = 768 << 10;
/// Made on the first call, or taken from `Prepare`. A short sound is kept from then on, while it is among the
/// sounds asked for most lately (`KEPT_SHORT_SOUND_BYTES`) or something holds it, and so is a long one made on the
/// spot (`KEPT_LONG_SOUND_BYTES`); a long one taken from `Prepare` (music, a loop beneath it) only while something
/// holds the clip. Any is made again for a later call. Throws for an unknown name.
std::shared_ptr<const AudioClip> Clip(std::string_view name);
/// Starts making the clip of `name` on a thread of its own, so that the first `Clip` or play of it, a little later,
/// need not make it all: it waits only for what is left. A clip made, held or started already and an unknown name are
/// left alone.
void Prepare(std::string_view name);

/// Frames that a prepared long sound is kept, once made, for a `Clip` to take it; then it is dropped.
inline constexpr int UNTAKEN_PREPARATION_FRAMES = 600;
/// Once a frame: the music and sound players let go of the clips they have finished with, a music track once it has
/// faded out, and prepared long sounds that waited too long untaken are dropped.
void Collect();

/// Plays a sound once, over any others. When too many play already it is dropped. An unknown name is logged as an
/// error and nothing plays.
void Play(std::string_view name, float volume = 1);
/// The same, panned towards `position`, relative to the listener.
void PlayAt(std::string_view name, Vec3 position);
/// Stops every playing sound of this name.
void Stop(std::string_view name);

/// Loops `name` as the music, at `volume` times its own, from `from` seconds into it, starting in `delay` seconds.
/// Other music fades out meanwhile. Music that plays already goes on undisturbed. A track not made yet is made
/// beside the main thread and starts, fading in, at the first `Collect` that finds it ready.
void PlayMusic(std::string_view name, float volume = 1, double delay = 0, double from = 0);
/// Fades the music out.
void StopMusic();
/// Empty while no music plays.
const std::string& Music();

}  // namespace Sounds
