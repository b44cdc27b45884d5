/*
 * Derives the current time from a base plus elapsed seconds, choosing among server time, a stored
 * estimate and the device clock. SessionStart drops the old server time, rebuilds the estimate
 * from the stamp in the preferences and sends a request. The answer comes back through
 * ServerTimeReceived, which replaces both bases and stores a new stamp. In between, Update
 * advances the elapsed seconds and repeats the request while no server time is held.
 */
#include "foundation/QuorvelTime.h"

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/data/Preferences.h"
#include "engine/scene/Time.h"
#include "foundation/NistServerTime.h"
#include "game/SceneController.h"
#include "online/servertime/PFServerTime.h"
#include "services/backend/Backend.h"

namespace {

constexpr std::string_view STAMP_KEY = "OS_UnbiasedTimeStamp";
constexpr std::string_view UP_TIME_KEY = "OS_UnbiasedDeviceUpTime";

void StoreStamp(const QuorvelTime::Stamp& stamp) {
  Preferences& preferences = Preferences::Shared();
  preferences.SetInt(STAMP_KEY, stamp.unixSeconds);
  preferences.SetInt(UP_TIME_KEY, stamp.deviceUpTime);
}

}  // namespace

std::optional<QuorvelTime::Stamp> QuorvelTime::StoredStamp() {
  const Preferences& preferences = Preferences::Shared();
  // The two values mean something only as a pair, so a missing half counts as no stamp.
  if (!preferences.Has(STAMP_KEY) || !preferences.Has(UP_TIME_KEY)) return std::nullopt;
  return Stamp{preferences.GetInt(STAMP_KEY), preferences.GetInt(UP_TIME_KEY)};
}

double QuorvelTime::CurrentTimeUtc() {
  const Ref<QuorvelTime> clock = Instance();
  if (!clock) return Clock::Utc();
  // With server time 1,700,000,000 and an age of 12.5, the result is 1,700,000,012.5.
  if (clock->m_ServerTimeLastUpdated >= 0) {
    return FromUnixTime(clock->m_LastServerTimeUnixSeconds) + clock->m_ServerTimeLastUpdated;
  }
  if (clock->m_LastEstimatedUnixUTC < 1) return Clock::Utc();
  // The elapsed seconds start at -1 before the first session, and the clamp keeps that from
  // pulling the time below its base.
  return FromUnixTime(clock->m_LastEstimatedUnixUTC) + std::max(clock->m_DeviceUpTimeDelta, 0.0);
}

int64_t QuorvelTime::ToUnixTime(double utc) { return ToLong(RoundToEven(utc)); }

bool QuorvelTime::HasServerTime() { return IsAlive() && Instance()->m_ServerTimeLastUpdated >= 0; }

bool QuorvelTime::IsUsingLocalDeviceTime() { return !IsAlive() || (!HasServerTime() && Instance()->m_UsingDeviceTime); }

bool QuorvelTime::IsUsingEstimatedTime() {
  return !HasServerTime() && !IsUsingLocalDeviceTime() && IsPlatformTimeEstimationSupported();
}

int64_t QuorvelTime::GetElapsedTimeSinceLastBoot() { return ToLong(Clock::UpTime()); }

void QuorvelTime::ForceCheckServerTime() {
  if (IsAlive()) Instance()->UpdateServerTime();
}

void QuorvelTime::Awake() {
  SingletonBehaviour::Awake();
  // A second instance stops here, before it can subscribe or start a session.
  if (Instance().Get() != this) return;
  Object().KeepAcrossScenes();
  NistServerTime::OnServerTimeUpdated += {this, &QuorvelTime::ServerTimeReceived};
  PFServerTime::OnServerTimeUpdated += {this, &QuorvelTime::ServerTimeReceived};
  SessionStart();
}

void QuorvelTime::OnDestroy() {
  NistServerTime::OnServerTimeUpdated -= {this, &QuorvelTime::ServerTimeReceived};
  PFServerTime::OnServerTimeUpdated -= {this, &QuorvelTime::ServerTimeReceived};
}

void QuorvelTime::SessionStart() {
  // A return to the game can bring both a resume and a focus event; the second must not discard
  // the time or ask again.
  if (m_SessionBegun) return;
  m_SessionBegun = true;
  DiscardServerTime();
  UpdateEstimatedTime();
  UpdateServerTime();
  // The next frame's delta may span the time away, which the up-time difference has already
  // counted.
  m_SkipFrame = true;
}

void QuorvelTime::SessionEnd() {
  m_SessionBegun = false;
  DiscardServerTime();
}

void QuorvelTime::DiscardServerTime() {
  m_LastServerTimeUnixSeconds = -1;
  // This negative age, not the base, is what marks server time as absent.
  m_ServerTimeLastUpdated = -1.0;
}

void QuorvelTime::UpdateEstimatedTime() {
  if (const auto storedStamp = StoredStamp()) {
    m_LastEstimatedUnixUTC = storedStamp->unixSeconds;
    // A stamp taken at up-time 500 and read at 800 gives 300 elapsed seconds to add to its unix
    // time. Read at 40, it cannot be continued, and the device clock supplies a new base below.
    const auto now = static_cast<int32_t>(GetElapsedTimeSinceLastBoot());
    // A device that restarted since the stamp has counted its up-time from zero again.
    if (now >= storedStamp->deviceUpTime) {
      m_UsingDeviceTime = false;
      m_DeviceUpTimeDelta = now - storedStamp->deviceUpTime;
      return;
    }
  }
  UpdateEstimationTimestamp(ToUnixTime(Clock::Utc()));
  m_UsingDeviceTime = true;
}

void QuorvelTime::UpdateEstimationTimestamp(int64_t unixUTC) {
  m_LastEstimatedUnixUTC = unixUTC;
  // The base and the up-time are taken at the same moment, so counting restarts from zero.
  m_DeviceUpTimeDelta = 0;
  StoreStamp({static_cast<int32_t>(unixUTC), static_cast<int32_t>(GetElapsedTimeSinceLastBoot())});
}

void QuorvelTime::UpdateServerTime() {
  // Restarting the wait before asking puts the next attempt a full interval away, whether or not
  // this one is answered.
  m_ServerTimeRetryTimerNext = 0;
  // The backend's turn comes only on the main scene: a login of its own during start-up would take the place of the
  // start-up's, whose failure is what opens the main scene.
  if (m_askPlayFabNext && SceneController::IsMainScene() && Backend::IsInstalled()) {
    PFServerTime::CheckPFUnixTime(false, nullptr);
  } else {
    NistServerTime::RequestServerTime();
  }
  // Flips whichever branch ran, so a backend turn that fell outside the main scene is used up, not
  // postponed.
  m_askPlayFabNext = !m_askPlayFabNext;
}

void QuorvelTime::ServerTimeReceived(int64_t secondsUnixUTC) {
  m_UsingDeviceTime = false;
  m_LastServerTimeUnixSeconds = secondsUnixUTC;
  m_ServerTimeLastUpdated = 0;
  m_ServerTimeRetryTimerNext = 0;
  // Moves the estimate to the same base, so it can carry on when a pause discards the server time.
  UpdateEstimationTimestamp(secondsUnixUTC);
  // Raised last, so handlers that read the clock already get the new time.
  OnServerTimeUpdated();
}

void QuorvelTime::Update() {
  if (std::exchange(m_SkipFrame, false)) return;
  // Unscaled, so slowing or stopping game time does not slow the clock.
  const double dt = Time::UnscaledDeltaTime();
  // Advances even while server time is in use, keeping the estimate ready as a fallback.
  m_DeviceUpTimeDelta += dt;
  if (m_ServerTimeLastUpdated >= 0) {
    m_ServerTimeLastUpdated = m_ServerTimeLastUpdated + dt;
  } else {
    m_ServerTimeRetryTimerNext += static_cast<float>(dt);
    if (m_ServerTimeRetryTimerNext >= RETRY_SECONDS) UpdateServerTime();
  }
}

void QuorvelTime::OnApplicationPause(bool paused) {
  if (paused) {
    SessionEnd();
  } else {
    SessionStart();
  }
}

void QuorvelTime::OnApplicationFocus(bool focused) {
  // Losing focus alone does not end the session; a pause or quitting does.
  if (focused) SessionStart();
}

void QuorvelTime::OnApplicationQuit() { SessionEnd(); }
