#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/data/OrderedMap.h"

struct Leaderboard;

/// Reads the backend's leaderboards, which rank the players by one statistic each. The reads around the player,
/// which some screens repeat often, are kept for five minutes.
class PFLeaderboard {
 public:
  static constexpr int64_t CACHE_FRESH_DURATION = 300;

  /// A result, or none when the read failed.
  using Result = std::shared_ptr<const Leaderboard>;

  /// Up to `maxResultsCount` entries from `startPosition` (0 for the top). A failed read answers nothing.
  static void GetLeaderboard(const std::string& leaderboardName, int startPosition, int maxResultsCount, bool isRetry,
                             Callback<Result> callback);
  /// Up to `numEntries` entries around the player, the player always among them. A failed read answers none.
  static void GetLeaderboardAroundPlayer(const std::string& leaderboardName, int numEntries, bool isRetry,
                                         Callback<Result> callback);
  /// The read around the player from the cache when it holds at least as many entries and is at most five minutes
  /// old, and unless `force`; otherwise from the backend, whose answer (a failure included) then fills the cache.
  static void GetCachedLeaderboardAroundPlayer(const std::string& leaderboardName, int numEntries,
                                               Callback<Result> callback, bool force);

  /// Whole unix seconds of the device's clock.
  static int64_t ToUnixTime(double utc);

  /// Each value's part of the values' sum, in the order given. When they sum to 0 every part is 0, never a division
  /// by nothing.
  static std::vector<float> Shares(const std::vector<int>& values);

 private:
  struct LeaderboardCacheEntry {
    std::string leaderboardName;
    int64_t expireTime = 0;
    int entryRequestSize = 0;
    Result cachedResult;
  };
  static inline OrderedMap<std::string, std::optional<LeaderboardCacheEntry>> LeaderboardCache;
};
