/*
 * Stores the phone's save with the backend, compressed and with a summary beside it, while
 * guarding against overwriting progress from elsewhere. A normal save runs from AttemptSave
 * through SaveToPlayFab, reads the cloud's summary, compares it with the last synced hash, and
 * then writes or hands over to the conflict flow. A generation counter marks answers that have
 * gone stale, and CloudReconciled holds back saves and resets until cloud and phone have been
 * compared. ForceSave and the port of an older save go straight to the write. onDone means the
 * attempt is over, not that anything was saved.
 */
#include "online/cloudsave/PFCloudSave.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/data/Preferences.h"
#include "game/GameData.h"
#include "game/SceneController.h"
#include "online/account/AccountDeletion.h"
#include "online/account/PFAuthController.h"
#include "online/account/ui/UIDeleteAccountToggle.h"
#include "online/cloudsave/PFSaveCodec.h"
#include "online/cloudsave/PFSaveMeta.h"
#include "online/conflicts/SaveConflictManager.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "save/legacy/EncryptPrefs.h"
#include "ui/UISimplePopup.h"

namespace {

double Now() { return Clock::UnbiasedUtc(); }

// None means the key is absent; a key stored with an empty value gives an empty string, which is
// why callers test for both.
std::optional<std::string> ValueOf(const PlayerData& data, const std::string& key) {
  const auto found = data.find(key);
  if (found == data.end()) return std::nullopt;
  return found->second.value;
}

void ShowSyncError(const char* code) {
  Log::Warning("cloud sync failed with code {}", code);
  UISimplePopup* popup =
      UISimplePopup::CreatePopupWithParam("UI_POPUP/SYNC_ERROR_TITLE", "UI_POPUP/SYNC_ERROR_BODY", "NUM", code, true);
  // A reinstall meets it during the first tutorial, whose tap area covers the screen.
  if (popup) UISimplePopup::RaiseToAlertLayer(*popup);
}

}  // namespace

// Limits how often unforced saves reach the backend. With a threshold of 1000, a call at 1000 is
// put off and one at 1001 goes through.
void PFCloudSave::AttemptSave(bool force, bool isClosing, Callback<> onDone) {
  if (!force && Now() <= saveThreshold) {
    // Remembers that a save is still wanted, as nothing is sent now.
    savePending = true;
    onDone();
    return;
  }
  SaveToPlayFab(false, isClosing, std::move(onDone));
}

void PFCloudSave::SaveToPlayFab(bool retryCall, bool onClose, Callback<> onDone) {
  Backend& backend = Backend::Get();
  if (!backend.IsLoggedIn()) {
    // A retry has already been through a sign-in, and a closing app doesn't start one, so both end
    // here.
    if (retryCall || onClose) {
      onDone();
      return;
    }
    // Stamped before the sign-in, so unforced attempts made while it runs are put off instead of
    // starting another.
    StampSaveWindow();
    // onDone travels with the retry if the sign-in succeeds and serves as its failure callback
    // otherwise, so the caller hears back either way.
    PFAuthController::PlayFabAuth(true, Callback<>::Unowned([onDone] { SaveToPlayFab(true, false, onDone); }), onDone);
    return;
  }
  if (SaveInFlight() || !CloudReconciled || SaveConflictManager::ResolutionInFlight) {
    onDone();
    return;
  }
  StampSaveWindow();
  // The callbacks compare this number with the counter. If this save is 5 and OnAppResume raises
  // the counter to 6, the late answer only calls onDone and leaves the in-flight mark of a newer
  // save alone.
  const int generation = ++saveGeneration;
  // A deadline and not a flag: a request that is never answered blocks further saves only until
  // the time runs out.
  pfSaveInFlightUntilUtc = Now() + SAVE_IN_FLIGHT_TIMEOUT_SEC;
  // Reads just the summary and the link marker, which is enough to decide whether writing is
  // allowed, without fetching the save itself.
  backend.GetPlayerData({SAVE_META_KEY, LINKED_PLAYFAB_KEY},
                        Backend::OnResult<PlayerData>::Unowned([=](const PlayerData& data) {
                          OnSummaryRead(data, generation, retryCall, onClose, onDone);
                        }),
                        Backend::OnError::Unowned([=](const BackendError& error) {
                          if (generation != saveGeneration) {
                            onDone();
                            return;
                          }
                          ClearInFlight();
                          RetryAfterAuthError(error, retryCall, onClose, onDone);
                        }));
}

void PFCloudSave::OnSummaryRead(const PlayerData& data, int generation, bool retryCall, bool onClose,
                                const Callback<>& onDone) {
  if (generation != saveGeneration) {
    onDone();
    return;
  }
  // Checked again because both can change while the request is under way. The save stays pending,
  // so it is not forgotten.
  if (!CloudReconciled || SaveConflictManager::ResolutionInFlight) {
    savePending = true;
    ClearInFlight();
    onDone();
    return;
  }
  // An account with a non-empty link marker is not written to.
  if (const auto linked = ValueOf(data, LINKED_PLAYFAB_KEY); linked && !linked->empty()) {
    ClearInFlight();
    onDone();
    return;
  }
  const auto summaryText = ValueOf(data, SAVE_META_KEY);
  // Without a usable summary the comparisons are skipped and the write goes ahead.
  if (const auto meta = PFSaveMeta::FromJson(summaryText.value_or(""))) {
    // The cloud save comes from a newer save version, and this build must not replace it. Lowering
    // CloudReconciled stops later saves in SaveToPlayFab, and the flag below keeps the popup from
    // coming back each time.
    if (meta->IsNewerClientVersionThan(SaveData::CURRENT_SAVE_VERSION)) {
      ClearInFlight();
      CloudReconciled = false;
      if (!shownDeviceSyncConflict) {
        shownDeviceSyncConflict = true;
        UISimplePopup::CreatePopup("UI_POPUP/SYNC_CONFLICT_TITLE", "UI_POPUP/SYNC_CONFLICT_BODY", true);
      }
      onDone();
      return;
    }
    // A hash other than the last synced one means the cloud changed behind this phone's back: last
    // synced "aa", summary now "bb", so the player has to choose. The second test catches a cloud
    // save that is ahead of the phone even though the hash matches.
    if (meta->sha256 != lastSyncedCloudSha || meta->IsFurtherThan(&SaveData::Instance())) {
      ClearInFlight();
      // While closing there is no question to the player; the save is simply not written.
      if (!onClose) SaveConflictManager::ShowConflictFromMeta(*meta);
      onDone();
      return;
    }
  }
  WriteCurrentSave(generation, retryCall, onClose, onDone);
}

void PFCloudSave::WriteCurrentSave(int generation, bool retryCall, bool onClose, const Callback<>& onDone) {
  // The write is a second request, so it gets a full deadline of its own.
  pfSaveInFlightUntilUtc = Now() + SAVE_IN_FLIGHT_TIMEOUT_SEC;
  // WriteProtocolSave reports a failed request twice, first the error and then false. This shared
  // slot carries the error across to the second callback; it stays empty on success and when the
  // save could not be prepared.
  auto captured = std::make_shared<std::optional<BackendError>>();
  WriteProtocolSave(&SaveData::Instance(), std::nullopt, Callback<bool>::Unowned([=](bool) {
    if (generation != saveGeneration) {
      onDone();
      return;
    }
    ClearInFlight();
    RetryAfterAuthError(*captured, retryCall, onClose, onDone);
  }),
                    Backend::OnError::Unowned([captured](const BackendError& error) { *captured = error; }));
}

void PFCloudSave::RetryAfterAuthError(const std::optional<BackendError>& error, bool retryCall, bool onClose,
                                      Callback<> onDone) {
  // The error is passed as a pointer, null when there was none. The third argument is true for a
  // call that is itself a retry or is made while closing.
  const bool retried = PFErrorHandler::OnPlayFabError_withAuthRetry(
      error ? &*error : nullptr, Callback<>::Unowned([onDone] { SaveToPlayFab(true, false, onDone); }),
      retryCall || onClose, onDone);
  // onDone was also handed to the handler, so it is called here only if the handler did not take
  // over; calling it regardless could report twice.
  if (!retried) onDone();
}

void PFCloudSave::StampSaveWindow() {
  // The attempt now starting covers whatever was pending.
  savePending = false;
  saveThreshold = Now() + MAX_SAVE_INTERVAL_SEC;
}

bool PFCloudSave::SaveInFlight() { return Now() < pfSaveInFlightUntilUtc; }

void PFCloudSave::ClearInFlight() { pfSaveInFlightUntilUtc = NEVER; }

// Gives up on requests from before the pause: with a new generation their late answers do no more
// than call onDone, and the pending flag asks for a fresh save.
void PFCloudSave::OnAppResume() {
  ++saveGeneration;
  ClearInFlight();
  savePending = true;
}

// Unlike a resume, this also lowers CloudReconciled, because the new account's cloud save has not
// been compared with the phone yet.
void PFCloudSave::OnIdentityChanged() {
  ++saveGeneration;
  ClearInFlight();
  CloudReconciled = false;
}

void PFCloudSave::WriteProtocolSave(SaveData* dataToSave, const std::optional<std::string>& loserCompressedBlob,
                                    Callback<bool> callback, Backend::OnError onWriteError) {
  // Taken now because the account can change before the answer arrives; the hash must be recorded
  // for the account that was written to.
  const std::string anchor = GameData::playfabID;
  std::optional<std::string> blob;
  std::string summary;
  try {
    if (dataToSave) blob = PFSaveCodec::Compress(dataToSave->ToJson(true));
    if (const auto meta = PFSaveMeta::FromSaveData(dataToSave, blob); meta && blob) summary = meta->ToJson();
  } catch (const std::exception& error) {
    Log::Warning("the cloud save could not be prepared: {}", error.what());
  }
  // Covers a null save as well as failed compression or a missing summary. Nothing has been sent,
  // so onWriteError is not called.
  if (!blob || blob->empty() || summary.empty()) {
    callback(false);
    return;
  }
  // Save and summary go out in one update, so that the stored summary describes the stored save.
  OrderedMap<std::string, std::string> set;
  set[SAVEKEY_V7] = *blob;
  set[SAVE_META_KEY] = summary;
  if (loserCompressedBlob && !loserCompressedBlob->empty()) set[SAVE_CONFLICT_BACKUP] = *loserCompressedBlob;
  // The older keys are removed only while no synced hash is known; after that the list stays
  // empty.
  const std::vector<std::string> remove = lastSyncedCloudSha ? std::vector<std::string>() : LEGACY_KEYS;
  const std::optional<std::string> sha = PFSaveCodec::Sha256Hex(blob);
  Backend::Get().UpdatePlayerData(set, remove, DataPermission::Private,
                                  Backend::OnResult<Done>::Unowned([=](const Done&) {
                                    // Recorded before the callback, so code run by it already sees
                                    // the new hash.
                                    RecordSyncedCloudSha(sha, anchor);
                                    callback(true);
                                  }),
                                  Backend::OnError::Unowned([=](const BackendError& error) {
                                    // The error has to come before false, as WriteCurrentSave
                                    // reads it in the second callback.
                                    onWriteError(error);
                                    callback(false);
                                  }));
}

// The callback tells three cases apart: a save with its text, no save but the text when the stored
// data can't be read, and neither when nothing is stored or the request failed.
void PFCloudSave::FetchCloudSave(OnFetched callback) {
  Backend::Get().GetPlayerData(
      {SAVEKEY_V7}, Backend::OnResult<PlayerData>::Unowned([callback](const PlayerData& data) {
        const auto stored = ValueOf(data, SAVEKEY_V7);
        if (!stored || stored->empty()) {
          callback(nullptr, std::nullopt);
          return;
        }
        std::shared_ptr<SaveData> save;
        try {
          if (const auto json = PFSaveCodec::Decompress(*stored)) save = QuorvelSaveData::CreateFromJson(*json);
        } catch (const std::exception& error) {
          Log::Warning("the cloud save could not be read: {}", error.what());
        }
        callback(save, stored);
      }),
      Backend::OnError::Unowned([callback](const BackendError&) { callback(nullptr, std::nullopt); }));
}

void PFCloudSave::PortOldSaveToV7(const std::string& jsonData, Callback<bool> callback) {
  std::unique_ptr<SaveData> ported;
  try {
    if (const auto record = EncryptPrefs::CreateFromJson(jsonData)) ported = SaveData::MigrateFromEncryptPrefs(*record);
  } catch (const std::exception& error) {
    Log::Warning("an older cloud save could not be ported: {}", error.what());
  }
  if (!ported) {
    callback(false);
    return;
  }
  // The text of the save is taken at once, so the ported save need not outlive the call; the device's save stays.
  WriteProtocolSave(ported.get(), std::nullopt, std::move(callback), nullptr);
}

// Writes without the in-flight, reconcile and conflict checks, so the caller must already have
// settled that this save may replace the cloud's. A null save stands for the phone's current one.
void PFCloudSave::ForceSave(std::shared_ptr<SaveData> dataToSave, bool retryCall, Callback<bool> callback) {
  StampSaveWindow();
  if (Backend::Get().IsLoggedIn()) {
    WriteProtocolSave(dataToSave ? dataToSave.get() : &SaveData::Instance(), std::nullopt, std::move(callback),
                      nullptr);
  } else if (!retryCall) {
    // The shared pointer is captured by value, which keeps the save alive until the sign-in has
    // answered.
    PFAuthController::PlayFabAuth(
        true, Callback<>::Unowned([dataToSave, callback] { ForceSave(dataToSave, true, callback); }));
  } else {
    callback(false);
  }
}

void PFCloudSave::ForceLoad(bool retryCall) {
  if (Backend::Get().IsLoggedIn()) {
    // Loads nothing itself; it restarts the game through the loading scene.
    if (SceneController::Instance) SceneController::Instance->ReloadWithLoadingScene();
  } else if (!retryCall) {
    PFAuthController::PlayFabAuth(true, Callback<>::Unowned([] { ForceLoad(true); }));
  }
}

void PFCloudSave::ResetSaveConfirm() {
  // The popup's callback is made before the popup and its check box exist, so it captures this
  // empty holder, which is filled further down. If no check box is found, the answer leads to the
  // ordinary reset.
  auto deleteAccount = std::make_shared<std::shared_ptr<const bool>>();
  UISimplePopup* popup = UISimplePopup::CreatePopup_TwoButton({.titleTerm = "UI_POPUP/RESET_SAVE_TITLE",
                                                               .messageTerm = "UI_POPUP/RESET_SAVE_MESSAGE",
                                                               .ErrorSound = true,
                                                               .CallbackFn = Callback<>::Unowned([deleteAccount] {
                                                                 // Reads the flag at the moment of confirming, not
                                                                 // its value when the popup opened.
                                                                 if (*deleteAccount && **deleteAccount) {
                                                                   AccountDeletion::Confirm();
                                                                 } else {
                                                                   ResetSaveConfirm2();
                                                                 }
                                                               }),
                                                               .yesTerm = "UI_POPUP/RESET_CONFIRM",
                                                               .noTerm = "UI_POPUP/RESPONSE_NO",
                                                               .showInstantly = true,
                                                               .p_allowBGCancel = true,
                                                               .alternativeScreenToShow = "ResetGamePopup"});
  if (!popup) return;
  if (const auto* toggle = popup->Object().GetComponentInChildren<UIDeleteAccountToggle>(true)) {
    *deleteAccount = toggle->State();
  }
}

void PFCloudSave::ResetSaveConfirm2() {
  UISimplePopup::CreatePopup_TwoButton({.titleTerm = "UI_POPUP/RESET_SAVE_TITLE2",
                                        .messageTerm = "UI_POPUP/RESET_SAVE_MESSAGE2",
                                        .ErrorSound = true,
                                        .CallbackFn = Callback<>::Unowned([] { ResetPFCloudSave(false, false); }),
                                        .yesTerm = "UI_POPUP/RESET_CONFIRM2",
                                        .noTerm = "UI_POPUP/RESPONSE_NO",
                                        .p_allowBGCancel = true});
}

void PFCloudSave::ResetPFCloudSave(bool skipTutorial, bool retryCall) {
  // Before the cloud has been compared with the phone, a reset could delete progress the phone has
  // never seen.
  if (!CloudReconciled) {
    ShowSyncError("008");
    return;
  }
  if (!Backend::Get().IsLoggedIn()) {
    if (retryCall) {
      SaveSystem::DestructiveGameReset(skipTutorial);
    } else {
      PFAuthController::PlayFabAuth(true,
                                    Callback<>::Unowned([skipTutorial] { ResetPFCloudSave(skipTutorial, true); }));
    }
    return;
  }
  StampSaveWindow();
  // The phone's save is kept under a backup key, and without that backup the reset does not go on.
  const auto blob = PFSaveCodec::Compress(SaveData::Instance().ToJson(true));
  if (!blob) {
    ShowSyncError("008");
    return;
  }
  std::vector<std::string> remove = {SAVEKEY_V7, SAVE_META_KEY, SAVE_CONFLICT_BACKUP};
  remove.insert(remove.end(), LEGACY_KEYS.begin(), LEGACY_KEYS.end());
  // Backup and removals travel in one update, and the phone is reset only once it has succeeded;
  // on failure the local save stays as it is.
  Backend::Get().UpdatePlayerData({{SAVEKEY_BACKUP_FOR_RESET, *blob}}, remove, DataPermission::Private,
                                  Backend::OnResult<Done>::Unowned([skipTutorial](const Done&) {
                                    // The hash belongs to the save just removed, so it is
                                    // forgotten both in memory and in the preferences.
                                    lastSyncedCloudSha.reset();
                                    if (!GameData::playfabID.empty()) {
                                      Preferences::Shared().Delete(ShaKeyFor(GameData::playfabID));
                                      Preferences::Shared().Save();
                                    }
                                    SaveSystem::DestructiveGameReset(skipTutorial);
                                  }),
                                  Backend::OnError::Unowned([](const BackendError&) { ShowSyncError("008"); }));
}

void PFCloudSave::RecordSyncedCloudSha(const std::optional<std::string>& sha) {
  RecordSyncedCloudSha(sha, GameData::playfabID);
}

void PFCloudSave::RecordSyncedCloudSha(const std::optional<std::string>& sha, const std::string& accountId) {
  // The value in memory takes whatever is given, even none, while the stored one is replaced only
  // by a non-empty hash for a known account.
  lastSyncedCloudSha = sha;
  if (sha && !sha->empty() && !accountId.empty()) {
    Preferences::Shared().SetString(ShaKeyFor(accountId), *sha);
    Preferences::Shared().Save();
  }
}

// Stored per account, so a player who returns to an earlier account finds the hash that belongs to
// it.
std::optional<std::string> PFCloudSave::PersistedSyncedCloudSha() {
  if (GameData::playfabID.empty()) return std::nullopt;
  const std::string key = ShaKeyFor(GameData::playfabID);
  if (!Preferences::Shared().Has(key)) return std::nullopt;
  return Preferences::Shared().GetString(key);
}

// The order of the arguments matters: true means the first save is ahead of the second.
bool PFCloudSave::IsFurtherInProgression(const SaveData& saveDataToVerify, const SaveData& saveDataToCompareTo) {
  return SaveProgress::Of(saveDataToVerify).IsFurtherThan(SaveProgress::Of(saveDataToCompareTo));
}

bool PFCloudSave::IsSaveFurtherInProgression(const SaveData& saveDataToVerify) {
  return IsFurtherInProgression(saveDataToVerify, SaveData::Instance());
}
