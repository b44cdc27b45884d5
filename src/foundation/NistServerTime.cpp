#include "foundation/NistServerTime.h"

#include <array>
#include <cmath>
#include <mutex>

#include "engine/core/Clock.h"
#include "engine/host/Application.h"
#include "engine/net/Udp.h"
#include "engine/scene/MainThread.h"
#include "foundation/Random.h"
#include "foundation/ThreadController.h"

namespace {

constexpr double RECEIVE_TIMEOUT_SECONDS = 3;
constexpr uint8_t MODE_SERVER = 4;

std::mutex settingsMutex;

NistServerTime::Settings& TheSettings() {
  static NistServerTime::Settings settings;
  return settings;
}

uint32_t BigEndian(std::span<const uint8_t> bytes) {
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | uint32_t{bytes[3]};
}

}  // namespace

void NistServerTime::Configure(Settings settings) {
  const std::lock_guard lock(settingsMutex);
  TheSettings() = std::move(settings);
}

void NistServerTime::RequestServerTime() {
  // Without a network there is nobody to ask, and the clock keeps the device's time.
  if (Application::IsOffline()) return;
  Settings settings;
  {
    const std::lock_guard lock(settingsMutex);
    settings = TheSettings();
  }
  if (settings.host.empty() || m_ServerTimeRequestRunning.exchange(true)) return;
  ThreadController::QueueThread([settings = std::move(settings)] { GetServerTime(settings); });
}

void NistServerTime::GetServerTime(Settings settings) {
  try {
    try {
      for (const std::string& address : Udp::Resolve(settings.host)) {
        if (TryGetServerTimeFromIP(address, settings.port)) return;
      }
    } catch (const std::runtime_error&) {
      // Unresolvable: the backups may still answer.
    }
    if (!settings.backupServers.empty()) {
      // Seeded from the millisecond tick count: the game's shared randomness belongs to the main thread.
      const auto ticks = static_cast<uint32_t>(std::fmod(Clock::UpTime() * 1000, 4294967296.0));
      StandardRandom pick(static_cast<int32_t>(ticks));
      for (int attempt = 0; attempt < BACKUP_TRIES; ++attempt) {
        const auto index = static_cast<size_t>(pick.Next(0, static_cast<int32_t>(settings.backupServers.size())));
        if (TryGetServerTimeFromIP(settings.backupServers[index], settings.port)) return;
      }
    }
  } catch (...) {
    // Any other fault, such as a backup that is no address, ends the request.
  }
  m_ServerTimeRequestRunning = false;
}

bool NistServerTime::TryGetServerTimeFromIP(const std::string& targetAddress, uint16_t port) {
  std::array<uint8_t, PACKET_BYTES> request{};
  request[0] = 0x1B;  // no leap warning, version 3, client
  const auto reply = Udp::Exchange(targetAddress, port, request, RECEIVE_TIMEOUT_SECONDS, PACKET_BYTES * 2);
  const std::optional<int64_t> unixSeconds = reply ? ReadReply(*reply) : std::nullopt;
  if (!unixSeconds) return false;
  MainThread::Post([seconds = *unixSeconds] { ReceivedServerTime(seconds); });
  m_ServerTimeRequestRunning = false;
  return true;
}

std::optional<int64_t> NistServerTime::ReadReply(std::span<const uint8_t> reply) {
  if (reply.size() < PACKET_BYTES) return std::nullopt;
  const uint8_t mode = reply[0] & 0x7;
  const uint8_t stratum = reply[1];
  // Stratum 0 is a refusal; 16 and above an unsynchronised server.
  if (mode != MODE_SERVER || stratum == 0 || stratum > 15) return std::nullopt;
  const uint64_t seconds = BigEndian(reply.subspan(40, 4));
  const uint64_t fraction = BigEndian(reply.subspan(44, 4));
  const uint64_t ms = seconds * 1000 + ((fraction * 1000) >> 32);  // since 1900
  if (ms < SECONDS_FROM_1900_TO_1970 * 1000 || ms - SECONDS_FROM_1900_TO_1970 * 1000 <= PLAUSIBLE_AFTER_UNIX_MS) {
    return std::nullopt;
  }
  return static_cast<int64_t>(ms / 1000 - SECONDS_FROM_1900_TO_1970);
}
