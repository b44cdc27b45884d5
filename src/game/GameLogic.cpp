#include "game/GameLogic.h"

#include <algorithm>

#include "abilities/AbilityController.h"
#include "economy/returns/ui/UIReturnRewardScreen.h"
#include "engine/anim/Tween.h"
#include "engine/core/Clock.h"
#include "engine/host/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "events/EventController.h"
#include "foundation/DeferredDispatcher.h"
#include "foundation/TimerController.h"
#include "game/GameData.h"
#include "game/RecordsController.h"
#include "game/SceneController.h"
#include "game/StartupScreen.h"
#include "game/StatController.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/BlockLevelManager.h"
#include "mining/wall/IdleDamageController.h"
#include "online/account/PFAuthController.h"
#include "online/cloudsave/PFCloudSave.h"
#include "online/platformsave/PlatformCloudSave.h"
#include "online/userdata/PFUserData.h"
#include "online/versioncheck/PFVersionCheck.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "platform/QuorvelCoreData.h"
#include "platform/ResolutionController.h"
#include "platform/notifications/NotificationController.h"
#include "platform/rating/UIRatePopup.h"
#include "progression/achievements/AchievementManager.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "services/backend/Backend.h"
#include "tutorials/TutorialController.h"
#include "ui/GUIextensions.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"

namespace {

constexpr double ONE_DAY = 86400;
/// Absences longer than these log in again, are paid, and repeat the backend checks.
constexpr double RELOGIN_SECONDS = 60;
constexpr double PAID_ABSENCE_SECONDS = 5;
constexpr double RECHECK_SECONDS = 480;
constexpr double RESUME_DELAY = 1;
/// Idle auto-hits per broken block, as the idle damage is spread.
constexpr float IDLE_TICKS_PER_BLOCK_CLICK = static_cast<float>(IdleDamageController::IDLE_TICKS_PER_BLOCK_CLICK);

}  // namespace

void GameLogic::Awake() {
  SingletonBehaviour::Awake();
  if (IsDoomed()) return;
  Object().KeepAcrossScenes();
  IsQuitting = false;
  Tweens::SetCapacity(TWEEN_SLOTS);
  AchievementManager::CreateSingleton();
  NotificationController::CreateSingleton();
  // The screen-size watch lives as long as the game, through every scene.
  if (auto screen = GUIextensions::instance()) screen->Object().KeepAcrossScenes();
  SaveSystem::OnLoadCompleted += {this, &GameLogic::OnLoadedSceneSave};
  SaveSystem::OnDestructiveGameReset += {this, &GameLogic::OnDestructiveGameReset};
  SaveSystem::OnSavesFailing += {this, &GameLogic::TellSavesFailing};
  if (SceneController::IsMainScene()) {
    OnLoadedSceneSave();
  } else {
    SceneController::OnMainSceneStart += {this, &GameLogic::OnLoadedSceneSave};
  }
}

void GameLogic::Start() {
  SaveSystem::OnLoadCompleted += {this, &GameLogic::OnLoadComplete};
  lastResumeTime = Clock::UnbiasedUtc();
  lastFrameTime = Clock::RealTime();
  NotificationController::ClearAllNotifications();
  DeferredDispatcher::SetActive();
}

void GameLogic::Update() {
  lastFrameUtc = Clock::UnbiasedUtc();
  const double now = Clock::RealTime();
  const double elapsedMs = lastFrameTime ? (now - *lastFrameTime) * 1000 : 0;
  lastFrameTime = now;
  if (elapsedMs < 0) return;
  if (elapsedMs < MAX_PAID_FRAME_MS && hasAppStarted && GameData::IsAlive()) {
    GameData& data = *GameData::Instance();
    data.EarnPicks(data.picksPS * static_cast<double>(static_cast<float>(Time::DeltaTime())));
  }
  _timeUntilNextIdleBlockHit -= static_cast<float>(Time::DeltaTime());
  if (_timeUntilNextIdleBlockHit <= 0) {
    Idle_blockhit();
    _timeUntilNextIdleBlockHit = (1 / IdleDamageController::IDLE_BLOCK_CLICK_RATE()) / IDLE_TICKS_PER_BLOCK_CLICK;
  }
}

void GameLogic::Idle_blockhit() {
  if (!IdleDamageController::IsAlive() || !BlockLevelManager::IsAlive()) return;
  const IdleDamageController& idle = *IdleDamageController::Instance();
  const Biome* biome = BiomeController::CurrentBiome();
  if (idle.CachedIdleDamage() <= 0 || !biome || !biome->currentBlock) return;
  BlockLevelManager::Instance()->BlockLevelHit(idle.HitFor(biome->currentBlock->BlockBaseHealth), true, "", true,
                                               false);
}

void GameLogic::OnLoadedSceneSave() {
  if (!SceneController::IsMainScene()) return;
  InitLogic();
  GameData::Instance()->StartGame();
  PlatformCloudSave::CheckForRestore();
}

void GameLogic::InitLogic() {
  TimerController::AddStartTimer("SecondsPlayed", 1, 1, true, {this, &GameLogic::SecondsPlayedTick});
  hasAppStarted = true;
}

void GameLogic::OnLoadComplete() {
  UIRatePopup::ReenableForNewVersion(SaveData::Instance(), QuorvelCoreData::Get().AppVersion);
  const bool forceLogin = !SaveData::Instance().customID.empty() && GameData::playfabID.empty();
  PlayFabInit(forceLogin, true);
  ResolutionController::RefreshAllFromPlayerPrefs();
  Invoke({this, &GameLogic::PlayFabChecks}, PLAYFAB_CHECKS_DELAY);
  GameInit::initComplete = true;
}

void GameLogic::PlayFabInit(bool forceLogin, bool doVersionCheck) {
  auto openMainScene = Callback<>::Unowned([] {
    if (SceneController::Instance) SceneController::Instance->LoadMainScene();
  });
  if (!Backend::IsInstalled()) {
    // Without a backend there is no login to wait for, and nothing else would open the main scene.
    openMainScene();
    return;
  }
  PFAuthController::PlayFabAuth(forceLogin,
                                {this,
                                 [doVersionCheck] {
                                   if (doVersionCheck) PFVersionCheck::ExecuteCheck(false);
                                 }},
                                openMainScene);
}

void GameLogic::PlayFabChecks() {
  if (!hasAppStarted) return;
  if (Backend::IsInstalled() && Backend::Get().IsLoggedIn()) {
    PFUserData::GetCatalogs(Callback<>::Unowned([] { PFUserData::CheckVirtualCurrencies(false); }), false);
    PFUserData::UpdateUserStats(false);
    PFUserData::CheckPFSegements(false);
  }
  GameData::ProcessChestPendingQueue({});
}

void GameLogic::SetupTimers() {
  TimerController::AddStartTimer("SaveRoutine", SAVEINTERVAL, SAVEINTERVAL, true, {this, &GameLogic::SaveRoutine});
  TimerController::AddStartTimer("EventCheck", 1, 1, true,
                                 {EventController::Instance().Get(), &EventController::EventExpireCheck});
  TimerController::AddStartTimer("AchievementPickBlock", ACHIEVEMENTBLOCKPICKINTERVAL, ACHIEVEMENTBLOCKPICKINTERVAL,
                                 true,
                                 {AchievementManager::Instance().Get(), &AchievementManager::CheckRecordAchievements});
}

void GameLogic::SaveRoutine() {
  if (!saveRoutineEnabled) return;
  if (hasAppStarted) SaveSystem::SaveInBackground();
  if (Backend::IsInstalled() && (SaveData::Instance().accountLinkedEmail || PFCloudSave::SavePending())) {
    PFCloudSave::AttemptSave(false, false, nullptr);
  }
  PlatformCloudSave::SaveToCloud(false);
}

void GameLogic::TellSavesFailing() {
  UISimplePopup* popup =
      UISimplePopup::CreatePopup("UI_POPUP/SAVES_FAILING_TITLE", "UI_POPUP/SAVES_FAILING_BODY", true);
  // As a failed sync: above a tutorial's tap area, so that it can be read and closed whatever the screen shows.
  if (popup) UISimplePopup::RaiseToAlertLayer(*popup);
}

void GameLogic::SecondsPlayedTick() { RecordsController::IncrementRecord(Record::LifetimeSecondsPlayed); }

void GameLogic::Save(bool isClosing) {
  if (!hasAppStarted) return;
  if (isClosing && (paused || resumePending)) {
    SaveKeepingStamp(isClosing);
  } else {
    SaveSystem::Save(isClosing);
  }
}

void GameLogic::SaveKeepingStamp(bool isClosing) {
  if (!SaveSystem::loadSucceeded) return;
  // The stamp is still the moment of leaving, and the absence since is paid from it at the next start.
  if (const auto text = SaveData::Instance().PrepareSaveData(isClosing, false)) SaveSystem::Save(*text, isClosing);
}

void GameLogic::Load() {
  // Reading the save in place would leave every controller on the records of the save it replaces.
  if (SceneController::Instance) SceneController::Instance->ReloadWithLoadingScene();
}

void GameLogic::OnApplicationPause(bool pausing) {
  if (!hasAppStarted) return;
  if (pausing) {
    GoToBackground();
  } else {
    ComeBack();
  }
}

void GameLogic::GoToBackground() {
  UIReturnRewardScreen::ForceClose();
  UIReturnRewardScreen::PrepareForReturn();
  // The first pause stamps the save; a second one, before the resume step ran, must not move the stamp on.
  Save(true);
  // Measured from the last frame: a machine that slept is only noticed once it woke, and the pause comes then.
  if (!resumePending) lastResumeTime = lastFrameUtc ? *lastFrameUtc : Clock::UnbiasedUtc();
  paused = true;
  if (NotificationController::IsAlive()) NotificationController::Instance()->PublishLocalNotifications();
  // The read and the write it leads to, and the digest that the write's answer records, all happen while paused.
  if (Backend::IsInstalled()) PFCloudSave::AttemptSave(false, true, nullptr);
  PlatformCloudSave::SaveToCloud(false);
  saveRoutineEnabled = false;
}

void GameLogic::ComeBack() {
  paused = false;
  if (Backend::IsInstalled()) PFCloudSave::OnAppResume();
  ScreenOrientationCheck();
  NotificationController::ClearAllNotifications();
  resumePending = true;
  World::Get().After(RESUME_DELAY, {this, [this] {
                                      if (resumePending) DelayedIdleDelayLogic();
                                    }});
}

void GameLogic::DelayedIdleDelayLogic() {
  resumePending = false;
  saveRoutineEnabled = true;
  const double span = Clock::UnbiasedUtc() - lastResumeTime;
  if (span < -ONE_DAY) {
    ++SaveData::Instance().timeTravelCount;
    Load();
  }
  if (span > RELOGIN_SECONDS) {
    UIReturnRewardScreen::ForceClose();
    PlayFabInit(false, true);
  }
  if (span > PAID_ABSENCE_SECONDS && GameData::IsAlive()) {
    const Biome* biome = BiomeController::CurrentBiome();
    GameData::Instance()->HandleIdleTime(lastResumeTime, biome ? biome->biomeLocation : nullptr);
  }
  if (span > RECHECK_SECONDS) Invoke({this, &GameLogic::PlayFabChecks}, PLAYFAB_CHECKS_DELAY);
}

void GameLogic::OnApplicationQuit() {
  IsQuitting = true;
  if (!hasAppStarted) return;
  UIReturnRewardScreen::ForceClose();
  Save(true);
  if (Backend::IsInstalled()) SaveToCloudBeforeQuitting();
  PickaxePowerController::StopTimer();
}

void GameLogic::SaveToCloudBeforeQuitting() {
  PFCloudSave::AttemptSave(true, true, nullptr);
  // No frame runs after the quit: each round of answers is taken now. The read leads to a write, and the write's
  // answer records the digest that the next start compares with the cloud.
  for (int round = 0; round < 3 && PFCloudSave::SaveInFlight(); ++round) Backend::Get().Flush();
}

void GameLogic::OnDestroy() {
  SceneController::OnMainSceneStart -= {this, &GameLogic::OnLoadedSceneSave};
  SaveSystem::OnLoadCompleted -= {this, &GameLogic::OnLoadComplete};
  SaveSystem::OnLoadCompleted -= {this, &GameLogic::OnLoadedSceneSave};
  SaveSystem::OnDestructiveGameReset -= {this, &GameLogic::OnDestructiveGameReset};
  SaveSystem::OnSavesFailing -= {this, &GameLogic::TellSavesFailing};
  IsQuitting = true;
}

void GameLogic::OnDestructiveGameReset() { Destroy(Object()); }

RoutineHandle GameLogic::StartCoroutineWithDelay(Callback<> actionCall, double delay) {
  return StartRoutine(DelayedCall(std::move(actionCall), delay));
}

Routine GameLogic::DelayedCall(Callback<> actionCall, double delay) {
  co_await Wait::Seconds(delay);
  actionCall();
}

void GameLogic::VersionCheckPopupCheck() {
  const std::string name = "Version_" + QuorvelCoreData::Get().AppVersion;
  if (!UIScreenManager::ScreenPrefabExists(name)) return;
  SaveData& save = SaveData::Instance();
  // A player whose first launch was on this very version has seen no older one, so nothing in it is new to them.
  if (save.firstAppVersion == QuorvelCoreData::Get().AppVersion) return;
  std::vector<std::string>& seen = save.VersionPopupsSeen;
  if (std::ranges::find(seen, name) != seen.end()) return;
  if (!TutorialController::ShouldOpenNormalChests()) return;
  UIScreen* shown = UIScreenManager::Instance()->Show(name);
  if (!shown) return;
  // Recorded only once it is closed, so a popup never closed comes back at the next start.
  shown->OnRemove += Callback<>::Unowned([name] {
    std::vector<std::string>& list = SaveData::Instance().VersionPopupsSeen;
    if (std::ranges::find(list, name) == list.end()) list.push_back(name);
  });
}

void GameLogic::ScreenOrientationCheck() { ResolutionController::RefreshOrientationFromPlayerPrefs(); }

void GameLogic::MultiPassScreenOrientationCheck() {
  if (!IsAlive()) return;
  const Ref<GameLogic> logic = Instance();
  ScreenOrientationCheck();
  for (const double delay : {1.0, 5.0, 10.0}) logic->Invoke(Callback<>::Unowned(&ScreenOrientationCheck), delay);
}

void GameLogic::ResetCache() {
  // A running ability's end undoes its effects; after the reload nothing would.
  if (AbilityController::IsAlive()) AbilityController::Instance()->EndAllAbilities();
  // The definitions keep no run-time data: they look their save records up on every call, so a reload finds the new
  // ones.
  StatController::ClearAll();
}
