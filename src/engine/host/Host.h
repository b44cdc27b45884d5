#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/host/HostedGame.h"

/// How the window first opens.
struct WindowOptions {
  /// The window's caption, the program's name as the player reads it.
  std::string title;
  /// In pixels; the player may resize it afterwards. Wider than tall is landscape.
  Vec2i size{540, 960};
  /// Work that needs the display's connection but not the window, such as opening the sound device. It runs on a
  /// thread of its own while the window and its graphics driver open, which takes the longest part of a start, and is
  /// over when the window is. What it throws comes out of the constructor.
  std::function<void()> alongside;
};

/// The widest and the tallest a window can be; the window system makes none larger.
inline constexpr int MAX_WINDOW_SIDE = 16384;

/// A window's size in pixels written "WxH", such as "540x960", each side from 1 to `MAX_WINDOW_SIDE`; none for any
/// other text.
std::optional<Vec2i> ParseWindowSize(std::string_view text);

/// The window gives a key this name (see `Input`): "a", "return", "keypad enter", "back" and the like.
bool IsKeyName(std::string_view name);

/// The desktop stand-in for a phone: a window with an OpenGL ES 3.0 context, its input, and going to and coming back
/// from the background. The mouse is a finger, the wheel scrolls, Escape is the back key and Space shakes the device.
/// Closing the window, SIGINT and SIGTERM quit. One at a time, on the main thread.
class Host {
 public:
  /// Opens the window. Throws `HostError` when there is no display or no OpenGL ES 3.0.
  explicit Host(const WindowOptions& options);
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  ~Host();

  /// Runs frames until `game` agrees to quit, at most `Application::TargetFrameRate()` a second, and none while in the
  /// background.
  void Run(HostedGame& game);

 private:
  struct Window;

  std::unique_ptr<Window> window;
};
