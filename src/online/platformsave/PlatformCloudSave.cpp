/*
 * Signs in to the platform game service, reads the main saved-game slot and writes the save back
 * to it, steered by a few static flags. CheckForRestore opens and reads the slot and hands the
 * bytes to CloudLoadFromBytes, which either unlocks writing through slotWriteAllowed or goes on to
 * OfferRestore. SaveToCloud refuses until that flag is set, so the slot is looked at before it is
 * written over. The service answers through callbacks, so steps that depend on an answer sit
 * inside the callback of the step before.
 */
#include "online/platformsave/PlatformCloudSave.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/data/Dates.h"
#include "engine/data/Numbers.h"
#include "game/SceneController.h"
#include "online/cloudsave/PFCloudSave.h"
#include "online/conflicts/SaveConflictManager.h"
#include "save/SaveData.h"
#include "services/gameservice/GameService.h"
#include "ui/UISimplePopup.h"

namespace {

using Status = GameServiceStatus;

/// Set while a restore may be offered: the cloud state is settled, nothing else is being resolved, and the main
/// scene, which hosts the prompt, runs.
bool PromptPossible() {
  return PFCloudSave::CloudReconciled && !SaveConflictManager::ResolutionInFlight && SceneController::IsMainScene();
}

void CloudError(const std::string& message) { UISimplePopup::CreatePopup_directText("Cloud Error", message); }

}  // namespace

// achievementAuth turns true below when a sign-in succeeds, so writes and deletes stay off for a
// player who has not signed in and never raise a sign-in themselves.
bool PlatformCloudSave::Usable() { return GameService::IsInstalled() && SaveData::Instance().achievementAuth; }

// With no write running the limit is minus infinity, so the comparison is false at any time.
bool PlatformCloudSave::SaveInFlight() { return Clock::Utc() < saveInFlightUntilUtc; }

std::string PlatformCloudSave::Description() {
  const DateTime local = LocalDate(Clock::Utc());
  // Seconds are floored, not rounded: 9:05 and 59.9 seconds reads 09:05:59 and never shows a 60.
  return fmt::format("Saved Game at {:02}/{:02}/{:04} {:02}:{:02}:{:02} PPS: {}", local.month, local.day, local.year,
                     local.hour, local.minute, static_cast<int>(std::floor(local.second)),
                     NumberText(SaveData::Instance().rawPPS));
}

void PlatformCloudSave::CheckForRestore() {
  // This comes before the guard below because restoreChecked is still true after a prompt. The
  // player's answer sets only restoreAnswered, and the next call here turns it into permission to
  // write.
  if (restoreAnswered) slotWriteAllowed = true;
  if (restoreChecked || SaveConflictManager::ResolutionInFlight || !GameService::IsInstalled()) return;
  // Set before the sign-in answers, so that a second call in the meantime does not start a second
  // read. If the sign-in, the open or the read fails it stays set, and slotWriteAllowed stays as
  // it was.
  restoreChecked = true;
  GameService::Get().SignIn(Callback<Status>::Unowned([](Status signedIn) {
    if (signedIn != Status::Success || !GameService::Get().IsSignedIn()) return;
    SaveData::Instance().achievementAuth = true;
    GameService::Get().OpenSavedGame(
        cloudSavePath, Callback<Status, SavedGame>::Unowned([](Status opened, SavedGame game) {
          if (opened != Status::Success) return;
          GameService::Get().ReadSavedGame(game,
                                           Callback<Status, std::string>::Unowned([](Status read, std::string bytes) {
                                             if (read == Status::Success) CloudLoadFromBytes(bytes, false);
                                           }));
        }));
  }));
}

void PlatformCloudSave::CloudLoadFromBytes(const std::string& cloudData, bool manualRestore) {
  // An empty slot holds nothing that a write could destroy.
  if (cloudData.empty()) {
    slotWriteAllowed = true;
    return;
  }
  std::shared_ptr<SaveData> incoming = SaveData::CreateFromBytes(cloudData);
  if (!manualRestore) {
    // A fresh save has nothing to lose, so the slot may be offered. With progress on the phone the
    // slot is judged by its version alone.
    const bool freshDevice = SaveData::Instance().IsFreshSave();
    if (!freshDevice) {
      // A phone with progress of its own is never prompted; only a newer client's slot stays untouched.
      if (!incoming || incoming->SAVE_VERSION <= SaveData::CURRENT_SAVE_VERSION) slotWriteAllowed = true;
      return;
    }
    // An unreadable slot might still be worth something: leave it alone for this run.
    if (!incoming) return;
    // Fresh on both sides: there is nothing to restore and nothing to protect, so writing may
    // begin without a prompt.
    if (incoming->IsFreshSave()) {
      slotWriteAllowed = true;
      return;
    }
  } else if (!incoming) {
    return;
  }
  OfferRestore(std::move(incoming), manualRestore);
}

void PlatformCloudSave::OfferRestore(std::shared_ptr<SaveData> incoming, bool manualRestore) {
  if (!PromptPossible()) {
    if (manualRestore) {
      CloudError("Could not restore right now. Please try again later.");
    } else {
      // The automatic look is taken back rather than used up, so a later CheckForRestore reads the
      // slot again once the prompt can be shown.
      restoreChecked = false;
    }
    return;
  }
  // A save from a newer client is not offered, since this build knows versions only up to
  // CURRENT_SAVE_VERSION. The notice shares its flag with PFCloudSave, so the automatic path stays
  // quiet if it was already shown; a manual restore shows it again. slotWriteAllowed is left
  // untouched.
  if (incoming->SAVE_VERSION > SaveData::CURRENT_SAVE_VERSION) {
    if (!manualRestore && PFCloudSave::shownDeviceSyncConflict) return;
    PFCloudSave::shownDeviceSyncConflict = true;
    UISimplePopup::CreatePopup("UI_POPUP/SYNC_CONFLICT_TITLE", "UI_POPUP/SYNC_CONFLICT_BODY", true);
    return;
  }
  // The running save goes through its own bytes, which gives the prompt a separate object to hold
  // beside the incoming one.
  std::shared_ptr<SaveData> current = SaveData::CreateFromBytes(SaveData::Instance().GetSaveDataByteArray());
  SaveConflictManager::ShowConflict(std::move(current), std::move(incoming), std::nullopt,
                                    [] { OnRestoreConflictResolved(); });
}

bool PlatformCloudSave::SaveToCloud(bool force) {
  const double now = Clock::Utc();
  // Force does not get past these two: a write still running and a slot not yet cleared for
  // writing stop every caller.
  if (SaveInFlight() || !slotWriteAllowed) return false;
  if (!force && (now < nextSaveTimeUtc || SaveConflictManager::ResolutionInFlight)) return false;
  if (!Usable()) return false;
  nextSaveTimeUtc = now + MIN_SAVE_INTERVAL_SEC;
  // The mark runs out by itself, so an answer that never comes cannot block saving for good. A
  // write at second 1000 allows the next unforced one at 1600 and counts as in flight until 1060
  // at the latest.
  saveInFlightUntilUtc = now + SAVE_IN_FLIGHT_TIMEOUT_SEC;
  WriteSlot(cloudSavePath, std::make_shared<const std::string>(SaveData::Instance().GetSaveDataByteArray()), true);
  return true;
}

// Ignores slotWriteAllowed and the interval, which guard the main slot. Passing false keeps this
// write's answer from clearing the in-flight mark of a main-slot write.
void PlatformCloudSave::BackupToCloud() {
  if (!Usable()) return;
  WriteSlot(backupCloudSavePath, std::make_shared<const std::string>(SaveData::Instance().GetSaveDataByteArray()),
            false);
}

void PlatformCloudSave::WriteSlot(const std::string& slot, std::shared_ptr<const std::string> bytes,
                                  bool clearsInFlight) {
  // Taken with the bytes: the save these describe is the one of the call, not the one the answer finds.
  const double playedSeconds = static_cast<double>(SaveData::GetTotalPlayTime());
  const std::string description = Description();
  auto done = [clearsInFlight] {
    if (clearsInFlight) saveInFlightUntilUtc = NEVER;
  };
  // Captures by copy, because the callback may run after this call has returned; the bytes are
  // shared through their pointer rather than copied.
  GameService::Get().OpenSavedGame(slot, Callback<Status, SavedGame>::Unowned([=](Status opened, SavedGame game) {
                                     if (opened != Status::Success) {
                                       done();
                                       return;
                                     }
                                     // The mark is cleared whether the commit worked or not. A
                                     // failed one is not repeated here.
                                     GameService::Get().CommitSavedGame(
                                         game, *bytes, playedSeconds, description,
                                         Callback<Status>::Unowned([done](Status) { done(); }));
                                   }));
}

void PlatformCloudSave::DeleteSlot(const std::string& slot, std::function<void()> then) {
  // Deleting needs the handle that opening gives. The follow-up runs even when the open failed, so
  // one bad slot does not keep the next from being tried.
  GameService::Get().OpenSavedGame(slot, Callback<Status, SavedGame>::Unowned([then](Status opened, SavedGame game) {
                                     if (opened == Status::Success) GameService::Get().DeleteSavedGame(game);
                                     if (then) then();
                                   }));
}

void PlatformCloudSave::ResetCloud() {
  if (Usable()) DeleteSlot(cloudSavePath, nullptr);
}

void PlatformCloudSave::DeleteAllSlots() {
  // The game that follows starts fresh: it looks at the slot again before it writes one.
  slotWriteAllowed = false;
  restoreChecked = false;
  // One after the other: the backup slot is opened once the main slot's open has answered.
  if (Usable()) DeleteSlot(cloudSavePath, [] { DeleteSlot(backupCloudSavePath, nullptr); });
}

void PlatformCloudSave::DownloadPopup() {
  if (!GameService::IsInstalled()) return;
  auto showPicker = [] {
    GameService::Get().ShowSavedGamePicker(
        "Save game progress", 5, Callback<Status, SavedGame>::Unowned([](Status picked, SavedGame game) {
          if (picked != Status::Success) return;
          // A pick without a name gets one made from the current unix time, since the open below
          // goes by name.
          if (game.name.empty()) game.name = "save" + std::to_string(ToUnixTime(Clock::Utc()));
          GameService::Get().OpenSavedGame(
              game.name, Callback<Status, SavedGame>::Unowned([](Status opened, SavedGame openedGame) {
                if (opened != Status::Success) return;
                GameService::Get().ReadSavedGame(openedGame,
                                                 Callback<Status, std::string>::Unowned([](Status read, std::string b) {
                                                   if (read == Status::Success) CloudLoadFromBytes(b, true);
                                                 }));
              }));
        }));
  };
  // Both are needed: achievementAuth is kept in the save, while IsSignedIn speaks for the service
  // itself.
  if (SaveData::Instance().achievementAuth && GameService::Get().IsSignedIn()) {
    showPicker();
    return;
  }
  GameService::Get().SignIn(Callback<Status>::Unowned([showPicker](Status signedIn) {
    if (signedIn != Status::Success) return;
    SaveData::Instance().achievementAuth = true;
    showPicker();
  }));
}
