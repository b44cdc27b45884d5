#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

/// One finger on the screen. On a desktop the mouse is the only finger.
struct Touch {
  enum class Phase { Began, Held, Ended };

  /// New for every press, so that two presses of the same finger are told apart.
  int id = 0;
  Phase phase = Phase::Began;
  /// In window pixels, y down.
  Vec2 position;
  /// How far it moved in this frame.
  Vec2 delta;

  bool WasPressed() const { return phase == Phase::Began; }
  bool IsHeld() const { return phase != Phase::Ended; }
  bool WasReleased() const { return phase == Phase::Ended; }
};

/// What the player did since the last frame: fingers, the wheel, keys, typed text and the device's motion.
///
/// Whatever produces input (the window, or a script that plays the game) feeds it through the second half of this
/// header, between frames; the game reads the first half during a frame and cannot tell who fed it. A press and a
/// release that arrive before the same frame are spread over two frames, so that a quick tap is never lost, and taps
/// that piled up behind a slow frame go through with the gaps between them that they were made with.
/// Main thread only.
namespace Input {

// Reading, during a frame.

/// Every finger that is down, or that went up in this frame, in the order they went down. Valid until the next frame.
std::span<const Touch> Touches();
/// The finger that went down first, or none.
const Touch* Pointer();
bool WasPointerPressed();
bool IsPointerHeld();
bool WasPointerReleased();
/// Where the pointer is or was last, in window pixels, y down.
Vec2 PointerPosition();

/// How far the wheel turned in this frame; y is positive away from the player.
Vec2 Wheel();

/// Keys are named in lower case as printed on them ("a", "1", "return", "left", "space"); the back key is "back".
bool WasKeyPressed(std::string_view key);
bool IsKeyHeld(std::string_view key);
bool WasKeyReleased(std::string_view key);
/// What was typed in this frame, as UTF-8.
const std::string& Text();

/// True in the frame after the player shook the device.
bool WasShaken();
/// The device's acceleration in g, device axes (x right, y up the screen); about (0, -1, 0) when held upright and
/// still.
Vec3 Acceleration();
/// Every reading of this frame, oldest first; the last one is `Acceleration()`.
std::span<const Vec3> AccelerationSamples();
/// Which way gravity pulls, as the gyroscope measures it: device axes, about 1 long. None on a device without one.
std::optional<Vec3> Gravity();

/// The drawing area in pixels.
Vec2i ScreenSize();
/// Wider than tall.
bool IsLandscape();

/// Asks the device to vibrate once. A desktop has nothing to shake, so it is only logged.
void Vibrate();

// Feeding, between frames.

/// `at` is when the press was made, on the real clock, where the one feeding it knows; otherwise now.
void PressFinger(int finger, Vec2 position, std::optional<double> at = std::nullopt);
void MoveFinger(int finger, Vec2 position);
void ReleaseFinger(int finger, Vec2 position);
void Scroll(Vec2 delta);
void PressKey(std::string_view key);
void ReleaseKey(std::string_view key);
void Type(std::string_view text);
/// One sideways jolt, strong enough to count as a swing, in alternating directions.
void Shake();
/// A reading of the accelerometer, which stays until the next one.
void Accelerate(Vec3 reading);
/// A gyroscope's reading of gravity, which stays until the next one; none takes the gyroscope away.
void SenseGravity(std::optional<Vec3> direction);
void Resize(Vec2i size);
/// Lets go of every finger and key, as when the window loses the keyboard and mouse and will not hear them lifted.
void ReleaseAll();

/// Makes what was fed so far the input of the next frame. Called once before each frame by whoever runs frames.
void NextFrame();
/// Forgets everything, as at start-up.
void Reset();

}  // namespace Input
