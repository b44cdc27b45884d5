#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/ContentRef.h"
#include "foundation/ScriptableSingleton.h"

class Archive;

/// One team of the heart seekers' contest. On the backend each team has an account of its own whose statistic is
/// the team's total.
struct TeamDefinition {
  /// 1 and up; 0 stands for no team.
  int32_t id = 0;
  /// For the people who author the list; the game shows `term`.
  std::string teamName;
  std::string term;
  Picture image;
  /// The team's hue, as "#RRGGBB".
  std::string teamColor = "#FFFFFF";
  std::string teamPlayerIDProduction;
  std::string teamPlayerIDBeta;

  void Describe(Archive& archive);
  /// The account that carries this team's total on the title the game runs against.
  const std::string& GetPlayerIDForEnvironment() const;
};

struct EventTeamConfig {
  std::vector<TeamDefinition> TeamDefinitions;

  void Describe(Archive& archive);
};

/// The teams, and the leaderboard on which they stand.
class EventTeamConfigScriptableObject : public ScriptableSingleton<EventTeamConfigScriptableObject> {
 public:
  std::vector<EventTeamConfig> EventTeamConfigs;
  std::string LeaderboardIDTeamsProduction;
  std::string LeaderboardIDTeamsBeta;

  void Describe(Archive& archive);
  const std::string& LeaderboardIDForTeams() const { return LeaderboardIDTeamsProduction; }
  /// The first team of that id, looking through the lists in order; none when there is none.
  static const TeamDefinition* GetTeamForID(int32_t id);
};
