/*
 * Turns game moments such as unlocks, prestiges, spends and rewards into named events and hands
 * them to the one installed sink. The methods for custom events choose a name and sort their
 * arguments into content, content type and value; `Send` then fills a `Draft` with these and the
 * player's current state and records it. Rewarded adverts and store purchases go to the sink's own
 * calls instead, without that state. Two things outlive a single event: the sink, and a mark set
 * when a save load fails its hash check, which later custom events carry as a flag.
 */
#include "platform/analytics/PlexaAnalyticsEvent.h"

#include <cmath>

#include "economy/currencies/PremiumCurrencies.h"
#include "engine/core/Log.h"
#include "game/GameData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "platform/AgeGate.h"
#include "platform/RUVDataSO.h"
#include "save/SaveData.h"
#include "save/SaveSystem.h"

namespace {

// Separate bits of the one `fFlags` number, so that several can hold at once: a failed hash check
// and an under-age player together give 8 + 32 = 40.
constexpr int32_t HASH_MISMATCH = 8;
constexpr int32_t UNDER_AGE = 32;
constexpr int32_t NON_FINITE_OMITTED = 64;
/// The last age at which a player counts as a child here.
constexpr int32_t CHILD_AGE = 12;

/// A save failed its hash check since the application started.
bool hashMismatched = false;

// Handed out by reference so that `Install` can replace the pointer in place. It is empty until
// then, which is why callers test it before use.
std::shared_ptr<AnalyticsSink>& Sink() {
  static std::shared_ptr<AnalyticsSink> sink;
  return sink;
}

/// The declared age lives in the preferences; without them (no data folder yet) nothing is known, and the event still
/// goes.
bool DeclaredChild() {
  try {
    // The age is read only once it is resolved; 12 still counts as a child, 13 does not.
    return AgeGate::IsResolved() && AgeGate::CurrentAge() <= CHILD_AGE;
  } catch (const std::exception&) {
    return false;
  }
}

/// One event being filled in, with the flags that its values raised.
struct Draft {
  AnalyticsSink::Parameters parameters;
  int32_t flags = 0;

  void Add(std::string key, AnalyticsSink::Value value) { parameters.emplace_back(std::move(key), std::move(value)); }
  // A NaN or an infinity leaves its key out altogether and raises a flag, so that an omitted value
  // can be told from a real 0.
  void SetFinite(std::string key, double value) {
    if (std::isfinite(value)) {
      Add(std::move(key), value);
    } else {
      flags |= NON_FINITE_OMITTED;
    }
  }
  /// Values under 1 count as 0, so that a nearly empty balance does not go negative.
  void SetLog10(std::string key, double value) {
    // A balance of 1000 is sent as 3 and one of 0.5 as 0, which also keeps zero and negative
    // numbers away from `log10`.
    if (std::isfinite(value)) {
      Add(std::move(key), value < 1 ? 0.0 : std::log10(value));
    } else {
      flags |= NON_FINITE_OMITTED;
    }
  }

  // Adds the state that custom events share. It must come last on a draft: it ends by writing
  // `fFlags`, and a value added afterwards could raise a flag that the event no longer reports.
  void BaseSetup() {
    const SaveData& save = SaveData::Instance();
    auto intRecord = [&](Record record) -> int64_t { return save.GetIntRecord(record); };
    auto doubleRecord = [&](Record record) {
      // Looked up with `find`, because the save is const here and a record that was never written
      // must count as 0 without being created.
      const auto found = save.recordDoubleDictionary.find(record);
      return found == save.recordDoubleDictionary.end() ? 0.0 : found->second;
    };
    Add("totalPlayTime", intRecord(Record::LifetimeSecondsPlayed));
    // The game's texts come in one language.
    Add("languageGame", std::string("en"));
    if (!save.firstAppVersion.empty()) Add("startVersion", save.firstAppVersion);
    if (const std::string& commit = RUVDataSO::Get().CommitHashShort; !commit.empty()) Add("commit_short", commit);
    if (!GameData::playfabID.empty()) Add("pfId", GameData::playfabID);
    Add("ascensionLevel", save.ascensionLevel);
    Add("prestigeLevel", int64_t{save.prestigeLevel});
    Add("prestiges", intRecord(Record::Prestiges));
    SetFinite("rawPPS", save.rawPPS);
    SetLog10("picksHeldLog", save.currentPicks);
    SetLog10("picksAscensionLog", save.picksEarnedThisAscension.value_or(0));
    SetLog10("picksLifetimeLog", doubleRecord(Record::LifetimePicks));
    Add("cRunic", int64_t{save.runic});
    Add("cEnderPearls", save.enderPearls);
    Add("cArtifactDust", save.artifactDust);
    Add("cCrystals", save.ascensionCrystals);
    Add("tCrystals", save.ascensionTotalEarned);
    Add("tRunic", intRecord(Record::LifetimeRunic));
    // These join the flags already raised by the values: a NaN content value from an under-age
    // player gives 64 + 32 = 96.
    if (hashMismatched) flags |= HASH_MISMATCH;
    if (DeclaredChild()) flags |= UNDER_AGE;
    Add("fFlags", int64_t{flags});
  }
};

}  // namespace

void PlexaAnalyticsEvent::Install(std::shared_ptr<AnalyticsSink> sink) {
  Sink() = std::move(sink);
  ResetState();
}

void PlexaAnalyticsEvent::ResetState() {
  hashMismatched = false;
  // Unsubscribing first keeps the handler registered a single time, however often a sink is
  // installed.
  SaveSystem::OnLoadFailure -= &PlexaAnalyticsEvent::OnLoadFailure;
  SaveSystem::OnLoadFailure += &PlexaAnalyticsEvent::OnLoadFailure;
}

// Other load failures leave the mark alone, and a later good load does not clear it; only
// `ResetState` does.
void PlexaAnalyticsEvent::OnLoadFailure(SaveStatus status, const std::string&) {
  if (status == SaveStatus::HashFailure) hashMismatched = true;
}

void PlexaAnalyticsEvent::LogFteStep(const std::string& step) { Send("fteStep", step, ""); }

void PlexaAnalyticsEvent::LogRewardedAdImpression(const std::string& placementName, const std::string& adUnitId,
                                                  const std::string& adNetwork, std::optional<double> revenueUsd) {
  auto orUnknown = [](const std::string& text) { return text.empty() ? std::string("unknown") : text; };
  std::optional<double> ecpm;
  // Without a finite revenue the price stays unset instead of passing for 0. A revenue of 0.012
  // dollars becomes 12.
  if (revenueUsd && std::isfinite(*revenueUsd)) ecpm = *revenueUsd * 1000;
  try {
    if (Sink()) Sink()->RecordAdImpression(orUnknown(placementName), orUnknown(adUnitId), adNetwork, ecpm);
  } catch (const std::exception& error) {
    Log::Warning("analytics: the advert was not recorded: {}", error.what());
  }
}

void PlexaAnalyticsEvent::LogStoreTransaction(const std::string& productId, const std::string& orderId,
                                              int64_t usdCents) {
  try {
    if (Sink()) Sink()->RecordTransaction(productId, orderId, "desktop", "USD", usdCents);
  } catch (const std::exception& error) {
    Log::Warning("analytics: the purchase was not recorded: {}", error.what());
  }
}

bool PlexaAnalyticsEvent::IsInitialized() { return Sink() && Sink()->IsInitialized(); }

void PlexaAnalyticsEvent::RequestDataDeletion() {
  try {
    if (Sink()) Sink()->RequestDataDeletion();
  } catch (const std::exception& error) {
    Log::Warning("analytics: the data deletion failed: {}", error.what());
  }
}

void PlexaAnalyticsEvent::Flush() {
  if (Sink()) Sink()->Flush();
}

// The id travels as the content and the type as the content type, so the two swap places on the
// way to `Send`.
void PlexaAnalyticsEvent::LogUnlock(const std::string& unlockType, const std::string& id) {
  Send("unlock", id, unlockType);
}

void PlexaAnalyticsEvent::LogPrestige(int32_t enderPearlsAwarded) { Send("prestige", "", "", enderPearlsAwarded); }

// The seconds go out as the plain content value, the picks as a logarithm under `amountLog`:
// 1,000,000 picks are sent as 6.
void PlexaAnalyticsEvent::LogReturnReward(int32_t secondsAway, double picksAwarded, const std::string& doubler) {
  Send("returnReward", "", doubler, secondsAway, picksAwarded);
}

void PlexaAnalyticsEvent::LogAscension(int64_t crystalsAwarded) {
  Send("ascension", "", "", static_cast<double>(crystalsAwarded));
}

void PlexaAnalyticsEvent::LogRunicSpend(const std::string& sink, int32_t amount) {
  SendSpend("runicSpend", sink, amount);
}

void PlexaAnalyticsEvent::LogPearlSpend(const std::string& sink, int64_t amount) {
  SendSpend("pearlSpend", sink, amount);
}

void PlexaAnalyticsEvent::LogRunicEarn(RunicRewardOrigins origin, int32_t amount) {
  Send("runicEarn", "", std::string(EnumName(origin)), amount);
}

// An empty text or an unset number leaves its key out of the event. Without an initialized sink no
// draft is built at all.
void PlexaAnalyticsEvent::Send(const std::string& eventName, const std::string& content, const std::string& contentType,
                               std::optional<double> contentValue, std::optional<double> picksAmount) {
  if (!IsInitialized()) return;
  try {
    Draft draft;
    if (!content.empty()) draft.Add("content", content);
    if (!contentType.empty()) draft.Add("contentType", contentType);
    if (contentValue) draft.SetFinite("contentValue", *contentValue);
    if (picksAmount) draft.SetLog10("amountLog", *picksAmount);
    draft.BaseSetup();
    Sink()->Record(eventName, draft.parameters);
  } catch (...) {
    // Analytics must never break what the player was doing.
    Log::Warning("analytics event \"{}\" was not recorded", eventName);
  }
}

void PlexaAnalyticsEvent::LogBlockCurrencySpend(const BlockData& currency, const std::string& sink, int64_t amount) {
  // The currency is recognised by its address, so it must be the very block object that the
  // manager data refers to. Without that data or its crystal block nothing is sent.
  const BlockManagerData* blocks = BlockManagerData::Instance();
  const BlockData* crystals = blocks ? blocks->ascensionBlockData.Get() : nullptr;
  if (crystals && &currency == crystals) SendSpend("crystalSpend", sink, amount);
}

void PlexaAnalyticsEvent::SendSpend(const std::string& eventName, const std::string& sink, int64_t amount) {
  // Only the first colon splits: "gear:a:b" gives the type "gear" and the content "a:b". A sink
  // without a colon, such as "skillReset", becomes the type alone, and `Send` drops the empty
  // content.
  const size_t colon = sink.find(':');
  if (colon == std::string::npos) {
    Send(eventName, "", sink, static_cast<double>(amount));
  } else {
    Send(eventName, sink.substr(colon + 1), sink.substr(0, colon), static_cast<double>(amount));
  }
}
