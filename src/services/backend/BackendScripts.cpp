// The scripts that run on the backend's side, each on the account of the player that calls it.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/SystemRandom.h"
#include "engine/data/Encoding.h"
#include "services/backend/BackendStore.h"

using Json = nlohmann::ordered_json;

namespace {

/// What the scripts can reach: the store, the caller, and the argument.
struct Call {
  BackendStore& store;
  const std::string& player;
  const Json& argument;
  const ScriptContext& context;
  std::vector<std::string>& logs;
};

/// The text under `key` in the caller's player data, or empty.
std::string PlayerValue(Call& call, const std::string& key) {
  const PlayerData data = call.store.GetPlayerData(call.player, {key});
  const auto found = data.find(key);
  return found == data.end() ? std::string() : found->second.value;
}

std::optional<Json> ReadPayload(const ScriptContext& context, const char* name) {
  std::ifstream file(context.configDirectory / (std::string(name) + ".json"));
  if (!file) return std::nullopt;
  std::stringstream text;
  text << file.rdbuf();
  Json payload = Json::parse(text.str(), nullptr, false);
  if (payload.is_discarded()) return std::nullopt;
  return payload;
}

/// The last second of the year 9999: authored times lie between 0 and this.
constexpr int64_t LATEST_TIME = 253'402'300'799;

/// The whole number an authored entry gives under `key`, `fallback` when it gives none, and none when it gives
/// something else or a number outside `lowest` to `highest`.
std::optional<int64_t> WholeOf(const Json& entry, const char* key, int64_t fallback, int64_t lowest, int64_t highest) {
  if (!entry.is_object()) return std::nullopt;
  if (!entry.contains(key)) return fallback;
  const Json& value = entry[key];
  if (!value.is_number_integer()) return std::nullopt;
  const int64_t number = value.get<int64_t>();
  if (number < lowest || number > highest || (value.is_number_unsigned() && number < 0)) return std::nullopt;
  return number;
}

/// Repeats authored entries with start and end times over the calendar: the span from the earliest start to the
/// latest end is one cycle, unless `cycle` names a longer one (a year that ends with a pause), and the entries of the
/// current cycle and of the next one are given, so that an authored schedule never runs out. `renumber` lets an entry
/// of a later cycle tell itself from its first run. Entries of which one gives a time that is not whole unix seconds up
/// to the year 9999 go out as authored. Each entry holds its times under `startKey` and `endKey`.
Json LayOverCalendar(const Json& entries, double now, const std::function<void(Json&, int64_t)>& renumber,
                     const char* startKey = "startTime", const char* endKey = "endTime", int64_t cycle = 0) {
  if (!entries.is_array() || entries.empty()) return entries;
  int64_t first = INT64_MAX, last = INT64_MIN;
  for (const Json& entry : entries) {
    const auto start = WholeOf(entry, startKey, INT64_MAX, 0, LATEST_TIME);
    const auto end = WholeOf(entry, endKey, INT64_MIN, 0, LATEST_TIME);
    if (!start || !end) return entries;
    first = std::min(first, *start);
    last = std::max(last, *end);
  }
  if (first >= last) return entries;
  cycle = std::max(cycle, last - first);
  const auto current =
      static_cast<int64_t>(std::floor((now - static_cast<double>(first)) / static_cast<double>(cycle)));
  Json laid = Json::array();
  for (const int64_t cycles : {current, current + 1}) {
    for (Json entry : entries) {
      entry[startKey] = *WholeOf(entry, startKey, first, 0, LATEST_TIME) + cycles * cycle;
      entry[endKey] = *WholeOf(entry, endKey, last, 0, LATEST_TIME) + cycles * cycle;
      if (renumber) renumber(entry, cycles);
      laid.push_back(std::move(entry));
    }
  }
  return laid;
}

/// Where the cloud save stands and what the client must do about it. Each request to link or port stops once it
/// has been met, or the client would check forever. Only a link that the account-link script made is followed: it
/// hands out the custom id of another account, which logs in to it.
void AddSaveState(Call& call, Json& result) {
  const std::string linkedAccount = call.store.BackendValue(call.player, "linked_playfab");
  if (!linkedAccount.empty()) {
    try {
      const std::string customId = call.store.GetAccountInfo(linkedAccount).customId;
      if (!customId.empty() && customId != call.context.loginCustomId) result["LinkedCustomID"] = customId;
    } catch (const BackendFailure&) {
      // The account it moved to has been deleted since; this one stands alone again.
    }
  }
  if (const std::string meta = PlayerValue(call, "save_meta"); !meta.empty()) {
    result["SaveMeta"] = meta;
  } else if (const std::string v6 = PlayerValue(call, "saveDatav6"); !v6.empty()) {
    result["LoadDataV6"] = v6;
  } else if (const std::string legacy = PlayerValue(call, "saveData"); !legacy.empty()) {
    result["needsv6port"] = true;
    result["LoadData"] = Base64Encode(legacy);
  }
}

void AddTitlePayloads(Call& call, Json& result, double now) {
  if (auto bosses = ReadPayload(call.context, "BossData")) {
    const auto seasons = static_cast<int64_t>((*bosses)["BossSeason"].size());
    (*bosses)["BossSeason"] = LayOverCalendar((*bosses)["BossSeason"], now, [&](Json& season, int64_t cycles) {
      // The game counts seasons in 32 bits; a number beyond them is left for it to refuse.
      if (const auto number = WholeOf(season, "eventMonthYear", 0, INT32_MIN, INT32_MAX)) {
        season["eventMonthYear"] = *number + cycles * seasons;
      }
    });
    result["BossData"] = std::move(*bosses);
  }
  if (auto pickaxes = ReadPayload(call.context, "PickaxeDataList")) {
    (*pickaxes)["pickaxeData"] = LayOverCalendar((*pickaxes)["pickaxeData"], now, nullptr);
    result["PickaxeDataList"] = std::move(*pickaxes);
  }
  if (auto orders = ReadPayload(call.context, "BossRushList")) result["BossRushList"] = std::move(*orders);
  // The schedule goes as text, as the game stores it; without an authored one no event runs. A run of a later year
  // counts on from its first one, so that every run keeps records of its own.
  if (auto events = ReadPayload(call.context, "EventPayload")) {
    // The calendar's own length, when it ends with a pause before its first run comes round again.
    const int64_t cycle = WholeOf(*events, "cycleSeconds", 0, 0, LATEST_TIME).value_or(0);
    if (events->is_object()) events->erase("cycleSeconds");
    (*events)["eventPayloadList"] =
        LayOverCalendar((*events)["eventPayloadList"], now,
                        [](Json& run, int64_t cycles) {
                          if (const auto number = WholeOf(run, "eventMonthYear", 0, INT32_MIN, INT32_MAX)) {
                            run["eventMonthYear"] = std::clamp<int64_t>(*number + cycles, INT32_MIN, INT32_MAX);
                          }
                        },
                        "eventStart", "eventEnd", cycle);
    result["EventPayload"] = events->dump();
  }
}

Json VersionCheck(Call& call) {
  const double now = Clock::Utc();
  Json result = Json::object();
  result["unixtime"] = static_cast<int64_t>(std::floor(now));
  AddSaveState(call, result);
  AddTitlePayloads(call, result, now);
  return result;
}

Json UnixCheck(Call&) { return {{"unixtime", static_cast<int64_t>(std::floor(Clock::Utc()))}}; }

OrderedMap<std::string, int> Statistics(const Json& argument, std::string_view skip = {}) {
  if (!argument.is_object()) throw std::invalid_argument("the argument is not an object of statistics");
  OrderedMap<std::string, int> values;
  for (const auto& [name, value] : argument.items()) {
    if (name == skip) continue;
    if (!value.is_number_integer() || value.get<int64_t>() < INT32_MIN || value.get<int64_t>() > INT32_MAX) {
      throw std::invalid_argument("statistic " + name + " is not a 32-bit integer");
    }
    values.insert_or_assign(name, value.get<int>());
  }
  return values;
}

/// Refuses the statistics that only the backend writes, so that no client can move a team's total by hand.
void RefuseBackendStatistics(Call& call, const OrderedMap<std::string, int>& values) {
  for (const auto& [name, value] : values) {
    if (call.store.IsBackendStatistic(name)) throw std::invalid_argument(name + " is the backend's to set");
  }
}

/// Sets the caller's statistics. Contributions to the team contest are added instead, to the caller's own and to
/// the total of the team the caller plays for; they cannot be taken back.
Json UpdateUserStatData(Call& call) {
  auto values = Statistics(call.argument);
  RefuseBackendStatistics(call, values);
  const auto contest = call.store.Contest();
  std::optional<int> contribution;
  if (contest && values.contains(contest->contributions)) {
    contribution = values.at(contest->contributions);
    if (*contribution < 0) throw std::invalid_argument("a contribution is never negative");
    values.erase(contest->contributions);
  }
  call.store.UpdateStatistics(call.player, values, false);
  if (contribution) {
    call.store.UpdateStatistics(call.player, {{contest->contributions, *contribution}}, true);
    int team = 0;
    for (const StatisticValue& statistic : call.store.GetStatistics(call.player)) {
      if (statistic.name == contest->selection) team = statistic.value;
    }
    const std::string account = team > 0 ? call.store.TeamAccount(team) : std::string();
    if (!account.empty()) call.store.UpdateStatistics(account, {{contest->totals, *contribution}}, true);
  }
  return {{"updated", values.size() + (contribution ? 1 : 0)}};
}

/// Adds to the statistics of a team's account, other than its total; no player may change another player's.
Json UpdateOtherUserStatData(Call& call) {
  const std::string target = call.argument.is_object() ? call.argument.value("playerId", "") : "";
  if (target.empty() || !call.store.IsTeamAccount(target)) throw std::invalid_argument("only a team's account");
  const auto values = Statistics(call.argument, "playerId");
  RefuseBackendStatistics(call, values);
  call.store.UpdateStatistics(target, values, true);
  return {{"updated", values.size()}};
}

Json DeleteMyAccount(Call& call) {
  call.store.DeleteAccount(call.player);
  return {{"deleted", true}};
}

/// After an e-mail login: the device moves to the e-mail account for good. The earlier account must be the one this
/// client was logged in to, so that nobody can mark someone else's account as moved.
Json SyncAccountLinkV2(Call& call) {
  const std::string previous = call.argument.is_object() ? call.argument.value("previousPlayFabId", "") : "";
  if (previous.empty() || previous != call.context.previousPlayerId) {
    call.logs.push_back("the earlier account is not this client's");
    return {{"resultMessage", "refused"}};
  }
  std::string customId = call.store.GetAccountInfo(call.player).customId;
  if (customId.empty()) {
    customId = SystemRandom::Hex(16);
    call.store.LinkCustomId(call.player, customId, false);
  }
  if (previous != call.player) {
    call.store.SetBackendValue(previous, "linked_playfab", call.player);
  }
  return {{"resultMessage", "linked"}, {"custom_id", customId}};
}

/// Keeps the code that the player will give the chat server's bot, which reads it here to know the subscriber. The
/// code is the backend's own key, out of reach of the client's writes.
Json PrepSubscriptionForDiscord(Call& call) {
  const std::string code = call.argument.is_object() ? call.argument.value("discordCode", "") : "";
  if (code.empty() || code.size() > 64) return {{"resultMessage", "refused"}};
  call.store.SetBackendValue(call.player, "discord_link_code", code);
  return {{"resultMessage", "ready"}};
}

using Script = Json (*)(Call&);

const std::pair<std::string_view, Script> SCRIPTS[] = {
    {"VersionCheckv6", VersionCheck},
    {"UnixCheck", UnixCheck},
    {"UpdateUserStatData", UpdateUserStatData},
    {"UpdateOtherUserStatData", UpdateOtherUserStatData},
    {"DeleteMyAccount", DeleteMyAccount},
    {"SyncAccountLinkV2", SyncAccountLinkV2},
    {"PrepSubscriptionForDiscord", PrepSubscriptionForDiscord},
};

}  // namespace

ScriptResult BackendStore::RunScript(const std::string& player, const std::string& name,
                                     const std::string& argumentJson, const ScriptContext& context) {
  const auto script = std::ranges::find(SCRIPTS, name, &std::pair<std::string_view, Script>::first);
  if (script == std::end(SCRIPTS)) throw BackendFailure(BackendCode::ScriptNotFound, "no script of that name");
  GetAccountInfo(player);  // refuses a caller without an account before any script runs
  ScriptResult result;
  const Json argument = argumentJson.empty() ? Json::object() : Json::parse(argumentJson, nullptr, false);
  if (argument.is_discarded()) {
    result.scriptError = true;
    result.errorMessage = "the argument is not JSON";
    return result;
  }
  try {
    Call call{*this, player, argument, context, result.logs};
    result.functionResult = script->second(call).dump();
  } catch (const std::exception& error) {
    result.scriptError = true;
    result.errorMessage = error.what();
  }
  return result;
}
