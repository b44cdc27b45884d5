#pragma once

#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Event.h"

struct BackendError;
struct ScriptResult;

/// Logs this phone in to its backend account: with the custom id kept in the save when there is one, else with the
/// device id, creating that account on first use. Each attempt is guarded by a timer, so the caller always hears
/// back, and every backend wrapper that finds no login calls `AuthRetryWithCallback` once before giving up.
class PFAuthController {
 public:
  /// Ends an attempt that has not answered 25 to 50 s after it began.
  static inline const std::string PROTECTION_TIMER = "playfabauth_protection";
  static constexpr float PROTECTION_SECONDS = 25;

  /// Raised after each completed login, once `GameData::playfabID` holds its player id.
  static inline Event<> OnLoginEvent;

  /// Logs in, unless already logged in and not `forcedLogin`: then `success` runs at once and nothing is sent.
  /// `fail` runs on a backend error or when the guard fires, whichever comes first. A custom id that the backend no
  /// longer knows logs in anew, making its account again.
  static void PlayFabAuth(bool forcedLogin, Callback<> success = nullptr, Callback<> fail = nullptr);
  /// A forced login, for wrappers that found none.
  static void AuthRetryWithCallback(Callback<> callback, Callback<> fail = nullptr);

  /// Logs in to the backend as the signed-in platform game-service account, without making one. Logged out, it logs
  /// in first, once. `final` runs last on every ending but the silent ones of that first login; with no signed-in
  /// service or no usable code it is all that runs. (The local service's codes never need refreshing, so
  /// `reAuthIfNeeded` asks nothing more of it.)
  static void LoginWithGoogleAccount(Callback<> success = nullptr, Callback<> failure = nullptr,
                                     Callback<> final = nullptr, bool reAuthIfNeeded = false, bool retryCall = false);
  /// Ties the signed-in platform game-service account to the logged-in backend player, and marks the save as linked
  /// once it is. Logged out, it logs in first, once; nothing without a signed-in service.
  static void LinkWithGoogleAccount(bool retryCall = false);

  /// Neither empty nor made only of zeros.
  static bool IsValidID(const std::string& id);
  /// The text member `key` of a JSON object text; empty when it is absent or the text is not an object.
  /// Nothing in the game calls it yet.
  static std::string ExtractCloudScriptValue(const std::string& key, const std::string& webResponse);

 private:
  static void StartLoginProtection(Callback<> fail);
  static void OnLoginFailCallback(const Callback<>& fail);
  static void OnLoginCallback(const std::string& playerId, const Callback<>& success);

  /// The guard's handler of the latest attempt; a new attempt replaces it.
  static inline Callback<> loginProtection;
};

/// Which backend errors mean the login is missing or stale.
namespace PFErrorHandler {

/// 1074, 1100 and 1153.
bool IsKnownAuthError(const BackendError& error);
/// Logs a cloud script's own log lines and its error, if any. Script logs carry no identifiers.
void LogCloudScriptResult(const std::string& script, const ScriptResult& result);
/// For a first try that failed on a stale login: logs in again, then runs `callback` (or `fail`), and says true.
/// Anything else is left to the caller.
bool OnPlayFabError_withAuthRetry(const BackendError* error, Callback<> callback, bool isRetry,
                                  Callback<> fail = nullptr);

}  // namespace PFErrorHandler

/// The custom-id identity of this phone's account.
namespace DeviceSync {

/// Gives the logged-in account a custom id, adopting one it already has, and keeps it in the save.
void CreateAndLinkCustomID();
/// Moves a phone linked to an e-mail account onto a new account of its own. The save takes the new custom id only
/// once that account exists, so a failed attempt leaves the phone on the account it had.
void DeLinkToNewCustomID(bool retry);

}  // namespace DeviceSync
