#pragma once

#include <string_view>

#include "engine/core/Color.h"

/// A scene that only clears the screen to one colour: what the program shows while the game has no scenes of its own.
namespace BlankScene {

inline constexpr std::string_view PATH = "__Scenes/BlankScene";

/// Registers the scene at `PATH`, once; a later call changes nothing.
void Register(Color color);

}  // namespace BlankScene
