#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Callback.h"

class AchievementEntity;

/// What the game asks of a platform's game service for achievements and scores. This base does nothing, for a
/// platform without such a service, except keep the per-platform unlock records of the save.
class SocialPlatformBase {
 public:
  virtual ~SocialPlatformBase() = default;

  /// The key of this platform's unlock records in the save; set by the owner after construction.
  std::string quorvelPlatform;

  virtual void InitPlatform() {}
  virtual bool IsReadyToReportAchievements() { return true; }
  virtual void Authenticate(Callback<> /*callback*/, Callback<> /*errorCallback*/) {}
  /// Marks the achievement unlocked on this platform in the save, making its records when missing.
  virtual void SaveAchievementAsUnlocked(const AchievementEntity& achievementEntity);
  virtual void ViewAchievements(bool /*isRetry*/) {}
  virtual void ViewLeaderboards(bool /*isRetry*/) {}
  virtual void UnlockAchievement(const AchievementEntity& /*achievementEntity*/, bool /*isRetry*/,
                                 Callback<bool> /*callback*/) {}
  virtual void ReportLeaderboardScore(const std::string& /*leaderboardId*/, int64_t /*score*/, int64_t /*context*/,
                                      bool /*isRetry*/) {}
  virtual bool IsAuthenticated() { return false; }
};

/// The phone platform's game service (`GameService`). Each operation asks for a sign-in at most once: the retry after
/// it gives up when still not signed in. While the player has turned the service down (`SaveData.SocialPlatformAuth`
/// false), unlocks and scores go out without asking; the views still ask. Every sign-in also ties the service's
/// account to the backend player, so it waits for the start-up login: signing in earlier would tie it to whichever
/// account was logged in before.
class LocalGameService;

class GameServicePlatform : public SocialPlatformBase {
 public:
  /// Signs in once the main scene has started, unless the player turned the service down.
  void InitPlatform() override;
  bool IsReadyToReportAchievements() override;
  void Authenticate(Callback<> callback, Callback<> errorCallback) override;
  void ViewAchievements(bool isRetry) override;
  void ViewLeaderboards(bool isRetry) override;
  void UnlockAchievement(const AchievementEntity& achievementEntity, bool isRetry, Callback<bool> callback) override;
  void ReportLeaderboardScore(const std::string& leaderboardId, int64_t score, int64_t context, bool isRetry) override;
  bool IsAuthenticated() override;

  /// The desktop's service has no views of its own: it opens the game's screens of achievements and leaderboards.
  static void UseGameScreensAsViews(LocalGameService& service);

 private:
  void SignInAfterStartup();
  /// Signed in, or the player turned the service down.
  bool MaySend();

  bool waitingForMainScene = false;
  bool signInAsked = false;
};
