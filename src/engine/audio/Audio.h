#pragma once

#include <functional>
#include <span>
#include <vector>

/// The game's sound output: every `AudioSource` is mixed in software into one stereo stream of 32-bit floats.
///
/// The mixer starts on first use with nothing to pull its output, so the game runs silent and a test can render the
/// mix itself with `Render`. `OpenDevice` hands the mix to the sound card instead; then the card's own thread pulls
/// it. Everything here is for the main thread unless it says otherwise.
namespace Audio {

/// Frames a second of the mix.
int SampleRate();
/// Seconds of mix rendered so far: the clock of start delays and fades. It stands still while nothing renders.
double MixTime();

/// Starts playing through the machine's sound device. Without one this logs a single warning and the game stays
/// silent; it never fails. Does nothing when a device is already open.
void OpenDevice();
void CloseDevice();
bool HasDevice();

/// While suspended the sound card is given nothing from the mix, which holds where it is: every sound, the music
/// included, goes on from the same point when it ends. The game suspends it while it is in the background. A device
/// opened meanwhile starts suspended.
void SetSuspended(bool suspended);
bool IsSuspended();

/// Renders the next `frames` frames of the mix, left and right interleaved, and advances the mix. Only while no
/// device is open (a device pulls the mix itself); throws otherwise.
std::vector<float> Render(int frames);

/// Moves the mix on by `seconds`, as a sound card would have played it, for a game that runs with nothing to hear it:
/// delayed sounds start, fades end, and sounds that reach their end or fade out stop, so that what they played can be
/// let go of. No samples are made and the sample callbacks are not called. Only while no device is open; throws
/// otherwise.
void Advance(double seconds);

/// The listener's volume, which scales everything; 1 at the start.
float MasterVolume();
void SetMasterVolume(float volume);

/// Receives each block of mixed samples, interleaved by channel, and may change them in place.
///
/// It runs on the audio thread, between the mixer and the output. So it must not touch game state, allocate, lock
/// or wait: settings that the game changes are shared through `std::atomic` fields that it reads with plain loads.
using SampleCallback = std::function<void(std::span<float> samples, int channels)>;

/// Adds a callback after those already added, each seeing the output of the one before. Returns its handle.
int AddSampleCallback(SampleCallback callback);
/// After this returns the callback is not running and is never called again, so what it uses may then be freed.
void RemoveSampleCallback(int handle);

}  // namespace Audio
