#include "engine/host/EventClock.h"

#include <algorithm>

namespace {

/// A server stamp further than this from the last one, either way, means its clock restarted.
constexpr uint32_t JUMP_MS = 60 * 60 * 1000;
/// An event is never taken as made longer ago than this, whatever its stamp says.
constexpr double OLDEST = 1.0;

}  // namespace

double EventClock::MadeAt(uint32_t serverMs, double now) {
  const auto step = static_cast<int32_t>(serverMs - lastServerMs);
  lastServerMs = serverMs;
  if (offset && static_cast<uint32_t>(step < 0 ? -static_cast<int64_t>(step) : step) > JUMP_MS) offset.reset();
  serverSeconds = offset ? serverSeconds + static_cast<double>(step) / 1000 : static_cast<double>(serverMs) / 1000;
  // An event read sooner after it was made than any before tells the offset better.
  offset = offset ? std::min(*offset, now - serverSeconds) : now - serverSeconds;
  return std::clamp(serverSeconds + *offset, now - OLDEST, now);
}
