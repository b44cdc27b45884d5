/*
 * Puts a single login retry and a cache in front of the backend's leaderboard reads. A read made
 * while logged out hands itself to the login as a callback, marked as a retry; the cached read
 * goes through the uncached one and stores its answer by leaderboard name. Results are shared and
 * const, so the cache and several screens can hold the same one.
 */
#include "online/leaderboards/PFLeaderboard.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "online/account/PFAuthController.h"
#include "services/backend/Backend.h"

int64_t PFLeaderboard::ToUnixTime(double utc) { return static_cast<int64_t>(std::llround(utc)); }

void PFLeaderboard::GetLeaderboard(const std::string& leaderboardName, int startPosition, int maxResultsCount,
                                   bool isRetry, Callback<Result> callback) {
  if (!Backend::IsInstalled()) return;
  if (!Backend::Get().IsLoggedIn()) {
    // A retry that still finds no login stops here, so the call cannot go round in a loop.
    if (isRetry) return;
    // Captures by value, because the name is a reference that may be gone when the login finishes.
    PFAuthController::AuthRetryWithCallback(
        Callback<>::Unowned([=] { GetLeaderboard(leaderboardName, startPosition, maxResultsCount, true, callback); }));
    return;
  }
  Backend::Get().GetLeaderboard(leaderboardName, startPosition, maxResultsCount,
                                Backend::OnResult<Leaderboard>::Unowned([callback](const Leaderboard& board) {
                                  // The board is copied into shared ownership so that it can be
                                  // kept after this callback returns.
                                  callback(std::make_shared<const Leaderboard>(board));
                                }),
                                nullptr);
}

void PFLeaderboard::GetLeaderboardAroundPlayer(const std::string& leaderboardName, int numEntries, bool isRetry,
                                               Callback<Result> callback) {
  if (!Backend::IsInstalled()) {
    callback(nullptr);
    return;
  }
  if (!Backend::Get().IsLoggedIn()) {
    if (isRetry) return;
    PFAuthController::AuthRetryWithCallback(
        Callback<>::Unowned([=] { GetLeaderboardAroundPlayer(leaderboardName, numEntries, true, callback); }),
        Callback<>::Unowned([callback] { callback(nullptr); }));
    return;
  }
  Backend::Get().GetLeaderboardAroundPlayer(
      leaderboardName, numEntries, Backend::OnResult<Leaderboard>::Unowned([callback](const Leaderboard& b) {
        callback(std::make_shared<const Leaderboard>(b));
      }),
      Backend::OnError::Unowned([callback](const BackendError&) { callback(nullptr); }));
}

void PFLeaderboard::GetCachedLeaderboardAroundPlayer(const std::string& leaderboardName, int numEntries,
                                                     Callback<Result> callback, bool force) {
  const int64_t now = ToUnixTime(Clock::Utc());
  if (!force && LeaderboardCache.contains(leaderboardName)) {
    const auto& entry = LeaderboardCache.at(leaderboardName);
    // An entry for 10 serves a request for 5, which then gets all 10, but not the reverse. A kept
    // failure has no result and is passed over, so it leads to a new read.
    if (entry && entry->leaderboardName == leaderboardName && entry->entryRequestSize >= numEntries &&
        entry->expireTime >= now && entry->cachedResult) {
      callback(entry->cachedResult);
      return;
    }
    LeaderboardCache[leaderboardName].reset();
  }
  GetLeaderboardAroundPlayer(leaderboardName, numEntries, false,
                             Callback<Result>::Unowned([leaderboardName, numEntries, callback](Result result) {
                               // The five minutes run from the answer, not the request: one that
                               // arrives at 1000 serves through 1300. It is stored before the
                               // callback runs, so a repeat request made inside the callback can
                               // already use it.
                               LeaderboardCache[leaderboardName] =
                                   LeaderboardCacheEntry{.leaderboardName = leaderboardName,
                                                         .expireTime = ToUnixTime(Clock::Utc()) + CACHE_FRESH_DURATION,
                                                         .entryRequestSize = numEntries,
                                                         .cachedResult = result};
                               callback(result);
                             }));
}

std::vector<float> PFLeaderboard::Shares(const std::vector<int>& values) {
  // Summed as a double, so large totals cannot overflow an int. Values 3 and 1 give 0.75 and 0.25;
  // a sum below 0 gives zeros too.
  double sum = 0;
  for (int value : values) sum += value;
  std::vector<float> shares;
  shares.reserve(values.size());
  for (int value : values) shares.push_back(sum > 0 ? static_cast<float>(value / sum) : 0.0f);
  return shares;
}
