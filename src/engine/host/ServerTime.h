#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <optional>

/// The display server's time, in its milliseconds, of a press of the finger button that a window-system event
/// carries; none for any other event or display server. The window library hands the press itself over right after.
std::optional<uint32_t> PressServerTime(const SDL_Event& event);

/// Asks the window library for the window-system events that carry those times.
void ListenForServerTimes();
