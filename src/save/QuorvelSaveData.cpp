#include "save/QuorvelSaveData.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SystemRandom.h"
#include "engine/data/Archive.h"
#include "engine/data/Digest.h"
#include "engine/data/Encoding.h"
#include "foundation/CoroutineUtil.h"
#include "platform/QuorvelCoreData.h"
#include "save/GameResetSteps.h"
#include "save/SaveClock.h"
#include "save/SaveData.h"
#include "save/SaveReading.h"
#include "save/SaveSystem.h"
#include "save/legacy/EncryptPrefs.h"

namespace {

/// The two members the hash check needs, read from any JSON object without caring for the rest.
struct HashProbe {
  std::optional<bool> isBetaSave;
  std::optional<std::string> finalHash;
  void Describe(Archive& archive) {
    archive("isBetaSave", isBetaSave);
    archive("finalHash", finalHash);
  }
};

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos; }

/// The pieces of `text` between the occurrences of `what`, which are left out.
std::vector<std::string_view> PiecesWithout(std::string_view text, std::string_view what) {
  std::vector<std::string_view> pieces;
  for (size_t at = 0;;) {
    const size_t found = text.find(what, at);
    pieces.push_back(text.substr(at, found - at));
    if (found == std::string_view::npos) return pieces;
    at = found + what.size();
  }
}

/// The SHA-256 of the Base64 of the pieces joined, with the salt after them, worked out a few kilobytes at a time
/// rather than on copies of a whole save.
std::string SaltedDigest(std::vector<std::string_view> pieces) {
  const std::string& salt = QuorvelCoreData::Get().HashBrowns;
  pieces.push_back(salt);
  constexpr size_t CHUNK = 3 * 1024;  // a multiple of three, so that its Base64 is a piece of the whole one's
  std::array<char, CHUNK / 3 * 4> encoded{};
  Sha256 digest;
  const auto encode = [&](std::string_view bytes) {
    digest.Add({encoded.data(), Base64EncodeInto(bytes, encoded.data())});
  };
  // The bytes of a group of three that a piece ended inside of, to be completed by the next.
  std::array<char, 3> carried{};
  size_t carriedSize = 0;
  for (std::string_view piece : pieces) {
    while (carriedSize > 0 && carriedSize < 3 && !piece.empty()) {
      carried[carriedSize++] = piece.front();
      piece.remove_prefix(1);
    }
    if (carriedSize == 3) {
      encode({carried.data(), 3});
      carriedSize = 0;
    }
    const size_t whole = piece.size() - piece.size() % 3;
    for (size_t at = 0; at < whole; at += CHUNK) encode(piece.substr(at, std::min(CHUNK, whole - at)));
    for (const char c : piece.substr(whole)) carried[carriedSize++] = c;
  }
  if (carriedSize > 0) encode({carried.data(), carriedSize});
  return digest.Hex();
}

}  // namespace

QuorvelSaveData::QuorvelSaveData()
    : firstAppVersion(QuorvelCoreData::Get().AppVersion),
      firstLaunchDate(SaveClock::DeviceUnixTime()),
      lastSessionStartDate(firstLaunchDate),
      quorvelID(SystemRandom::Guid()) {}

std::unique_ptr<SaveData>& QuorvelSaveData::InstanceSlot() {
  static std::unique_ptr<SaveData> instance;
  return instance;
}

void QuorvelSaveData::DescribeBase(Archive& archive) {
  archive("isBetaSave", isBetaSave);
  archive("SAVE_VERSION", SAVE_VERSION);
  archive("finalHash", finalHash);
  archive("SavePriority", SavePriority);
  archive("AppVersion", AppVersion);
  archive("firstAppVersion", firstAppVersion);
  archive("updateRequired", updateRequired);
  archive("showSaveResetModal", showSaveResetModal);
  archive("LastAppRating", LastAppRating);
  archive("TotalAppRatingPrompts", TotalAppRatingPrompts);
  archive("LastAppVersionRated", LastAppVersionRated);
  archive("LastRatingPromptedDate", LastRatingPromptedDate);
  archive("LastDidTakeAction", LastDidTakeAction);
  archive("NeverShowRating", NeverShowRating);
  archive("firstLaunchDate", firstLaunchDate);
  archive("lastSessionStartDate", lastSessionStartDate);
  archive("lastSaveTime", lastSaveTime);
  archive("lastResumeTime", lastResumeTime);
  archive("lastPurchaseTime", lastPurchaseTime);
  archive("InstallSource", InstallSource);
  archive("InstallAd", InstallAd);
  archive("quorvelID", quorvelID);
  archive("playfabID", playfabID);
  archive("appleID", appleID);
  archive("androidID", androidID);
  archive("gamecenterID", gamecenterID);
  archive("accountLinkedEmail", accountLinkedEmail);
  archive("googlePlayGamesLinked", googlePlayGamesLinked);
  archive("segmentsChecked", segmentsChecked);
  archive("statsPushed", statsPushed);
  archive("pfAccountCreateDate", pfAccountCreateDate);
  archive("pushTokenPFRegistered", pushTokenPFRegistered);
  archive("SocialPlatformAuth", SocialPlatformAuth);
  archive("ItemBundleIAPPurchases", ItemBundleIAPPurchases);
  archive("entitlementIAPs", entitlementIAPs);
  archive("pendingItemBundlePurchase", pendingItemBundlePurchase);
  archive("tutorialsCompleted", tutorialsCompleted);
}

namespace {

/// The save as the text holds it, before any repair; throws when it does not read.
std::unique_ptr<SaveData> ReadAsWritten(std::string_view jsonSave) {
  auto save = std::make_unique<SaveData>();
  FromJson(jsonSave, *save, JsonOptions::Save(), "save");
  return save;
}

/// Repairs and migrates a save just read, and dates the session it starts.
std::unique_ptr<SaveData> Finished(std::unique_ptr<SaveData> save) {
  save->CheckForSaveMigrations();
  save->lastSessionStartDate = SaveClock::DeviceUnixTime();
  return save;
}

/// Whether the hash the save was read with matches the text it was read from, as `CheckHashMatch` has it.
bool HashMatches(std::string_view jsonSave, const SaveData& read) {
  if (read.isBetaSave || !read.finalHash || read.finalHash->empty()) return false;
  try {
    return SaltedDigest(PiecesWithout(jsonSave, *read.finalHash)) == *read.finalHash;
  } catch (const std::exception&) {
    return false;
  }
}

/// The save that the check before a load read whole, and the text it read it from.
struct CheckedForLoad {
  std::string text;
  std::unique_ptr<SaveData> save;
};
/// Never destroyed: a check whose load never came (a test without one) must not free a save after what it uses is gone.
std::optional<CheckedForLoad>& checkedForLoad = *new std::optional<CheckedForLoad>;

}  // namespace

std::unique_ptr<SaveData> QuorvelSaveData::CreateFromJson(std::string_view jsonSave) {
  try {
    return Finished(ReadAsWritten(jsonSave));
  } catch (const std::exception& error) {
    // The message names the entry at fault, never its value, so no id leaks into the log.
    Log::Warning("A save does not read: {}", error.what());
    return nullptr;
  }
}

std::unique_ptr<SaveData> SaveReading::ReadChecked(std::string_view jsonSave) {
  std::unique_ptr<SaveData> save;
  try {
    save = ReadAsWritten(jsonSave);
  } catch (const std::exception&) {
    return nullptr;
  }
  if (!HashMatches(jsonSave, *save)) return nullptr;
  return Finished(std::move(save));
}

bool SaveReading::CheckHashMatchForLoad(std::string_view saveDataString) {
  checkedForLoad.reset();
  if (std::unique_ptr<SaveData> save = ReadChecked(saveDataString)) {
    checkedForLoad = CheckedForLoad{std::string(saveDataString), std::move(save)};
    return true;
  }
  // Seldom reached: the hash failed, or the text does not read whole. One that passes its hash all the same goes on to
  // the load, which reports it as unreadable, and so the next file is tried.
  return QuorvelSaveData::CheckHashMatch(saveDataString);
}

void QuorvelSaveData::LoadData(std::string_view jsonData, bool checkHash) {
  LastLoadFailed = true;
  std::unique_ptr<SaveData>& instance = InstanceSlot();
  std::optional<CheckedForLoad> checked = std::exchange(checkedForLoad, std::nullopt);
  if (checked && checked->text == jsonData) {
    instance = std::move(checked->save);
  } else {
    instance = CreateFromJson(jsonData);
    if (instance && checkHash && !HashMatches(jsonData, *instance)) instance.reset();
  }
  if (!instance) {
    SaveSystem::loadSucceeded = false;
    return;
  }
  instance->CheckForSaveMigrations();
  instance->OnLoaded();
  LastLoadFailed = false;
}

std::unique_ptr<SaveData> QuorvelSaveData::CreateFromBytes(std::string_view bytes) {
  try {
    auto save = std::make_unique<SaveData>();
    FromJson(ToValidUtf8(bytes), *save, JsonOptions::Save(), "saved game");
    // A newer version's save is handed on as it came: stamping it with our version would hide what it is.
    if (save->SAVE_VERSION <= SaveData::CURRENT_SAVE_VERSION) save->CheckForSaveMigrations();
    return save;
  } catch (const std::exception& error) {
    if (bytes.find("xml version=") == std::string_view::npos) {
      Log::Warning("A saved game does not read: {}", error.what());
      return nullptr;
    }
  }
  // A saved game of the earliest releases holds their XML record.
  try {
    const auto record = EncryptPrefs::FromXmlText(bytes, "saved game");
    return SaveData::MigrateFromEncryptPrefs(*record);
  } catch (const std::exception& error) {
    Log::Warning("An old saved game does not read: {}", error.what());
    return nullptr;
  }
}

void QuorvelSaveData::ResetSaveDataInstance() {
  std::unique_ptr<SaveData> previous = std::move(InstanceSlot());
  SaveData& fresh = SaveData::Instance();
  if (!previous) return;
  fresh.playfabID = previous->playfabID;
  fresh.customID = previous->customID;
  fresh.firstLaunchDate = previous->firstLaunchDate;
  fresh.firstAppVersion = previous->firstAppVersion;
  fresh.entitlementIAPs = previous->entitlementIAPs;
}

void QuorvelSaveData::DestructiveGameReset() {
  SaveData::Instance().OnBeforeGameReset();
  GameResetSteps::Installed().tearDownScreens();
  ResetSaveDataInstance();
  if (const auto text = SaveData::Instance().PrepareSaveData(false, false)) SaveSystem::ForceSave(*text, false);
  CoroutineUtil::SimpleWaitFrame(Callback<>::Unowned([] {
    SaveData::Instance().OnAfterGameReset();
    GameResetSteps::Installed().restartGame();
  }));
}

std::string QuorvelSaveData::EncryptSalt(std::string_view saveDataString) { return SaltedDigest({saveDataString}); }

bool QuorvelSaveData::CheckHashMatch(std::string_view saveDataString) {
  if (saveDataString.empty()) return false;
  try {
    HashProbe probe;
    FromJson(saveDataString, probe, JsonOptions{.strict = false, .topLevelOnly = true}, "save");
    if (probe.isBetaSave.value_or(false)) return false;
    if (!probe.finalHash || probe.finalHash->empty()) return false;
    return SaltedDigest(PiecesWithout(saveDataString, *probe.finalHash)) == *probe.finalHash;
  } catch (const std::exception&) {
    return false;
  }
}

std::optional<std::string> QuorvelSaveData::PrepareSaveData(bool, bool) {
  isBetaSave = false;
  SavePriority = 0;
  SAVE_VERSION = SaveData::CURRENT_SAVE_VERSION;
  AppVersion = QuorvelCoreData::Get().AppVersion;
  try {
    finalHash = "";
    std::string text = GetSaveDataByteArray();
    finalHash = EncryptSalt(text);
    // The hash goes where the empty one stands, which gives the very text that writing the save again would; a save
    // written some other way is written again.
    constexpr std::string_view EMPTY_HASH = R"("finalHash":"")";
    const size_t at = text.find(EMPTY_HASH);
    if (at == std::string::npos) return GetSaveDataByteArray();
    // Made to measure: the text is kept a while by what writes it, and one grown in place would hold twice its room.
    const size_t cut = at + EMPTY_HASH.size() - 1;
    std::string hashed;
    hashed.reserve(text.size() + finalHash->size());
    hashed.append(text, 0, cut).append(*finalHash).append(text, cut);
    return hashed;
  } catch (const std::exception& error) {
    Log::Warning("The save cannot be written: {}", error.what());
    return std::nullopt;
  }
}

void QuorvelSaveData::SetHashAndVersion() {
  finalHash = "";
  finalHash = EncryptSalt(GetSaveDataByteArray());
}

std::string QuorvelSaveData::GetSaveDataByteArray() const {
  return ::ToJson(static_cast<const SaveData&>(*this), JsonOptions::Save());
}

int64_t QuorvelSaveData::GetTimeSpanSinceFirstLaunch() const { return SaveClock::GameUnixTime() - firstLaunchDate; }

void QuorvelSaveData::CheckForSaveMigrations() {
  if (IsBlank(quorvelID)) quorvelID = SystemRandom::Guid();
  CheckForSaveNullChecks();
}

void QuorvelSaveData::CheckForSaveNullChecks() {
  // Lists, maps and texts cannot be missing here; only the records held by pointer can.
  auto& save = static_cast<SaveData&>(*this);
  if (save.dailyRewardSaveData && save.abilitySaveData && save.pickSyncSaveData) return;
  const SaveData fresh;
  if (!save.dailyRewardSaveData)
    save.dailyRewardSaveData = std::make_unique<DailyRewardSaveData>(*fresh.dailyRewardSaveData);
  if (!save.abilitySaveData) save.abilitySaveData = std::make_unique<AbilitySaveData>(*fresh.abilitySaveData);
  if (!save.pickSyncSaveData) save.pickSyncSaveData = std::make_unique<PickSyncSaveData>(*fresh.pickSyncSaveData);
}

void QuorvelSaveData::OnLoaded() { SavePriority = 0; }
