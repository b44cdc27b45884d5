#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Archive.h"

// The music pickaxe's soundtracks.

/// A soundtrack of the music pickaxe.
ENUM(SonoAudioTracks, int32_t, SoundtrackOne, SoundtrackTwo, SoundtrackThree)
