#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "events/EventSaveData.h"

class Archive;
struct Leaderboard;
struct TeamDefinition;

/// One ended (or running) contest period as the backend publishes it in the title data.
struct TeamResultSummary {
  int32_t leaderboardVersion = 0;
  int32_t winningTeamId = 0;
  std::vector<TeamTrackSaveData> listOfTeams;
  int64_t timeOfWinning = 0;

  void Describe(Archive& archive);
  /// The team with the highest score above 0, the first of equal ones; 0 for none.
  int32_t LeadingTeam() const;
  /// Read from the title data; none for text that is no such record.
  static std::optional<TeamResultSummary> Parse(const std::string& json);
};

/// The periods that have ended, under "teamHistoryWinnings".
struct TeamResultRoot {
  std::vector<TeamResultSummary> resultSummary;

  void Describe(Archive& archive);
};

/// The team contest of the heart seekers. The player picks a team for each contest period, one version of the
/// contributions leaderboard; each pick is kept until the backend has named that period's winner, and a pick of the
/// winning team brings the team's large heart prize into the reward inbox. The choice also goes to the backend as a
/// statistic, so that the player's contributions count for that team.
///
/// It sits on an object of the main scene; the first one to wake serves, a later one removes itself.
class TeamManager : public Component {
 public:
  static inline Ref<TeamManager> Instance;
  static inline const std::string teamStatName = "teamSelectionStat";
  static inline const std::string contributionsLeaderboard = "teamContributions";
  static inline const std::string historyKey = "teamHistoryWinnings";
  static constexpr double AWARD_CHECK_SECONDS = 10;
  /// How long a choice is trusted over what the backend says.
  static constexpr double SAVED_CHOICE_SECONDS = 300;

  static TeamSaveData& TeamSelectedSaveData();
  static std::vector<TeamTrackSaveData>& teamTrackSaveDataList();
  /// The large heart prize of a team, or empty for a team without one.
  static std::string PrizeForTeam(int32_t teamId);
  /// The UTC clock in ticks of 100 ns since the first day of year 1.
  static int64_t UtcTicks(double unixSeconds);

  const TeamDefinition* GetTeamDefinitionForID(int32_t id) const;
  const TeamDefinition* GetTeamDefinitionForPlayerID(const std::string& id) const;
  void GetSelectedTeam(Callback<const TeamDefinition*> callback);
  void GetLastPlaceTeam(Callback<const TeamDefinition*> callback, bool retry);
  void CacheTeamLeaderboards(Callback<> callback);
  void SetTeam(int32_t teamId);
  void SetPlayFabTeam(int32_t teamId);
  void AddTeamTracked(TeamTrackSaveData record);
  /// Looks for ended periods that the player's picks won, and pays their prizes. A prize waits in its pick while the
  /// inbox is full, and a check that fails leaves the picks for the next one.
  void CheckTeamWinngsToAward();

  bool isCheckingTeamAwards = false;
  std::shared_ptr<const Leaderboard> lastResultForTeams;
  double lastCheckedTimeForLeaderboards = 0;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine CheckAwardsRepeatedly();
  void OnHistory(const std::string& json);

  std::map<int32_t, const TeamDefinition*> teamDefinitionDict;
  std::map<std::string, const TeamDefinition*> teamDefinitionPlayerIDDict;
};
