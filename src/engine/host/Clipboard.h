#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// The device's clipboard, for text: what the player copies here can be pasted into other programs, and back. Without
/// a window (the scripted player, tests) it is kept in memory, so that a copy can still be pasted within the run.
/// Main thread only.
namespace Clipboard {

/// What it holds, or none when it holds no text.
std::optional<std::string> Text();
/// Puts `text` on it in place of whatever it held.
void SetText(std::string_view text);

/// Where the text really goes, for the program that runs the game.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual std::optional<std::string> Read() = 0;
  virtual void Write(std::string_view text) = 0;
};

/// Hands the clipboard to `backend`; none goes back to the one in memory, empty.
void SetBackend(std::unique_ptr<Backend> backend);

}  // namespace Clipboard
