#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Event.h"
#include "foundation/SingletonBehaviour.h"
#include "save/FObscured.h"

/// The game's trusted clock, in unix seconds, for whatever measures time across sessions: save stamps, play time,
/// idle income. The player can move the device's clock, so it prefers, in turn: a server's time plus the seconds
/// since it arrived; an estimate from a stamp stored earlier plus the seconds the device has run since; the device's
/// clock. Without server time it asks every 10 s, alternating between the backend and the time server.
///
/// Kept across scenes. A pause ends the session and a resume or regained focus starts one, which rebuilds the
/// estimate and asks afresh; the first frame after a start is not counted.
class QuorvelTime : public SingletonBehaviour<QuorvelTime> {
 public:
  static constexpr int ONE_DAY_IN_SEC = 86400;
  static constexpr int ONE_HOUR_IN_SEC = 3600;
  static constexpr double RETRY_SECONDS = 10;

  /// Where the estimate's base is kept between runs: a unix time and the device's seconds since boot at that moment.
  struct Stamp {
    int32_t unixSeconds = 0;
    int32_t deviceUpTime = 0;
  };

  /// Raised after a server's time has been taken over.
  static inline Event<> OnServerTimeUpdated;

  /// Now, as unix seconds with a fraction.
  static double CurrentTimeUtc();
  static int64_t CurrentUnixTime() { return ToUnixTime(CurrentTimeUtc()); }
  static double FromUnixTime(int64_t unixTime) { return static_cast<double>(unixTime); }
  /// Whole seconds, halves to the even neighbour.
  static int64_t ToUnixTime(double utc);
  /// Nothing in the game calls it yet.
  static int GetSecondsFromDays(int days) { return days * ONE_DAY_IN_SEC; }

  static bool HasServerTime();
  static bool IsUsingLocalDeviceTime();
  /// Nothing in the game calls it yet.
  static bool IsUsingEstimatedTime();
  /// This platform knows the device's time since boot.
  static bool IsPlatformTimeEstimationSupported() { return true; }
  static int64_t GetElapsedTimeSinceLastBoot();
  /// Asks for server time now.
  /// Nothing in the game calls it yet.
  static void ForceCheckServerTime();

  void SessionStart();
  void SessionEnd();
  void UpdateEstimatedTime();
  void UpdateEstimationTimestamp(int64_t unixUTC);
  void UpdateServerTime();
  void ServerTimeReceived(int64_t secondsUnixUTC);

  /// The stored stamp, for tests and the start-up checks.
  static std::optional<Stamp> StoredStamp();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

 private:
  void DiscardServerTime();

  bool m_SessionBegun = false;
  bool m_SkipFrame = true;
  // The server time, its age and the estimate's base are masked in memory, so that they cannot simply be edited.
  FObscuredLong m_LastServerTimeUnixSeconds = int64_t{-1};
  /// Below 0 while no server time has arrived in this session.
  FObscuredDouble m_ServerTimeLastUpdated = -1.0;
  float m_ServerTimeRetryTimerNext = 0;
  bool m_askPlayFabNext = true;
  FObscuredLong m_LastEstimatedUnixUTC = int64_t{-1};
  double m_DeviceUpTimeDelta = -1.0;
  bool m_UsingDeviceTime = true;
};
