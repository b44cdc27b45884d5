#include "save/SaveClock.h"

#include "engine/core/Clock.h"
#include "engine/data/Dates.h"
#include "foundation/QuorvelTime.h"

int64_t SaveClock::GameUnixTime() { return QuorvelTime::CurrentUnixTime(); }

int64_t SaveClock::DeviceUnixTime() { return ToUnixTime(Clock::Utc()); }
