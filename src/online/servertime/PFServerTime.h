#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Event.h"

/// The backend's clock, the reference of every schedule. Keeps the last server time and its offset from the unbiased
/// clock, so that the server's time now can be estimated without asking again. Nothing of it is saved.
class PFServerTime {
 public:
  /// Raised with the server time whenever one arrives, and again at each main-scene start after one has arrived.
  static inline Event<int64_t> OnServerTimeUpdated;

  /// A server time has arrived in this run.
  static bool TimeInitalized() { return initialized; }
  /// The last server time, unix seconds; 0 before any.
  static int64_t PFUnixTime() { return initialized ? pfUnixTime : 0; }
  /// The server's time now, unix seconds; 0 before any.
  static int64_t CurrentEstimatedServerUnixTime();

  /// The last second of the year 9999: no later time is a server's.
  static constexpr int64_t LATEST_UNIX_TIME = 253'402'300'799;
  /// A server time as an answer gives it, when it is one: a whole number of unix seconds from 1 to
  /// `LATEST_UNIX_TIME`. Anything else is not taken.
  static std::optional<int64_t> ReadUnixTime(double seconds);

  static void SetupServerTime(int64_t unixTime);
  /// Asks the backend for its time; `callback` runs only once a valid time has been taken over.
  static void CheckPFUnixTime(bool retryCall, Callback<> callback);
  /// Takes the time from the answer of "UnixCheck".
  static void OnCheckPFUnixTimeResult(const std::string& functionResult, bool scriptError, const Callback<>& callback);

 private:
  static void RaiseOnMainSceneStart();

  static inline bool initialized = false;
  static inline int64_t pfUnixTime = -1;
  /// Local unix time minus server unix time at the moment of receipt.
  static inline int64_t localUnixDelta = 0;
  static inline bool mainSceneHandlerAdded = false;
};
