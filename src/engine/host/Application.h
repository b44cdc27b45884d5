#pragma once

#include <optional>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Math.h"

/// What the game may ask of the program that runs it. Main thread only.
namespace Application {

/// Ends the program, through the game's quit hooks.
void Quit();
/// A quit has been asked for; the program ends once the game's quit hooks let it.
bool IsQuitRequested();

/// The window's close button: handed to the game's close handler when it has a live one, which may ask the player
/// first and then call `Quit`; without one it quits at once. The window quits at once from the background.
void Close();
/// Who answers the close button; an empty callback, or one whose owner is gone, lets the button quit at once.
void SetCloseHandler(Callback<> handler);

/// Frames per second at most; 60 unless changed.
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

/// Started with --offline: the online services behave as if there were no network.
bool IsOffline();
void SetOffline(bool offline);

/// The window fills the screen.
bool IsFullScreen();
/// Asks for the window to fill the screen, or to be a window again. The program running the game carries it out
/// between frames; `IsFullScreen` tells the new state at once.
void SetFullScreen(bool fullScreen);
/// Asks for a window of this size in pixels, carried out between frames. A phone turned on its side is a window whose
/// sides are swapped.
void SetWindowSize(Vec2i size);

/// Sends the game to the background, as a phone's home button does: the window is minimised between frames.
void Minimize();

/// Logs `message` once the frame being made now has been handed to the window, so that the log tells when the player
/// could first see it. Without a window (headless) nothing is shown, and it is logged at once.
void LogOnceShown(std::string message);

/// For the program running the game: the window's wanted state, each given once after it was asked for.
std::optional<bool> TakeFullScreenRequest();
std::optional<Vec2i> TakeWindowSizeRequest();
bool TakeMinimizeRequest();

}  // namespace Application
