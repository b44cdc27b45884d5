#pragma once

#include <cstdint>

/// The times the save layer stamps, in whole unix seconds.
namespace SaveClock {

/// The game clock: server time when known. Stamps `lastSaveTime`, resumes and the play time.
int64_t GameUnixTime();
/// The device's own clock, which its user can change. Stamps launches, sessions and file names.
int64_t DeviceUnixTime();

}  // namespace SaveClock
