#pragma once

#include <cstdint>

/// The runic machine: an advert watched there pays a little runic dust (more for a subscriber), a limited number of
/// times a day. It opens once the player has gone beyond the first biome, prestiged or ascended. The day and the
/// adverts watched on it are saved.
class RunicMachine {
 public:
  static bool IsEnabled();
  /// Adverts still allowed today.
  static int32_t WatchesLeftToday();
  /// The dust one advert pays now.
  static int32_t Reward();
  /// Shows an advert; when it was watched, pays. Nothing when the machine is closed or today's adverts are used up.
  static void Watch();
  /// Pays one advert's worth and counts it; false, with nothing paid, when today's adverts are used up.
  static bool PayForAdvert();

 private:
  static int32_t Today();
};
