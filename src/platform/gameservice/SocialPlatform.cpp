/*
 * Signs the player in to the platform's game service and sends achievements, scores and requests
 * for its views through it. An operation that needs a sign-in first hands itself to Authenticate
 * as the callback, with isRetry set, so a second refusal ends it instead of asking again. The
 * saved SocialPlatformAuth flag steers all of this: it decides whether start-up signs in and
 * whether unlocks and scores may go out without a sign-in, and a successful sign-in sets it.
 */
#include "platform/gameservice/SocialPlatform.h"

#include "game/SceneController.h"
#include "online/account/PFAuthController.h"
#include "online/leaderboards/ui/UILeaderboardScreen.h"
#include "progression/AchievementEntity.h"
#include "progression/ProgressionSaveData.h"
#include "progression/achievements/ui/UIAchievementsScreen.h"
#include "save/SaveData.h"
#include "services/gameservice/GameService.h"
#include "services/gameservice/LocalGameService.h"
#include "ui/UIScreenManager.h"

// Both levels are made on demand: operator[] adds the achievement's record, and the platform's
// entry starts as a null pointer until it is filled here. quorvelPlatform must be set by then, or
// the unlock lands under an empty key.
void SocialPlatformBase::SaveAchievementAsUnlocked(const AchievementEntity& achievementEntity) {
  AchievementSaveData& record = SaveData::Instance().achievementSaveDatas[achievementEntity.id];
  record.id = achievementEntity.id;
  auto& platform = record.platformSaveData[quorvelPlatform];
  if (!platform) platform = std::make_unique<AchievementPlatformSaveData>();
  platform->unlocked = true;
}

bool GameServicePlatform::IsAuthenticated() { return GameService::IsInstalled() && GameService::Get().IsSignedIn(); }

// False only when no service is installed, or when the player wants the service but is not signed
// in yet; the second case is what sends callers through Authenticate.
bool GameServicePlatform::MaySend() {
  return GameService::IsInstalled() && (IsAuthenticated() || !SaveData::Instance().SocialPlatformAuth);
}

bool GameServicePlatform::IsReadyToReportAchievements() {
  return IsAuthenticated() || !SaveData::Instance().SocialPlatformAuth;
}

void GameServicePlatform::InitPlatform() {
  if (!GameService::IsInstalled() || IsAuthenticated()) return;
  if (SceneController::IsMainScene()) {
    SignInAfterStartup();
  } else if (!waitingForMainScene) {
    // Keeps a second InitPlatform before the main scene from adding the handler twice.
    waitingForMainScene = true;
    SceneController::OnMainSceneStart += Callback<>::Unowned([this] { SignInAfterStartup(); });
  }
}

void GameServicePlatform::SignInAfterStartup() {
  // The main scene starts again after every reload; one sign-in a run is enough.
  if (signInAsked) return;
  // Set before the flag is looked at, so a player who had the service turned down at the first
  // main scene is not signed in by a later reload either.
  signInAsked = true;
  if (SaveData::Instance().SocialPlatformAuth && !IsAuthenticated()) Authenticate(nullptr, nullptr);
}

// Either callback may be empty. Without a service it fails at once, and when already signed in it
// succeeds at once without asking; otherwise the answer comes through the service's callback. A
// failed sign-in leaves SocialPlatformAuth as it was.
void GameServicePlatform::Authenticate(Callback<> callback, Callback<> errorCallback) {
  if (!GameService::IsInstalled()) {
    if (errorCallback) errorCallback();
    return;
  }
  if (IsAuthenticated()) {
    SaveData::Instance().SocialPlatformAuth = true;
    PFAuthController::LinkWithGoogleAccount();
    if (callback) callback();
    return;
  }
  GameService::Get().SignIn(Callback<GameServiceStatus>::Unowned([callback, errorCallback](GameServiceStatus status) {
    if (status != GameServiceStatus::Success) {
      if (errorCallback) errorCallback();
      return;
    }
    SaveData::Instance().SocialPlatformAuth = true;
    if (callback) callback();
    PFAuthController::LinkWithGoogleAccount();
  }));
}

void GameServicePlatform::UnlockAchievement(const AchievementEntity& achievementEntity, bool isRetry,
                                            Callback<bool> callback) {
  if (MaySend()) {
    // The callbacks keep only the entity's address, so it must outlive the service's answer and
    // any sign-in before it.
    const AchievementEntity* entity = &achievementEntity;
    GameService::Get().ReportAchievementProgress(achievementEntity.googlePlayId, 100,
                                                 Callback<bool>::Unowned([this, entity, callback](bool taken) {
                                                   // The save is marked only once the service has taken
                                                   // the report, so a refused one is not recorded as
                                                   // unlocked.
                                                   if (taken) SaveAchievementAsUnlocked(*entity);
                                                   if (callback) callback(taken);
                                                 }));
  } else if (!isRetry) {
    const AchievementEntity* entity = &achievementEntity;
    Authenticate(Callback<>::Unowned([this, entity, callback] { UnlockAchievement(*entity, true, callback); }),
                 nullptr);
  }
}

void GameServicePlatform::ReportLeaderboardScore(const std::string& leaderboardId, int64_t score, int64_t context,
                                                 bool isRetry) {
  if (MaySend()) {
    GameService::Get().ReportScore(leaderboardId, score, std::to_string(context));
  } else if (!isRetry) {
    // The id is captured by value, because the caller's string may be gone when the sign-in ends.
    Authenticate(Callback<>::Unowned([this, leaderboardId, score, context] {
                   ReportLeaderboardScore(leaderboardId, score, context, true);
                 }),
                 nullptr);
  }
}

void GameServicePlatform::ViewAchievements(bool isRetry) {
  if (IsAuthenticated()) {
    GameService::Get().ShowAchievements();
  } else if (!isRetry) {
    Authenticate(Callback<>::Unowned([this] { ViewAchievements(true); }), nullptr);
  }
}

void GameServicePlatform::ViewLeaderboards(bool isRetry) {
  if (IsAuthenticated()) {
    GameService::Get().ShowLeaderboards();
  } else if (!isRetry) {
    Authenticate(Callback<>::Unowned([this] { ViewLeaderboards(true); }), nullptr);
  }
}

void GameServicePlatform::UseGameScreensAsViews(LocalGameService& service) {
  const auto show = [](const std::string& name) {
    // The screen manager is looked up when the view is opened, not here, so this may run before it
    // exists; with no manager, opening does nothing.
    return [name] {
      if (const Ref<UIScreenManager> screens = UIScreenManager::Instance()) screens->Show(name);
    };
  };
  service.SetViews(show(UIAchievementsScreen::ScreenName), show(UILeaderboardScreen::ScreenName));
}
