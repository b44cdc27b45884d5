#pragma once

#include <cstdint>
#include <optional>

/// Turns the display server's own time of an input event into the game's real clock. The window library stamps an
/// event when the game reads it, so clicks that waited out a slow frame would all seem made at once; the server
/// stamps each when it happened. The two clocks differ by a fixed offset, learnt as the smallest gap seen between
/// an event's server time and its reading: only the gaps between events matter, and those stay exact.
class EventClock {
 public:
  /// When the event stamped `serverMs` was made, read at `now` (seconds on the real clock); never later than now.
  double MadeAt(uint32_t serverMs, double now);

 private:
  /// Real time minus server time, in seconds; none until the first event.
  std::optional<double> offset;
  uint32_t lastServerMs = 0;
  /// The server's time in seconds, counted on past its stamps' wrap every 49 days.
  double serverSeconds = 0;
};
