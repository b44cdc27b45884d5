#pragma once

/// What the game asks of the device it runs on that no setting decides.
class PlatformController {
 public:
  /// The graphics card is one of the weak ones that cannot afford the second light and the finer quality levels.
  static bool IsLowEndGraphicsDevice();
};
