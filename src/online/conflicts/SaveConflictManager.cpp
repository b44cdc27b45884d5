/*
 * Lets the player choose between two differing saves and settles phone and cloud on the pick.
 * OpenPrompt begins a resolution and shows the screen; the pick goes through OnSaveDataChose to
 * the handler given to OpenPrompt, which asks again if the losing save got further. The pick is
 * then forced to the phone and written to the cloud with the loser as backup. These steps are
 * asynchronous and share one resolution token, so a callback holding an outdated token does
 * nothing. A watchdog ends a resolution whose network step takes too long.
 */
#include "online/conflicts/SaveConflictManager.h"

#include "engine/canvas/Canvas.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/SceneController.h"
#include "online/cloudsave/PFCloudSave.h"
#include "online/cloudsave/PFSaveCodec.h"
#include "online/cloudsave/PFSaveMeta.h"
#include "online/conflicts/ui/UISaveConflict.h"
#include "save/QuorvelSaveData.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/popups/UILoadingTakeover.h"

namespace {

void ShowSyncError(const char* code) {
  Log::Warning("save conflict failed with code {}", code);
  UISimplePopup* popup =
      UISimplePopup::CreatePopupWithParam("UI_POPUP/SYNC_ERROR_TITLE", "UI_POPUP/SYNC_ERROR_BODY", "NUM", code, true);
  // Over the first tutorial's tap area, like the conflict screen it follows.
  if (popup) UISimplePopup::RaiseToAlertLayer(*popup);
}

// A save that gives no text becomes an empty string, which Compress turns into none, so no backup
// is passed on.
std::string CloudJson(SaveData& save) { return save.PrepareSaveData(false, true).value_or(""); }

}  // namespace

void SaveConflictManager::Awake() {
  SingletonBehaviour::Awake();
  if (!IsDoomed()) Object().KeepAcrossScenes();
}

bool SaveConflictManager::ConflictPromptAlreadyOpen() { return ResolutionInFlight || prompt.has_value(); }

int32_t SaveConflictManager::BeginResolution() {
  ResolutionInFlight = true;
  return ++resolutionToken;
}

// Callers must stop on false before touching the screen or reloading. With token 5 current, the
// first EndResolution(5) moves it to 6, and a late reply still holding 5 is turned away.
bool SaveConflictManager::EndResolution(int32_t token) {
  if (token != resolutionToken) return false;
  ++resolutionToken;
  ResolutionInFlight = false;
  SaveSystem::saveLocked = false;
  DisarmWatchdog();
  return true;
}

void SaveConflictManager::OpenPrompt(std::shared_ptr<const SaveData> device, std::shared_ptr<const SaveData> other,
                                     std::function<void(bool)> choose) {
  // Stored before the screen is shown, so that OnScreenClosed can end the resolution if showing
  // fails.
  prompt = Prompt{BeginResolution(), false, std::move(choose), device, other};
  auto manager = UIScreenManager::Instance();
  UISaveConflict* screen = manager ? manager->Show<UISaveConflict>(UISaveConflict::ScreenName) : nullptr;
  if (!screen) {
    Log::Warning("the save conflict screen could not be shown");
    OnScreenClosed();
    return;
  }
  screen->Setup(*device, *other);
  // The pick is recognised by address, so the screen must pass back the very objects it got in
  // Setup; equal contents do not count.
  const SaveData* otherSave = other.get();
  screen->OnSaveDataChose += Callback<const SaveData&, const SaveData&>::Unowned(
      [otherSave](const SaveData& picked, const SaveData&) { OnSaveDataChose(&picked == otherSave); });
  screen->OnScreenClosed += Callback<>::Unowned([] { OnScreenClosed(); });
}

void SaveConflictManager::OnSaveDataChose(bool pickedOther) {
  if (!prompt || prompt->choiceMade) return;
  prompt->choiceMade = true;
  UILoadingTakeover::Raise();
  // Confirming removes the screen.
  const auto choose = prompt->choose;
  // Dropped before the handler runs, so that a close reported from here on finds no prompt and
  // leaves the resolution running. The handler is copied out first because the reset destroys the
  // stored one.
  prompt.reset();
  choose(pickedOther);
}

void SaveConflictManager::OnScreenClosed() {
  if (!prompt) return;
  const Prompt closed = *prompt;
  prompt.reset();
  if (!closed.choiceMade) EndResolution(closed.token);
}

void SaveConflictManager::ShowConflictFromMeta(const PFSaveMeta& cloudMeta) {
  if (ConflictPromptAlreadyOpen()) return;
  auto meta = std::make_shared<PFSaveMeta>(cloudMeta);
  if (DeferUntilMainScene([meta] { ShowConflictFromMeta(*meta); })) return;
  // The running save is copied, since a reload may replace it while the screen is up.
  std::shared_ptr<const SaveData> device = QuorvelSaveData::CreateFromJson(SaveData::Instance().ToJson(true));
  std::shared_ptr<const SaveData> stub = meta->ToDisplayStub();
  if (!device || !stub) return;
  OpenPrompt(device, stub, [meta](bool pickedCloud) {
    // Read at the time of the choice, since OpenPrompt draws the token only after this handler has
    // been built.
    const int32_t token = resolutionToken;
    if (pickedCloud) {
      AdoptCloudSave(meta, token);
    } else {
      KeepDeviceSave(meta, token);
    }
  });
}

void SaveConflictManager::AdoptCloudSave(std::shared_ptr<PFSaveMeta> cloudMeta, int32_t token) {
  ArmWatchdog(token);
  PFCloudSave::FetchCloudSave(PFCloudSave::OnFetched::Unowned(
      [cloudMeta, token](std::shared_ptr<SaveData> fetched, std::optional<std::string>) {
        if (token != resolutionToken) return;
        // Stopped because the overwrite question may stay open as long as the player likes; the
        // write below arms it anew.
        DisarmWatchdog();
        if (!fetched) {
          if (EndResolution(token)) {
            // With the cloud save unread, uploads stay blocked until the start-up check accepts
            // the cloud state again.
            PFCloudSave::CloudReconciled = false;
            UILoadingTakeover::Lower();
            ShowSyncError("006");
          }
          return;
        }
        ConfirmIfLoserIsFurther(
            PFCloudSave::IsFurtherInProgression(SaveData::Instance(), *fetched),
            [fetched, token] {
              const auto loser = PFSaveCodec::Compress(CloudJson(SaveData::Instance()));
              SaveSystem::ForceSave(CloudJson(*fetched), false);
              // The running game holds the losing save until the reload, hence the lock;
              // EndResolution or the watchdog takes it off.
              SaveSystem::saveLocked = true;
              ArmWatchdog(token);
              PFCloudSave::WriteProtocolSave(fetched.get(), loser, Callback<bool>::Unowned([token](bool) {
                                               // Reloads whether or not the cloud write succeeded,
                                               // since the phone has already been given the picked
                                               // save.
                                               if (EndResolution(token)) Reload();
                                             }),
                                             nullptr);
            },
            [cloudMeta, token] {
              // The resolution has to end first, or ShowConflictFromMeta would find it still in
              // flight and return.
              if (!EndResolution(token)) return;
              UILoadingTakeover::Lower();
              ShowConflictFromMeta(*cloudMeta);
            });
      }));
}

void SaveConflictManager::KeepDeviceSave(std::shared_ptr<PFSaveMeta> cloudMeta, int32_t token) {
  // Only the summary of the cloud save is at hand here, and it is enough to compare progress
  // before any fetch.
  ConfirmIfLoserIsFurther(
      cloudMeta->IsFurtherThan(&SaveData::Instance()),
      [token] {
        SaveSystem::ForceSave(CloudJson(SaveData::Instance()), false);
        ArmWatchdog(token);
        PFCloudSave::FetchCloudSave(
            PFCloudSave::OnFetched::Unowned([token](std::shared_ptr<SaveData>, std::optional<std::string> stored) {
              if (token != resolutionToken) return;
              // Gives the write its own full timeout; the timer started for the fetch is ignored
              // from here on.
              ArmWatchdog(token);
              // The stored text becomes the backup just as it came, even if it could not be
              // unpacked. The running save is the one kept, so no reload follows.
              PFCloudSave::WriteProtocolSave(&SaveData::Instance(), stored, Callback<bool>::Unowned([token](bool) {
                if (EndResolution(token)) UILoadingTakeover::Lower();
              }),
                                             nullptr);
            }));
      },
      [cloudMeta, token] {
        if (!EndResolution(token)) return;
        UILoadingTakeover::Lower();
        ShowConflictFromMeta(*cloudMeta);
      });
}

void SaveConflictManager::ShowConflict(std::shared_ptr<SaveData> current, std::shared_ptr<SaveData> incoming,
                                       std::optional<std::string> incomingBlob, std::function<void()> onResolved) {
  if (ConflictPromptAlreadyOpen() || !current || !incoming) return;
  OpenPrompt(current, incoming, [=](bool pickedIncoming) {
    const int32_t token = resolutionToken;
    const auto picked = pickedIncoming ? incoming : current;
    const auto loser = pickedIncoming ? current : incoming;
    ConfirmIfLoserIsFurther(
        PFCloudSave::IsFurtherInProgression(*loser, *picked),
        [=] {
          // An incoming save that loses is backed up from its original text when there is one;
          // otherwise the loser is packed afresh.
          const bool keepIncomingText = !pickedIncoming && incomingBlob && !incomingBlob->empty();
          const auto loserText = keepIncomingText ? incomingBlob : PFSaveCodec::Compress(CloudJson(*loser));
          SaveSystem::ForceSave(CloudJson(*picked), false);
          SaveSystem::saveLocked = true;
          ArmWatchdog(token);
          PFCloudSave::WriteProtocolSave(picked.get(), loserText, Callback<bool>::Unowned([token, onResolved](bool) {
                                           if (!EndResolution(token)) return;
                                           if (onResolved) onResolved();
                                           Reload();
                                         }),
                                         nullptr);
        },
        [=] {
          if (!EndResolution(token)) return;
          UILoadingTakeover::Lower();
          ShowConflict(current, incoming, incomingBlob, onResolved);
        });
  });
}

// When the loser is not further, onConfirm runs before this returns. Callers come here with no
// watchdog running for their token, so the answer may take any time.
void SaveConflictManager::ConfirmIfLoserIsFurther(bool loserIsFurther, std::function<void()> onConfirm,
                                                  std::function<void()> onCancel) {
  if (!loserIsFurther) {
    onConfirm();
    return;
  }
  confirmation = Confirmation{std::move(onConfirm), std::move(onCancel)};
  // The question must take taps: the cover goes while it is asked and comes back once the answer is yes.
  UILoadingTakeover::Lower();
  UISimplePopup* question =
      UISimplePopup::CreatePopup_TwoButton({.titleTerm = "UI_POPUP/CONFLICT_OVERWRITE_TITLE",
                                            .messageTerm = "UI_POPUP/CONFLICT_OVERWRITE_BODY",
                                            .ErrorSound = true,
                                            .CallbackFn = Callback<>::Unowned([] { OnOverwriteAnswered(true); }),
                                            .cancelCallbackFn = Callback<>::Unowned([] { OnOverwriteAnswered(false); }),
                                            .yesTerm = "UI_POPUP/RESPONSE_YES",
                                            .noTerm = "UI_POPUP/RESPONSE_NO",
                                            .showInstantly = true});
  // A reinstall shows the first tutorial too: the question stays on the conflict screen's layer, above it.
  const auto screens = UIScreenManager::Instance();
  Canvas* layer = screens ? screens->GetCanvasLayer(UISaveConflict::CANVAS_LAYER) : nullptr;
  if (question && layer) {
    question->canvasLayer = UIScreenManager::ScreenLayer::Custom;
    question->customCanvasLayer = UISaveConflict::CANVAS_LAYER;
    question->Object().SetParent(&layer->Object(), false);
  }
}

void SaveConflictManager::OnOverwriteAnswered(bool confirmed) {
  if (!confirmation) return;
  const Confirmation answered = *confirmation;
  // Cleared before the handler runs, so a second answer finds nothing to act on.
  confirmation.reset();
  if (confirmed) {
    UILoadingTakeover::Raise();
    answered.confirm();
  } else {
    answered.cancel();
  }
}

// Asks nothing and takes no resolution token; the reload waits for the cloud write to settle,
// whatever its result.
void SaveConflictManager::AutoLoad(std::shared_ptr<SaveData> saveDataToLoad) {
  if (!saveDataToLoad) return;
  SaveSystem::ForceSave(CloudJson(*saveDataToLoad), false);
  PFCloudSave::ForceSave(saveDataToLoad, false, Callback<bool>::Unowned([](bool) { Reload(); }));
}

// True tells the caller to stop. Only one raise is kept: if a second arrives while the first still
// waits for the main scene, the second is dropped.
bool SaveConflictManager::DeferUntilMainScene(std::function<void()> raise) {
  if (SceneController::IsMainScene()) return false;
  if (deferredRaisePending) return true;
  deferredRaisePending = true;
  SceneController::RunOnMainScene(Callback<>::Unowned([raise] {
    deferredRaisePending = false;
    raise();
  }));
  return true;
}

void SaveConflictManager::ArmWatchdog(int32_t token) {
  // A newer arming voids older timers without cancelling them: if arming 1 covers the fetch and
  // arming 2 the write, timer 1 fires, sees 2 and returns.
  const int32_t arming = ++watchdogArming;
  World::Get().After(NETWORK_TIMEOUT_SEC, {*Instance(), [token, arming] { OnWatchdog(token, arming); }}, true);
}

void SaveConflictManager::OnWatchdog(int32_t token, int32_t arming) {
  if (arming != watchdogArming || token != resolutionToken) return;
  // Moving the token on makes a reply that comes after the timeout fail its token check, so it
  // neither reloads nor lowers the cover.
  ++resolutionToken;
  ResolutionInFlight = false;
  SaveSystem::saveLocked = false;
  SceneController::RunOnMainScene(Callback<>::Unowned([] {
    UILoadingTakeover::Lower();
    ShowSyncError("010");
  }));
}

void SaveConflictManager::Reload() {
  if (SceneController::Instance) SceneController::Instance->ReloadWithLoadingScene();
}
