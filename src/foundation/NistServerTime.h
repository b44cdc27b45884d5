#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Event.h"

/// Asks a time server for the time over SNTP, on a worker thread; the answer arrives on the main thread in a later
/// frame through `OnServerTimeUpdated`. Without a configured host nothing is asked.
class NistServerTime {
 public:
  /// Where to ask. The backups are dotted IPv4 addresses, tried at random when the host gives no answer.
  struct Settings {
    std::string host;
    uint16_t port = 123;
    std::vector<std::string> backupServers;
  };

  static constexpr size_t PACKET_BYTES = 48;
  /// A reply of this unix time in milliseconds or earlier is not believed.
  static constexpr uint64_t PLAUSIBLE_AFTER_UNIX_MS = 1'702'125'956'387;
  static constexpr uint64_t SECONDS_FROM_1900_TO_1970 = 2'208'988'800;
  static constexpr int BACKUP_TRIES = 4;

  /// Raised on the main thread with the unix seconds of an answer.
  static inline Event<int64_t> OnServerTimeUpdated;

  static void Configure(Settings settings);

  /// Starts a worker unless one is running or no host is configured.
  static void RequestServerTime();
  static bool IsRequestRunning() { return m_ServerTimeRequestRunning; }

  /// One exchange with `targetAddress`: false when there is no answer or no believable one. Blocks for up to 3 s.
  static bool TryGetServerTimeFromIP(const std::string& targetAddress, uint16_t port);
  /// The unix seconds of a server's reply, or none when it is not a sound reply from a synchronised server at a
  /// plausible time.
  static std::optional<int64_t> ReadReply(std::span<const uint8_t> reply);
  static void ReceivedServerTime(int64_t unixSeconds) { OnServerTimeUpdated(unixSeconds); }

 private:
  static void GetServerTime(Settings settings);

  static inline std::atomic<bool> m_ServerTimeRequestRunning = false;
};
