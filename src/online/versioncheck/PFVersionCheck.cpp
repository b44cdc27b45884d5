/*
 * Asks the backend's version script about this build and carries the answer through to the main
 * scene. ExecuteCheck obtains a login and sends the request, the result handler catches malformed
 * answers, and Handle takes the steps in order: a linked custom id, an old save to port, the title
 * data, the settling of the save, the update notice. Handle and Reconcile return false when a
 * callback started on the way will finish the job; otherwise the handler opens the main scene.
 * Static flags that last for the run decide whether a cloud save may be adopted without asking.
 */
#include "online/versioncheck/PFVersionCheck.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "chests_bosses/bosses/BossControllerNew.h"
#include "economy/feature/PickaxeFeatureController.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/data/Archive.h"
#include "engine/data/Encoding.h"
#include "engine/data/JsonPointer.h"
#include "events/EventController.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/SceneController.h"
#include "online/account/PFAuthController.h"
#include "online/cloudsave/PFCloudSave.h"
#include "online/cloudsave/PFSaveMeta.h"
#include "online/conflicts/SaveConflictManager.h"
#include "online/platformsave/PlatformCloudSave.h"
#include "online/servertime/PFServerTime.h"
#include "platform/PluginController.h"
#include "platform/QuorvelCoreData.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"
#include "services/backend/Backend.h"
#include "ui/UISimplePopup.h"
#include "ui/legacy/PopupViewController.h"
#include "ui/legacy/VersionPopup.h"
#include "ui/legacy/mainGUI.h"

namespace {

/// What the script is sent.
struct CheckArgument {
  std::string platform = "android";
  std::string version;
  int32_t protocol = 2;

  void Describe(Archive& archive) {
    archive("platform", platform);
    archive("version", version);
    archive("protocol", protocol);
  }
};

// The slash makes the name a JSON pointer to a top-level member. A missing member comes back with
// the kind Absent, which Has tests for.
JsonValue Member(const JsonDocument& answer, const char* key) { return answer.Find(std::string("/") + key); }

bool Has(const JsonValue& value) { return value.kind != JsonValue::Kind::Absent; }

/// Throws for a value of another type, which ends the handling of the answer.
bool BoolOf(const JsonValue& value) {
  if (value.kind != JsonValue::Kind::Bool) throw DataError("a flag of the version check is not true or false");
  return value.number != 0;
}

/// A whole number given as a number or as its decimal text; none for anything else ("soon", "1.5", "").
std::optional<int64_t> WholeNumber(const JsonValue& value) {
  if (value.kind == JsonValue::Kind::Number) {
    if (value.number != std::trunc(value.number)) return std::nullopt;
    return ToLong(value.number);
  }
  if (value.kind != JsonValue::Kind::Text) return std::nullopt;
  int64_t parsed = 0;
  const char* end = value.text.data() + value.text.size();
  // The parse stops at the first character that does not fit, so "12a" yields 12 with characters
  // left over and is refused, as is a number too large for 64 bits.
  const auto [stop, error] = std::from_chars(value.text.data(), end, parsed);
  if (error != std::errc() || stop != end || value.text.empty()) return std::nullopt;
  return parsed;
}

std::string TextOf(const JsonValue& value) {
  if (value.kind != JsonValue::Kind::Text) throw DataError("a text of the version check is not a text");
  return value.text;
}

}  // namespace

bool PFVersionCheck::CloudSyncEnabled() {
  const SaveData& save = SaveData::Instance();
  return save.accountLinkedEmail || !save.customID.empty();
}

void PFVersionCheck::ExecuteCheck(bool retryCall) {
  Backend& backend = Backend::Get();
  // The first try asks for a login and comes back with retryCall set; a second try without a login
  // opens the main scene instead of asking again, so a failing login cannot loop.
  if (!backend.IsLoggedIn()) {
    if (!retryCall) {
      PFAuthController::AuthRetryWithCallback(Callback<>::Unowned([] { ExecuteCheck(true); }),
                                              Callback<>::Unowned(&LoadMainSceneIfNeeded));
    } else {
      LoadMainSceneIfNeeded();
    }
    return;
  }
  if (CloudSyncEnabled()) SceneController::ShowCloudSyncing();
  CheckArgument argument;
  argument.version = QuorvelCoreData::Get().AppVersion;
  backend.RunCloudScript("VersionCheckv6", ToJson(argument),
                         Backend::OnResult<ScriptResult>::Unowned([](const ScriptResult& result) {
                           OnVersionCheckResult(result.scriptError, result.functionResult);
                         }),
                         Backend::OnError::Unowned([](const BackendError&) { LoadMainSceneIfNeeded(); }));
}

void PFVersionCheck::OnVersionCheckResult(bool scriptError, const std::string& functionResult) {
  if (scriptError) {
    LoadMainSceneIfNeeded();
    return;
  }
  // Cleared before the answer is read and set again in ShowUpdateNotice when the force list names
  // this version, so a build taken off the list is released. A script error returns above and
  // leaves the flag as it was.
  SaveData::Instance().updateRequired = false;
  // Starts as true, so an empty answer and one that throws both go on to the main scene; only a
  // false from Handle holds that back.
  bool settled = true;
  try {
    if (!functionResult.empty()) settled = Handle(functionResult);
  } catch (const std::exception& error) {
    // Whatever the answer held, the game must not stay on the loading scene.
    Log::Warning("the version check's answer is malformed: {}", error.what());
  }
  if (settled) LoadMainSceneIfNeeded();
}

bool PFVersionCheck::Handle(const std::string& result) {
  // The answer is long, with the title data in it: it is read once for all its members.
  const JsonDocument answer(result);
  // A linked id comes before everything else: the player logs in again under it and a new check
  // follows a second later. None of this answer's other members is applied.
  if (const JsonValue linked = Member(answer, "LinkedCustomID");
      linked.kind == JsonValue::Kind::Text && !linked.text.empty()) {
    SaveData::Instance().customID = linked.text;
    reauthedViaLinkedId = true;
    PFAuthController::PlayFabAuth(true, Callback<>::Unowned(&CheckAgainSoon),
                                  Callback<>::Unowned(&LoadMainSceneIfNeeded));
    return false;
  }
  const JsonValue needsPort = Member(answer, "needsv6port");
  // Both members must be there before the flag is read, so an answer with no old save to port goes
  // on to the normal steps.
  if (const JsonValue loadData = Member(answer, "LoadData"); Has(needsPort) && Has(loadData) && BoolOf(needsPort)) {
    std::string text;
    // Whatever throws in here leaves the text empty, just as an empty save does, and the single
    // test below sends both to the failure path.
    try {
      text = ToValidUtf8(Base64Decode(TextOf(loadData)));
    } catch (const std::exception&) {
    }
    if (text.empty()) {
      HandleV7PortFailure(result);
    } else {
      // The answer is captured by value, because the port reports through a callback that may run
      // after this method has returned.
      PFCloudSave::PortOldSaveToV7(text, Callback<bool>::Unowned([result](bool ported) {
                                     if (ported) {
                                       CheckAgainSoon();
                                     } else {
                                       HandleV7PortFailure(result);
                                     }
                                   }));
    }
    return false;
  }
  // Title data comes first because it sets the server time, which ShowUpdateNotice compares with
  // the release time.
  ApplyTitleData(answer);
  // The request to prompt is used up by one answer. An answer that returned above, for a new login
  // or a port, leaves it set for the check that follows.
  const bool prompt = promptConflictAfterLink;
  promptConflictAfterLink = false;
  bool stop = false;
  if (!Reconcile(answer, prompt, stop)) return false;
  if (!stop) ShowUpdateNotice(answer, stop);
  return true;
}

void PFVersionCheck::ApplyTitleData(const std::string& result) { ApplyTitleData(JsonDocument(result)); }

// Each member is optional. A wrong type in the rating switch, the time, the event payload or the
// offerwall flag throws and ends the method there, while boss data that cannot be read is logged
// and the members after it are still applied.
void PFVersionCheck::ApplyTitleData(const JsonDocument& answer) {
  SaveData& save = SaveData::Instance();
  // The switch is only turned on here; false or a missing member leaves the saved value alone.
  if (const JsonValue rate = Member(answer, "rateDisabled"); Has(rate) && BoolOf(rate)) save.rateDisabled = true;
  if (const JsonValue time = Member(answer, "unixtime"); Has(time)) {
    if (time.kind != JsonValue::Kind::Number) throw DataError("the server time is not a number");
    if (time.number > 0) {
      const auto unixTime = PFServerTime::ReadUnixTime(time.number);
      if (!unixTime) throw DataError("the server time is out of range");
      PFServerTime::SetupServerTime(*unixTime);
    }
  }
  if (const JsonValue events = Member(answer, "EventPayload"); Has(events) && !TextOf(events).empty()) {
    EventController::ApplyReceivedSchedule(TextOf(events));
  }
  if (const JsonValue bosses = Member(answer, "BossData"); Has(bosses)) {
    try {
      // Filled as a separate object and moved into the save once complete, so a parse that throws
      // leaves the earlier seasons in place.
      auto payload = std::make_unique<BossDataStructVO>();
      FromJson(bosses.text, *payload, JsonOptions{.strict = false}, "BossData");
      save.bossPayload = std::move(payload);
    } catch (const std::exception& error) {
      Log::Warning("the boss seasons were not taken: {}", error.what());
    }
  }
  if (const JsonValue pickaxes = Member(answer, "PickaxeDataList"); Has(pickaxes)) {
    // Kept in GameData and read when the callback runs, so the latest payload is the one used if
    // another answer has replaced it by then.
    GameData::pickaxeFeaturePayload = pickaxes.text;
    SceneController::RunOnMainScene(Callback<>::Unowned(
        [] { PickaxeFeatureController::SetupPickaxeFeatureFromPayload(GameData::pickaxeFeaturePayload); }));
  }
  if (const JsonValue bossRush = Member(answer, "BossRushList"); Has(bossRush)) {
    GameData::bossRushPayload = bossRush.text;
    try {
      BossRushPayload orders;
      FromJson(bossRush.text, orders, JsonOptions{.strict = false}, "BossRushList");
      BossControllerNew::bossRushPayload = std::move(orders);
    } catch (const std::exception& error) {
      Log::Warning("the boss-rush orders were not taken: {}", error.what());
    }
  }
  if (const JsonValue offerwall = Member(answer, "OfferwallAvailable"); Has(offerwall)) {
    PluginController::SetOfferwallEligibility(BoolOf(offerwall));
  }
}

// The order of the branches is their precedence: an unreadable summary, a save from a newer
// client, a prompt asked for, a cloud save further on, one that has diverged, and last the plain
// synced case. The older full save is looked at only when there is no summary.
bool PFVersionCheck::Reconcile(const JsonDocument& answer, bool prompt, bool& stop) {
  const JsonValue summary = Member(answer, "SaveMeta");
  if (Has(summary)) {
    std::shared_ptr<PFSaveMeta> meta = PFSaveMeta::FromJson(summary.text);
    if (!meta) {
      MarkReconciledAndEnsureCustomID(std::nullopt);
    } else if (meta->IsNewerClientVersionThan(SaveData::CURRENT_SAVE_VERSION)) {
      // This client does not take a save of a newer version, so the cloud stays unreconciled. The
      // flag keeps repeated checks from stacking the same popup.
      PFCloudSave::CloudReconciled = false;
      if (!PFCloudSave::shownDeviceSyncConflict) {
        PFCloudSave::shownDeviceSyncConflict = true;
        SceneController::RunOnMainScene(Callback<>::Unowned(
            [] { UISimplePopup::CreatePopup("UI_POPUP/SYNC_CONFLICT_TITLE", "UI_POPUP/SYNC_CONFLICT_BODY", true); }));
      }
    } else if (prompt) {
      // Tested ahead of the progress comparison, so after a link the player is asked even when the
      // cloud save is level with this one or behind it.
      RaiseConflictPrompt(meta);
      stop = true;
    } else if (meta->IsFurtherThan(&SaveData::Instance())) {
      stop = true;
      if (CanAutoAdopt()) {
        // The game opens once the cloud save is in place, or on the prompt if that fails; never on the old save.
        AutoAdoptCloudSave(meta);
        return false;
      }
      RaiseConflictPrompt(meta);
    } else if (HasDivergedFromCloud(*meta)) {
      RaiseConflictPrompt(meta);
      stop = true;
    } else {
      // Storing the cloud's digest gives the next check something to compare with in
      // HasDivergedFromCloud.
      MarkReconciledAndEnsureCustomID(meta->sha256);
    }
    return true;
  }
  if (const JsonValue legacy = Member(answer, "LoadDataV6"); Has(legacy)) {
    std::shared_ptr<SaveData> old;
    // An empty text leaves this null, and the save then counts as reconciled without a prompt.
    if (const std::string text = TextOf(legacy); !text.empty()) old = QuorvelSaveData::CreateFromJson(text);
    MarkReconciledAndEnsureCustomID(std::nullopt);
    if (old && (prompt || PFCloudSave::IsSaveFurtherInProgression(*old))) {
      SceneController::RunOnMainScene(Callback<>::Unowned([old] {
        // The running save is copied, since a reload may replace it before the player chooses.
        SaveConflictManager::ShowConflict(QuorvelSaveData::CreateFromJson(SaveData::Instance().ToJson(true)), old);
      }));
      stop = true;
    }
    return true;
  }
  MarkReconciledAndEnsureCustomID(std::nullopt);
  return true;
}

void PFVersionCheck::ShowUpdateNotice(const JsonDocument& answer, bool& stop) {
  if (const JsonValue update = Member(answer, "UpdateAvailable"); !Has(update) || !BoolOf(update)) return;
  if (const JsonValue forced = Member(answer, "force-list"); Has(forced)) {
    const std::string& version = QuorvelCoreData::Get().AppVersion;
    // Walks "/force-list/0", "/force-list/1" and so on until an index is absent. An entry has to
    // equal the app version exactly; one that is not a text is passed over.
    for (size_t i = 0;; ++i) {
      const JsonValue entry = answer.Find("/force-list/" + std::to_string(i));
      if (!Has(entry)) break;
      if (entry.kind == JsonValue::Kind::Text && entry.text == version) SaveData::Instance().updateRequired = true;
    }
  }
  // A release can be announced ahead of time: with a release time of 1000 the notice waits at
  // server time 900 and shows from 1000 on. An unknown server time, or a release time that is no
  // whole number, does not hold it back.
  if (const std::optional<int64_t> notBefore = WholeNumber(Member(answer, "latest-unix"));
      notBefore && PFServerTime::TimeInitalized() && PFServerTime::PFUnixTime() < *notBefore) {
    stop = true;
    return;
  }
  const JsonValue latest = Member(answer, "latest");
  const JsonValue latestText = Member(answer, "latest-text");
  const bool required = SaveData::Instance().updateRequired;
  const std::string version = Has(latest) ? TextOf(latest) : "";
  const std::string text = Has(latestText) ? TextOf(latestText) : "";
  SceneController::RunOnMainScene(
      Callback<>::Unowned([required, version, text] { ShowVersionPopup(required, version, text); }));
}

void PFVersionCheck::ShowVersionPopup(bool required, const std::string& version, const std::string& description) {
  PopupViewController* popups = ResourceManager::PopupViewController.Get();
  if (!popups || popups->CurrentPopupType() == std::type_index(typeid(VersionPopup))) return;
  popups->ShowPopup(std::make_shared<VersionPopup>(version, description, required));
  if (ResourceManager::mainGUI) ResourceManager::mainGUI->returnToDefaultGUI();
}

// Adoption replaces the running save without asking, so all four conditions must hold. After one
// attempt, a later answer with a cloud save further on goes to the prompt.
bool PFVersionCheck::CanAutoAdopt() {
  return !SceneController::IsMainScene() && !SaveData::Instance().customID.empty() && !reauthedViaLinkedId &&
         !autoAdoptAttempted;
}

// A digest that is missing or empty on either side proves nothing and counts as not diverged, so a
// phone with no recorded sync is not prompted on this ground.
bool PFVersionCheck::HasDivergedFromCloud(const PFSaveMeta& cloudMeta) {
  const auto stored = PFCloudSave::PersistedSyncedCloudSha();
  return stored && !stored->empty() && cloudMeta.sha256 && !cloudMeta.sha256->empty() && *stored != *cloudMeta.sha256;
}

// Sets the download against a timer of 20 seconds. Whichever finishes first sets the shared flag
// and the other then does nothing, so a download that arrives after 21 seconds cannot replace the
// save while the player is at the prompt. The flag is on the heap because both callbacks outlive
// this call.
void PFVersionCheck::AutoAdoptCloudSave(std::shared_ptr<PFSaveMeta> cloudMeta) {
  autoAdoptAttempted = true;
  auto settled = std::make_shared<bool>(false);
  GameLogic::Instance()->StartCoroutineWithDelay(Callback<>::Unowned([settled, cloudMeta] {
                                                   if (*settled) return;
                                                   *settled = true;
                                                   RaiseConflictPrompt(cloudMeta);
                                                 }),
                                                 AUTO_ADOPT_TIMEOUT_SEC);
  PFCloudSave::FetchCloudSave(PFCloudSave::OnFetched::Unowned(
      [settled, cloudMeta](std::shared_ptr<SaveData> fetched, std::optional<std::string>) {
        if (*settled) return;
        *settled = true;
        // The summary only promised a save further on. The save itself is measured again, since
        // the running one may have moved on meanwhile, and a failed fetch ends at the prompt too.
        if (!fetched || !PFCloudSave::IsFurtherInProgression(*fetched, SaveData::Instance())) {
          RaiseConflictPrompt(cloudMeta);
          return;
        }
        // Recorded so that the next check does not take the adopted save for a diverged one. The
        // reload comes last, after the new save has been handed over.
        PFCloudSave::RecordSyncedCloudSha(cloudMeta->sha256);
        SceneController::ShowCloudAdopted();
        SaveSystem::ForceSave(fetched->ToJson(true), false);
        if (SceneController::Instance) SceneController::Instance->ReloadWithLoadingScene();
      }));
}

// Opens the main scene itself, because the timer and the download call it after Handle has already
// answered false. No digest is passed, so the stored one stays while the player's choice is open.
void PFVersionCheck::RaiseConflictPrompt(std::shared_ptr<PFSaveMeta> cloudMeta) {
  MarkReconciledAndEnsureCustomID(std::nullopt);
  SceneController::RunOnMainScene(
      Callback<>::Unowned([cloudMeta] { SaveConflictManager::ShowConflictFromMeta(*cloudMeta); }));
  LoadMainSceneIfNeeded();
}

void PFVersionCheck::MarkReconciledAndEnsureCustomID(const std::optional<std::string>& cloudSha) {
  PFCloudSave::CloudReconciled = true;
  // A missing digest forgets the one in memory and keeps the stored one.
  PFCloudSave::lastSyncedCloudSha = cloudSha;
  if (cloudSha) PFCloudSave::RecordSyncedCloudSha(cloudSha);
  if (SceneController::IsMainScene()) {
    PlatformCloudSave::CheckForRestore();
  }
  if (CloudSyncEnabled()) SceneController::ShowCloudSynced();
  // A custom id already in the save is kept; only a save without one gets a new one here.
  if (SaveData::Instance().customID.empty()) DeviceSync::CreateAndLinkCustomID();
}

void PFVersionCheck::HandleV7PortFailure(const std::string& result) {
  PFCloudSave::CloudReconciled = false;
  // Handle returned before its own title data step, so the data is applied here. An error is
  // caught on the spot, since this may run from the port's callback, outside the handler's try
  // block.
  try {
    ApplyTitleData(result);
  } catch (const std::exception& error) {
    Log::Warning("the version check's title data is malformed: {}", error.what());
  }
  // The player may try again or play on without the cloud for this run.
  SceneController::RunOnMainScene(Callback<>::Unowned([] {
    UISimplePopup::CreatePopup_TwoButton({.titleTerm = "UI_POPUP/SYNC_ERROR_TITLE",
                                          .messageTerm = "UI_POPUP/SYNC_ERROR_BODY",
                                          .ErrorSound = true,
                                          .CallbackFn = Callback<>::Unowned(&CheckAgainSoon),
                                          .yesTerm = "UI_POPUP/RESPONSE_RETRY",
                                          .noTerm = "UI_POPUP/RESPONSE_CONTINUE",
                                          .showInstantly = true,
                                          .paramTerm = "NUM",
                                          .paramValue = "009",
                                          .aboveTutorials = true});
  }));
  LoadMainSceneIfNeeded();
}

void PFVersionCheck::CheckAgainSoon() {
  // Passing false gives the new check a login attempt of its own.
  GameLogic::Instance()->StartCoroutineWithDelay(Callback<>::Unowned([] { ExecuteCheck(false); }), 1);
}

void PFVersionCheck::LoadMainSceneIfNeeded() {
  // Does nothing once the main scene is open, so several paths may call it for the same answer.
  if (!SceneController::IsMainScene() && SceneController::Instance) SceneController::Instance->LoadMainScene();
}
