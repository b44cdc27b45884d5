#include "save/SaveClock.h"

#include "engine/core/Clock.h"
#include "engine/data/Dates.h"

int64_t SaveClock::GameUnixTime() {
  // TODO(foundation): read QuorvelTime's current unix time, which knows the server's time
  return ToUnixTime(Clock::UnbiasedUtc());
}

int64_t SaveClock::DeviceUnixTime() { return ToUnixTime(Clock::Utc()); }
