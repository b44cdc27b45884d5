#pragma once

#include <string_view>

/// A development scene that shows every widget of the kit and every kind of picture recipe, on a few pages, so that
/// their look can be judged on screenshots in portrait and landscape. It is not part of the game.
namespace Gallery {

inline constexpr std::string_view PATH = "__Scenes/Gallery";

/// Registers the scene at `PATH`; a second call changes nothing.
void Register();

}  // namespace Gallery
