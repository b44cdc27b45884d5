#pragma once

/// What the host runs. Every call comes on the main thread.
class HostedGame {
 public:
  virtual ~HostedGame() = default;

  /// One frame: update, then draw into the current GL context. The host shows it afterwards.
  virtual void Frame() = 0;
  /// Going to the background (the window was minimised or the machine is about to sleep), and coming back.
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  /// The window gained or lost the keyboard and mouse.
  virtual void Focus(bool focused) = 0;
  /// The player or the system wants the program to end; quit hooks run here. False holds the quit: frames go on and
  /// the host asks again each frame until it gets true. A second request from the player ends it regardless.
  virtual bool Quit() = 0;
};
