/*
 * Moves player data between the game and the backend: catalogue texts, inventory, statistics,
 * segments and title data. Most requests pass through LoggedInOrRetry, which allows one new login
 * and then runs the request again with retryCall set. CatalogCustomData, filled by GetCatalogs,
 * supplies defaults when OnInventory builds the Inventory list, so the catalogue has to arrive
 * first for items to receive them. Both pushes of the player's own statistics end in
 * RunStatScript, which stamps the time that UpdateUserStats measures its interval from.
 */
#include "online/userdata/PFUserData.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "economy/currencies/PremiumCurrencies.h"
#include "economy/currencies/ui/UIRunicRewardAnimation.h"
#include "economy/inbox/InboxItemInstance.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/data/Archive.h"
#include "engine/data/JsonPointer.h"
#include "engine/scene/World.h"
#include "game/RecordsController.h"
#include "online/account/PFAuthController.h"
#include "platform/QuorvelCoreData.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveClock.h"
#include "save/SaveData.h"

namespace {

/// This build's platform in the statistics.
constexpr int32_t PLATFORM_NUMBER = 1;
constexpr double CATALOG_RETRY_SECONDS = 5;
constexpr int32_t CATALOG_MAX_RETRIES = 10;
// Below 2^53, so whole numbers up to here are exact in a double. Split by PPS_SPLIT, the high part
// is at most 9,000,000 and the low part at most 999,999,999, and both fit 32 bits.
constexpr double PPS_LIMIT = 9e15;
constexpr int64_t PPS_SPLIT = 1'000'000'000;

/// "1.2.3" read as 123; -1 when the parts do not make a 32-bit number.
int32_t BundleAppVersionToInt(const std::string& version) {
  std::string digits;
  for (char c : version) {
    if (c != '.') digits += c;
  }
  int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The end check refuses left-over characters: "1.2.3b" stops at the b and gives -1, as does a
  // number too large for 32 bits.
  return error == std::errc() && end == digits.data() + digits.size() && !digits.empty() ? value : -1;
}

/// A JSON object of text values; none when the text is not one.
std::optional<OrderedMap<std::string, std::string>> TextObject(const std::string& json) {
  try {
    // The empty pointer names the whole document, so arrays, numbers and bare strings are turned
    // away before they are read as a map.
    const JsonValue whole = FindJsonValue(json, "");
    if (whole.kind != JsonValue::Kind::Object) return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  OrderedMap<std::string, std::string> values;
  try {
    FromJson(json, values, JsonOptions::Save(), "custom data");
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return values;
}

int32_t Record32(Record record) { return RecordsController::GetIntRecord(record); }

}  // namespace

// True means the caller may go on now. On false the caller just returns: either the retry runs
// after a new login, or the request is dropped without a word. Callers pass a retry that sets
// retryCall, which keeps a failing login from looping.
bool PFUserData::LoggedInOrRetry(bool retryCall, std::function<void()> retry) {
  if (!Backend::IsInstalled()) return false;
  if (Backend::Get().IsLoggedIn()) return true;
  if (!retryCall) PFAuthController::AuthRetryWithCallback(Callback<>::Unowned(std::move(retry)));
  return false;
}

// Unlike the requests that use LoggedInOrRetry, this one reports its failures: a missing backend,
// a login that fails and a backend error all lead to the failed callback.
void PFTitleData::GetTitleData(const std::vector<std::string>& keys, Callback<const TitleData&> callbackAction,
                               bool retryCall, Callback<> failed) {
  if (!Backend::IsInstalled()) return failed();
  if (!Backend::Get().IsLoggedIn()) {
    if (!retryCall) {
      PFAuthController::AuthRetryWithCallback(
          Callback<>::Unowned([keys, callbackAction, failed] { GetTitleData(keys, callbackAction, true, failed); }),
          failed);
    } else {
      failed();
    }
    return;
  }
  Backend::Get().GetTitleData(keys, callbackAction,
                              Backend::OnError::Unowned([failed](const BackendError&) { failed(); }));
}

void PFUserData::GetCatalogs(Callback<> callback, bool retryCall) {
  if (!LoggedInOrRetry(retryCall, [callback] { GetCatalogs(callback, true); })) return;
  Backend::Get().GetCatalog(
      TARGET_CATALOG, Backend::OnResult<std::vector<CatalogItem>>::Unowned([callback](const auto& items) {
        // Starts from an empty map, so entries of an earlier catalogue do not linger. Once set,
        // even an empty map means that a catalogue has arrived.
        CatalogCustomData.emplace();
        for (const CatalogItem& item : items) {
          // Items without custom data may carry the text "null", which is no object.
          if (item.customData.empty() || item.customData == "null") continue;
          if (auto values = TextObject(item.customData)) (*CatalogCustomData)[item.itemId] = std::move(*values);
        }
        callback();
      }),
      Backend::OnError::Unowned([callback](const BackendError&) {
        // The callback runs only on success; after the last attempt the caller hears nothing. The
        // attempt count is shared by all callers.
        if (_getCatalogAttempts >= CATALOG_MAX_RETRIES) return;
        ++_getCatalogAttempts;
        // Passes false, so that the later attempt may log in again if the session has ended by
        // then.
        World::Get().After(CATALOG_RETRY_SECONDS, Callback<>::Unowned([callback] { GetCatalogs(callback, false); }));
      }));
}

void PFUserData::CheckVirtualCurrencies(bool retryCall) {
  if (!LoggedInOrRetry(retryCall, [] { CheckVirtualCurrencies(true); })) return;
  Backend::Get().GetInventory(Backend::OnResult<::Inventory>::Unowned(&PFUserData::OnInventory), nullptr);
}

void PFUserData::OnInventory(const ::Inventory& result) {
  // The answer replaces the whole list, and the texts are then merged into this copy.
  Inventory = result.items;
  for (ItemInstance& item : *Inventory) {
    if (CatalogCustomData && CatalogCustomData->contains(item.itemId)) {
      for (const auto& [key, value] : CatalogCustomData->at(item.itemId)) {
        // Catalogue values only fill gaps, while the annotation below overwrites. An item with
        // a=1, a catalogue with a=0 and b=2 and an annotation with b=3 end as a=1 and b=3.
        if (!item.customData.contains(key)) item.customData[key] = value;
      }
    }
    if (item.annotation.empty()) continue;
    if (const auto annotated = TextObject(item.annotation)) {
      for (const auto& [key, value] : *annotated) item.customData[key] = value;
    }
  }
  if (result.virtualCurrency.contains(RUNIC_CURRENCY_CODE)) {
    const int amount = result.virtualCurrency.at(RUNIC_CURRENCY_CODE);
    if (amount > 0) {
      // The balance is taken off at the backend first and awarded only when that is confirmed. If
      // the request fails, nothing is granted and the amount stays there for the next inventory
      // read.
      Backend::Get().SubtractVirtualCurrency(
          RUNIC_CURRENCY_CODE, amount, Backend::OnResult<CurrencyChange>::Unowned([](const CurrencyChange& change) {
            // A subtraction may be reported as a negative change, so its size is what counts. The
            // confirmed change is awarded, not the amount asked for.
            const int granted = std::abs(change.balanceChange);
            if (granted <= 0) return;
            if (const auto runic = RunicDust::Instance()) runic->Award(granted, RunicRewardOrigins::Playfab);
            UIRunicRewardAnimation::Present(granted);
          }),
          nullptr);
    }
  }
  OnInventoryGet();
}

void PFUserData::ConsumeItem(const InboxItemInstance& inboxItemInstance, Callback<const InboxItemInstance&> callback,
                             Callback<> fail) {
  // An inbox item with no backend item behind it cannot be consumed and counts as a failure.
  if (!inboxItemInstance.playFabItemInstance || !Backend::IsInstalled()) {
    if (fail) fail();
    return;
  }
  Backend::Get().ConsumeItem(
      inboxItemInstance.playFabItemInstance->instanceId, 1,
      Backend::OnResult<ConsumeResult>::Unowned([inboxItemInstance, callback](const ConsumeResult& consumed) {
        // The held list is corrected before the event, so that listeners do not find the used item
        // still in it.
        ForgetConsumed(consumed);
        FireInventoryChangedEvent();
        callback(inboxItemInstance);
      }),
      Backend::OnError::Unowned([fail](const BackendError&) {
        if (fail) fail();
      }));
}

void PFUserData::ForgetConsumed(const ConsumeResult& consumed) {
  if (!Inventory) return;
  const auto held = std::ranges::find(*Inventory, consumed.instanceId, &ItemInstance::instanceId);
  if (held == Inventory->end()) return;
  // An item with 3 uses that reports 2 left stays with 2; one that reports 0 leaves the list.
  if (consumed.remainingUses > 0) {
    held->remainingUses = consumed.remainingUses;
  } else {
    Inventory->erase(held);
  }
}

void PFUserData::RunStatScript(const std::string& paramJson) {
  Backend::Get().RunCloudScript("UpdateUserStatData", paramJson,
                                Backend::OnResult<ScriptResult>::Unowned([](const ScriptResult& result) {
                                  // A script error leaves the stamp alone, so a failed push does
                                  // not delay the next routine one.
                                  if (result.scriptError) return;
                                  SaveData::Instance().statsPushed = SaveClock::GameUnixTime();
                                }),
                                nullptr);
}

// Sends without looking at the interval, but its success is stamped as well and so puts off the
// next routine push. A retry after login sends the same text, not newer records.
void PFUserData::UpdateUserStat(const std::string& paramJson, bool retryCall) {
  if (!LoggedInOrRetry(retryCall, [paramJson] { UpdateUserStat(paramJson, true); })) return;
  RunStatScript(paramJson);
}

void PFUserData::UpdateOtherUserStat(const std::string& paramJson, bool retryCall,
                                     Callback<std::optional<ScriptResult>> callback) {
  if (!LoggedInOrRetry(retryCall, [paramJson, callback] { UpdateOtherUserStat(paramJson, true, callback); })) return;
  // The callback gets no value on a backend error, while a script error arrives inside the result
  // for the caller to check. This push does not touch statsPushed.
  Backend::Get().RunCloudScript(
      "UpdateOtherUserStatData", paramJson,
      Backend::OnResult<ScriptResult>::Unowned([callback](const ScriptResult& result) { callback(result); }),
      Backend::OnError::Unowned([callback](const BackendError&) { callback(std::nullopt); }));
}

void PFUserData::UpdateUserStats(bool retryCall) {
  // Unsigned, so that a push stamped in the future does not hold the next one off.
  const auto since = static_cast<uint64_t>(SaveClock::GameUnixTime() - SaveData::Instance().statsPushed);
  if (since < static_cast<uint64_t>(STATS_PUSH_MIN_INTERVAL)) return;
  if (!LoggedInOrRetry(retryCall, [] { UpdateUserStats(true); })) return;
  RunStatScript(StatsPayload());
}

std::string PFUserData::StatsPayload() {
  const SaveData& save = SaveData::Instance();
  // NaN is handled first, because clamp would let it through and casting it to an integer is
  // undefined.
  const double pps = std::isnan(save.rawPPS) ? 0 : std::clamp(save.rawPPS, 0.0, PPS_LIMIT);
  const auto whole = static_cast<int64_t>(pps);
  // The upper bound is the largest 32-bit integer, so the cast in the list below cannot overflow
  // on a large count.
  const double blocks = std::clamp(RecordsController::GetDoubleRecord(Record::LifetimeBlocksBroken), 0.0, 2147483647.0);
  const auto runic = RunicDust::Instance();
  // The leaderboard screen ranks by currentPrestige, totalBlocksBroken and totalChests, so those
  // names have to stay the same in both places. A rate of 12,345,678,901 is sent as ppsHi 12 and
  // ppsLo 345678901.
  const std::vector<std::pair<const char*, int64_t>> members = {
      {"_lastPlatform", PLATFORM_NUMBER},
      {"_lastAppVersion", BundleAppVersionToInt(QuorvelCoreData::Get().AppVersion)},
      {"_secondsSinceLastPurchase", GetSecondsSinceLastPurchase(save.lastPurchaseDateUnix)},
      {"ppsHi", whole / PPS_SPLIT},
      {"ppsLo", whole % PPS_SPLIT},
      {"currentPrestige", PrestigeController::Level()},
      {"currentRunic", runic ? runic->UIinteger() : 0},
      {"totalAdViews", Record32(Record::AdViews)},
      {"totalBlocksBroken", static_cast<int32_t>(blocks)},
      {"totalChests", Record32(Record::ChestsOpened)},
      {"totalCreeps", Record32(Record::MobCreepWins)},
      {"totalRunicOrganic", Record32(Record::RunicFromChests) + Record32(Record::RunicFromDaily)},
      {"totalValidPurchases", Record32(Record::IAPsPurchasedValid)},
      {"totalBunnyBossKills", Record32(Record::BunnyBossWins)},
      {"totalRududozeBossKills", Record32(Record::BossRududozeWins)},
      {"totalRiptideBossKills", Record32(Record::BossRiptideWins)},
      {"totalWitchBossKills", Record32(Record::BossWitchWins)},
      {"totalVEZEBossKills", Record32(Record::BossVEZEWins)},
      {"totalMoleBossKills", Record32(Record::BossMoleWins)},
      {"totalGorgBossKills", Record32(Record::BossGorgWins)},
      {"totalLarkspinBossKills", Record32(Record::BossLarkspinWins)},
      {"totalPaperBossKills", Record32(Record::BossPaperWins)},
      {"totalChronosBossKills", Record32(Record::BossChronosWins)},
      {"totalSonoBossKills", Record32(Record::BossSonoWins)},
      {"totalFrankPieKills", Record32(Record::BossFrankPieWins)},
  };
  std::string json = "{";
  for (const auto& [name, value] : members) {
    if (json.size() > 1) json += ',';
    // The names are plain literals, so they need no escaping.
    json += fmt::format("\"{}\":{}", name, static_cast<int32_t>(value));
  }
  return json + "}";
}

void PFUserData::GetStatistic(const std::string& statName, Callback<int> callback) {
  if (!Backend::IsInstalled()) return;
  Backend::Get().GetStatistics(
      Backend::OnResult<std::vector<StatisticValue>>::Unowned([statName, callback](const auto& statistics) {
        for (const StatisticValue& statistic : statistics) {
          if (statistic.name == statName) {
            callback(statistic.value);
            return;
          }
        }
        // A statistic that the player does not have yet reads as 0. On a backend error the
        // callback does not run at all.
        callback(0);
      }),
      nullptr);
}

void PFUserData::CheckPFSegements(bool retryCall) {
  if (!LoggedInOrRetry(retryCall, [] { CheckPFSegements(true); })) return;
  Backend::Get().GetSegments(Backend::OnResult<std::vector<Segment>>::Unowned([](const std::vector<Segment>& list) {
                               // The save is fetched when the answer comes, so the segments go
                               // into the one that is current then.
                               SaveData& save = SaveData::Instance();
                               save.segmentsChecked = static_cast<int64_t>(Clock::UnbiasedUtc());
                               save.segments.clear();
                               for (const Segment& segment : list) save.segments.push_back(segment.id);
                             }),
                             nullptr);
}

int32_t PFUserData::GetSecondsSinceLastPurchase(int64_t unixLastPurchase) {
  // -1 stands for no purchase, which keeps it apart from 0, a purchase made this very second.
  if (unixLastPurchase < 1) return -1;
  return static_cast<int32_t>(static_cast<int64_t>(Clock::Utc()) - unixLastPurchase);
}
