/*
 * Remembers which team the player picked for each leaderboard version and hands out a prize once
 * that team is named the winner. `SetTeam` saves the pick, sends it to the backend and, when the
 * version arrives, tracks it. Tracking a pick and a repeating routine both start a check, which
 * fetches the contest history and passes it to `OnHistory`. That settles winning picks against the
 * list in the save. Backend answers come through callbacks, so a flag holds back a second check
 * while one is under way.
 */
#include "events/teams/TeamManager.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/data/Archive.h"
#include "events/teams/TeamDefinition.h"
#include "foundation/InventoryController.h"
#include "online/leaderboards/PFLeaderboard.h"
#include "online/userdata/PFUserData.h"
#include "save/SaveData.h"
#include "services/backend/Backend.h"

namespace {

/// Seconds from the first day of year 1 to the first of 1970.
constexpr int64_t SECONDS_BEFORE_UNIX = 62'135'596'800;
// One tick is 100 nanoseconds.
constexpr int64_t TICKS_PER_SECOND = 10'000'000;

// Builds a one-entry object such as {"name":2}. The name goes in unescaped, so it must contain no
// quotes or backslashes.
std::string StatisticJson(const std::string& name, int32_t value) {
  return "{\"" + name + "\":" + std::to_string(value) + "}";
}

}  // namespace

void TeamResultSummary::Describe(Archive& archive) {
  archive("leaderboardVersion", leaderboardVersion);
  archive("winningTeamId", winningTeamId);
  archive("listOfTeams", listOfTeams);
  archive("timeOfWinning", timeOfWinning);
}

// Only a strictly higher score takes the lead, so on a tie the earlier team in the list stays
// ahead: scores 5, 9, 9 give the second team. An empty list, or one with no score above zero,
// gives 0.
int32_t TeamResultSummary::LeadingTeam() const {
  int32_t leader = 0, best = 0;
  for (const TeamTrackSaveData& team : listOfTeams) {
    if (team.teamScore > best) best = team.teamScore, leader = team.teamID;
  }
  return leader;
}

// Empty input is an ordinary absence and gives nothing silently; text that cannot be read also
// gives nothing but leaves a warning.
std::optional<TeamResultSummary> TeamResultSummary::Parse(const std::string& json) {
  if (json.empty()) return std::nullopt;
  try {
    TeamResultSummary summary;
    FromJson(json, summary, JsonOptions::Save(), "currentTeamStandings");
    return summary;
  } catch (const std::exception& error) {
    Log::Warning("The team standings cannot be read: {}", error.what());
    return std::nullopt;
  }
}

void TeamResultRoot::Describe(Archive& archive) { archive("resultSummary", resultSummary); }

// This and the accessor below return references into the save, so changing the result changes the
// save data itself.
TeamSaveData& TeamManager::TeamSelectedSaveData() { return SaveData::Instance().teamSaveData; }

std::vector<TeamTrackSaveData>& TeamManager::teamTrackSaveDataList() {
  return SaveData::Instance().teamSelectedRecords;
}

std::string TeamManager::PrizeForTeam(int32_t teamId) {
  switch (teamId) {
    case 1:
      return "heartlargeprize_amour";
    case 2:
      return "heartlargeprize_disdain";
    case 3:
      return "heartlargeprize_zeal";
    default:
      return {};
  }
}

// Drops the fraction of a second, then shifts the epoch: 1.9 becomes 1, plus 62,135,596,800, times
// ten million, which is 621,355,968,010,000,000.
int64_t TeamManager::UtcTicks(double unixSeconds) {
  return (static_cast<int64_t>(unixSeconds) + SECONDS_BEFORE_UNIX) * TICKS_PER_SECOND;
}

void TeamManager::Awake() {
  if (!Instance) {
    // The first manager becomes the shared one; a later one destroys its own object.
    Instance = *this;
  } else if (Instance.Get() != this) {
    Destroy(Object());
  }
}

void TeamManager::Start() {
  if (const EventTeamConfigScriptableObject* config = EventTeamConfigScriptableObject::Instance()) {
    for (const EventTeamConfig& list : config->EventTeamConfigs) {
      for (const TeamDefinition& team : list.TeamDefinitions) {
        // Both maps point into the config's vectors, which must stay unchanged while the manager
        // uses them. If an id occurs twice, the later team replaces the earlier.
        teamDefinitionDict[team.id] = &team;
        // Keyed by the production account, in line with `LeaderboardIDForTeams`, which names the
        // production board.
        teamDefinitionPlayerIDDict[team.teamPlayerIDProduction] = &team;
      }
    }
  }
  StartRoutine(CheckAwardsRepeatedly());
}

void TeamManager::OnDestroy() {
  // A destroyed duplicate must not clear the pointer to the manager still in use.
  if (Instance.Get() == this) Instance = nullptr;
}

Routine TeamManager::CheckAwardsRepeatedly() {
  while (true) {
    // The wait comes first, so this loop makes no check at start-up; `AddTeamTracked` asks at once
    // when a pick is recorded.
    co_await Wait::Seconds(AWARD_CHECK_SECONDS);
    CheckTeamWinngsToAward();
  }
}

const TeamDefinition* TeamManager::GetTeamDefinitionForID(int32_t id) const {
  const auto found = teamDefinitionDict.find(id);
  return found == teamDefinitionDict.end() ? nullptr : found->second;
}

const TeamDefinition* TeamManager::GetTeamDefinitionForPlayerID(const std::string& id) const {
  const auto found = teamDefinitionPlayerIDDict.find(id);
  return found == teamDefinitionPlayerIDDict.end() ? nullptr : found->second;
}

// A recent pick in the save is answered before this returns; an old or missing one, marked by zero
// ticks, is asked of the backend and answered later. Either way the callback gets null if the id
// matches no known team.
void TeamManager::GetSelectedTeam(Callback<const TeamDefinition*> callback) {
  const TeamSaveData& saved = TeamSelectedSaveData();
  const int64_t ticksSince = UtcTicks(Clock::Utc()) - saved.lastTeamSelectedUTCTicks;
  if (saved.lastTeamSelectedUTCTicks == 0 ||
      ticksSince > static_cast<int64_t>(SAVED_CHOICE_SECONDS) * TICKS_PER_SECOND) {
    PFUserData::GetStatistic(
        teamStatName, Callback<int>(this, [this, callback](int team) { callback(GetTeamDefinitionForID(team)); }));
    return;
  }
  const TeamDefinition* team = GetTeamDefinitionForID(saved.lastTeamSelected);
  callback(team);
  // Sends the saved pick again, so the backend statistic agrees with what the callback was given.
  if (team) SetPlayFabTeam(team->id);
}

void TeamManager::CacheTeamLeaderboards(Callback<> callback) {
  const EventTeamConfigScriptableObject* config = EventTeamConfigScriptableObject::Instance();
  if (!config) return;
  PFLeaderboard::GetLeaderboard(config->LeaderboardIDForTeams(), 0, 5, false,
                                Callback<PFLeaderboard::Result>(this, [this, callback](PFLeaderboard::Result result) {
                                  lastResultForTeams = std::move(result);
                                  lastCheckedTimeForLeaderboards = Clock::Utc();
                                  callback();
                                }));
}

void TeamManager::GetLastPlaceTeam(Callback<const TeamDefinition*> callback, bool retry) {
  const bool stale = Clock::Utc() - lastCheckedTimeForLeaderboards > 30;
  // Results older than 30 seconds are fetched once more. The second pass comes with `retry` set
  // and uses whatever arrived, so a failed fetch cannot loop.
  if (!retry && (stale || !lastResultForTeams)) {
    CacheTeamLeaderboards({this, [this, callback] { GetLastPlaceTeam(callback, true); }});
    return;
  }
  const std::string last =
      lastResultForTeams && !lastResultForTeams->entries.empty() ? lastResultForTeams->entries.back().playerId : "";
  callback(GetTeamDefinitionForPlayerID(last));
}

void TeamManager::SetTeam(int32_t teamId) {
  // The contributions board is read only for its current version, which ties the pick to this
  // contest. Without an answer the pick is not tracked, though it is still saved and sent below.
  PFLeaderboard::GetLeaderboard(contributionsLeaderboard, 0, 1, false,
                                Callback<PFLeaderboard::Result>(this, [this, teamId](PFLeaderboard::Result result) {
                                  if (!result) return;
                                  AddTeamTracked({.teamID = teamId, .leaderboardVersion = result->version});
                                }));
  TeamSelectedSaveData() = {.lastTeamSelected = teamId, .lastTeamSelectedUTCTicks = UtcTicks(Clock::Utc())};
  SetPlayFabTeam(teamId);
}

void TeamManager::SetPlayFabTeam(int32_t teamId) {
  PFUserData::UpdateUserStat(StatisticJson(teamStatName, teamId), false);
}

// A different pick for a version already listed replaces the team in place: with team 1 saved for
// version 7, picking team 2 for version 7 leaves one entry, now team 2. A version not listed yet
// gets its own entry.
void TeamManager::AddTeamTracked(TeamTrackSaveData record) {
  bool known = false;
  for (TeamTrackSaveData& entry : teamTrackSaveDataList()) {
    if (entry.leaderboardVersion != record.leaderboardVersion) continue;
    if (entry.teamID == record.teamID || known) {
      known = true;
    } else if (record.teamID != 0) {
      entry.teamID = record.teamID;
      known = true;
    }
  }
  if (!known) teamTrackSaveDataList().push_back(record);
  CheckTeamWinngsToAward();
}

void TeamManager::CheckTeamWinngsToAward() {
  // With no picks waiting there is nothing to settle, so no request is made.
  if (teamTrackSaveDataList().empty() || isCheckingTeamAwards) return;
  isCheckingTeamAwards = true;
  PFTitleData::GetTitleData(
      {historyKey},
      Callback<const TitleData&>(this,
                                 [this](const TitleData& data) {
                                   // Cleared before the history is handled, and even when the key
                                   // is missing, so the next check can run.
                                   isCheckingTeamAwards = false;
                                   const auto found = data.find(historyKey);
                                   if (found != data.end()) OnHistory(found->second);
                                 }),
      false,
      // A check that got no answer must not stop the next one: the picks wait in the save either way.
      {this, [this] { isCheckingTeamAwards = false; }});
}

void TeamManager::OnHistory(const std::string& json) {
  TeamResultRoot root;
  try {
    FromJson(json, root, JsonOptions::Save(), historyKey);
  } catch (const std::exception& error) {
    Log::Warning("The team contest's results cannot be read: {}", error.what());
    // Nothing has been touched yet, so every pick waits for the next check.
    return;
  }
  std::vector<TeamTrackSaveData>& picks = teamTrackSaveDataList();
  for (const TeamResultSummary& summary : root.resultSummary) {
    // The iterator moves on only where a pick is kept; `erase` already returns the next one.
    for (auto pick = picks.begin(); pick != picks.end();) {
      // Version and team must both match: a pick of team 2 for version 7 wins only if the summary
      // for version 7 names team 2. Team 0 means no pick and is ruled out, or it would match a
      // result without a winner.
      if (pick->leaderboardVersion != summary.leaderboardVersion || pick->teamID != summary.winningTeamId ||
          pick->teamID == 0) {
        ++pick;
        continue;
      }
      const std::string prize = PrizeForTeam(pick->teamID);
      if (!prize.empty()) {
        const Ref<InventoryController> inbox = InventoryController::Instance();
        // A full inbox would swallow the prize: the pick stays until there is room for it.
        if (!inbox || inbox->GetUnClaimedInventoryCount() >= InventoryController::unclaimedInventoryLimitCount) {
          ++pick;
          continue;
        }
        inbox->AddUnclaimedItem(prize, 1, "");
      }
      // Dropping the settled pick is what keeps a later check, which may read the same history,
      // from giving the prize again.
      pick = picks.erase(pick);
    }
  }
}
