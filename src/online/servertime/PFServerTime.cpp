/*
 * Takes the backend's time from a cloud script answer, checks it and keeps it with its distance
 * from the local unbiased clock. CheckPFUnixTime asks, OnCheckPFUnixTimeResult validates through
 * ReadUnixTime, and SetupServerTime stores the time and raises the event.
 */
#include "online/servertime/PFServerTime.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/data/JsonPointer.h"
#include "game/SceneController.h"
#include "online/account/PFAuthController.h"
#include "services/backend/Backend.h"

namespace {

int64_t LocalUnixTime() { return static_cast<int64_t>(std::llround(Clock::UnbiasedUtc())); }

}  // namespace

std::optional<int64_t> PFServerTime::ReadUnixTime(double seconds) {
  // Written as a negated range so that NaN, which fails every comparison, is refused too. The
  // range is tested before the cast, which is undefined for a double that does not fit. 12.5 is
  // refused as not whole.
  if (!(seconds >= 1 && seconds <= static_cast<double>(LATEST_UNIX_TIME)) || seconds != std::floor(seconds)) {
    return std::nullopt;
  }
  return static_cast<int64_t>(seconds);
}

int64_t PFServerTime::CurrentEstimatedServerUnixTime() {
  // With server time 1000 received at local 1030 the offset is 30, so at local 1090 the estimate
  // is 1060.
  return initialized && pfUnixTime > 0 ? LocalUnixTime() - localUnixDelta : 0;
}

void PFServerTime::SetupServerTime(int64_t unixTime) {
  // All three fields are set before the event, so its handlers can already read the new estimate.
  pfUnixTime = unixTime;
  localUnixDelta = LocalUnixTime() - unixTime;
  initialized = true;
  // The shared random generator is left alone: reseeding it from a whole-second time would restart one sequence.
  OnServerTimeUpdated(pfUnixTime);
  // The flag keeps a second time arriving before the main scene from adding the handler twice.
  if (!SceneController::IsMainScene() && !mainSceneHandlerAdded) {
    mainSceneHandlerAdded = true;
    SceneController::OnMainSceneStart += &PFServerTime::RaiseOnMainSceneStart;
  }
}

void PFServerTime::RaiseOnMainSceneStart() { OnServerTimeUpdated(pfUnixTime); }

void PFServerTime::CheckPFUnixTime(bool retryCall, Callback<> callback) {
  if (Backend::Get().IsLoggedIn()) {
    Backend::Get().RunCloudScript("UnixCheck", "",
                                  Backend::OnResult<ScriptResult>::Unowned([callback](const ScriptResult& result) {
                                    OnCheckPFUnixTimeResult(result.functionResult, result.scriptError, callback);
                                  }),
                                  nullptr);
  } else if (!retryCall) {
    PFAuthController::AuthRetryWithCallback(Callback<>::Unowned([callback] { CheckPFUnixTime(true, callback); }));
  }
}

void PFServerTime::OnCheckPFUnixTimeResult(const std::string& functionResult, bool scriptError,
                                           const Callback<>& callback) {
  if (scriptError || functionResult.empty()) return;
  try {
    const JsonValue time = FindJsonValue(functionResult, "/unixtime");
    const auto unixTime = time.kind == JsonValue::Kind::Number ? ReadUnixTime(time.number) : std::nullopt;
    if (!unixTime) return;
    SetupServerTime(*unixTime);
  } catch (const std::exception&) {
    return;
  }
  // Outside the try, so an exception from the caller's own code is not swallowed as a bad answer.
  callback();
}
