#pragma once

/// What the game may ask of the program that runs it. Main thread only.
namespace Application {

/// Ends the program as closing the window does, through the game's quit hooks.
void Quit();

/// Frames per second at most; 60 unless changed.
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

/// Started with --offline: the online services behave as if there were no network.
bool IsOffline();
void SetOffline(bool offline);

}  // namespace Application
