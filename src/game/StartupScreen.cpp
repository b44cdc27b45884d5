/*
 * Takes the game from the opened loading scene to a loaded save. The screen's routine waits for
 * the age gate, then for the store's age signal and the consent prompt, and only then creates the
 * game logic and starts the load. GameInit subscribes to the save events before loading, and after
 * a load completed outside the main scene it installs the steps a destructive reset runs.
 */
#include "game/StartupScreen.h"

#include <locale>

#include "engine/core/Log.h"
#include "game/GameLogic.h"
#include "game/PPSItemManagerData.h"
#include "game/SceneController.h"
#include "online/cloudsave/PFCloudSave.h"
#include "online/platformsave/PlatformCloudSave.h"
#include "platform/AgeGate.h"
#include "save/GameResetSteps.h"
#include "save/QuorvelSaveData.h"
#include "save/SaveSystem.h"
#include "services/backend/Backend.h"
#include "ui/UIScreenManager.h"
#include "ui/gates/UIAgeGate.h"

namespace {

// What a destructive reset asks of the running game, handed to the save at start-up.

void SetAsidePlatformSaves() {
  PlatformCloudSave::BackupToCloud();
  PlatformCloudSave::ResetCloud();
}

void TearDownScreens() {
  if (UIScreenManager::IsAlive()) Destroy(UIScreenManager::Instance()->Object());
}

void RestartAfterReset() {
  if (const Ref<SceneController> scenes = SceneController::Instance) scenes->ReloadWithLoadingScene();
  if (Backend::IsInstalled() && Backend::Get().IsLoggedIn()) PFCloudSave::ForceSave(nullptr, false, nullptr);
}

}  // namespace

void StartupScreen::Awake() {
  GameLogic::IsQuitting = false;
  if (!AgeGate::IsResolved()) {
    // Set before the routine below starts, since that polls it frame by frame; the gate's callback
    // clears it.
    ageGateBlocked = true;
    UIAgeGate::Show({this, [this] { ageGateBlocked = false; }});
  }
  StartRoutine(StartGame());
}

Routine StartupScreen::StartGame() {
  while (ageGateBlocked) co_await Wait::EndOfFrame();
  co_await StoreAgeSignal::Resolve();
  // The age is read only after the store signal has been awaited, so the prompt gets the answer as
  // it stands then.
  co_await ConsentPrompt::Resolve(AgeGate::IsUnderAge());
  GameLogic::CreateSingleton();
  StartRoutine(GameInit::Instance()->LoadLocalSave());
}

void GameInit::Awake() {
  SingletonBehaviour::Awake();
  PPSItemManagerData::InstanceCached = PPSItemManagerData::Instance();
  // Number texts never depend on the locale here, so the classic locale is the "en-US" of the whole process.
  std::locale::global(std::locale::classic());
}

Routine GameInit::LoadLocalSave() {
  // Running on after a completed load would subscribe the handlers again and load a second time.
  if (saveLoaded) co_return;
  // The facade hands its storage only the failure handlers present at Init, so this one goes first.
  SaveSystem::OnLoadFailure += {this, &GameInit::OnLoadFailure};
  SaveSystem::Init();
  SaveSystem::OnLoadCompleted += {this, &GameInit::OnLoadComplete};
  SaveSystem::OnLoadSuccess += &QuorvelSaveData::LoadData;
  SaveSystem::OnDestructiveGameReset += {this, &GameInit::OnDestructiveGameReset};
  // All handlers are in place before this wait, so none can miss an event raised by the load.
  co_await Wait::EndOfFrame();
  SaveSystem::Load();
}

void GameInit::OnLoadComplete() {
  saveLoaded = true;
  if (!SceneController::IsMainScene()) StartGame();
}

void GameInit::StartGame() {
  GameResetSteps::Installed() = {.setAsidePlatformSaves = &SetAsidePlatformSaves,
                                 .tearDownScreens = &TearDownScreens,
                                 .restartGame = &RestartAfterReset};
  SaveSystem::OnDestructiveGameReset += &QuorvelSaveData::DestructiveGameReset;
}

void GameInit::OnLoadFailure(SaveStatus status, std::string /*error*/) {
  Log::Error("LOAD FAILURE HERE {}", EnumName(status));
}

// With the flag down, LoadLocalSave no longer returns early.
void GameInit::OnDestructiveGameReset() { saveLoaded = false; }
