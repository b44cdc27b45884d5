/*
 * Maps the team data to its archive keys, chooses the backend account that fits the running title,
 * and finds a team by id across the nested lists.
 */
#include "events/teams/TeamDefinition.h"

#include "engine/data/Archive.h"
#include "online/BackendTitle.h"

void TeamDefinition::Describe(Archive& archive) {
  archive("id", id);
  archive("teamName", teamName);
  archive("term", term);
  archive("image", image);
  archive("teamColor", teamColor);
  archive("teamPlayerIDProduction", teamPlayerIDProduction);
  archive("teamPlayerIDBeta", teamPlayerIDBeta);
}

const std::string& TeamDefinition::GetPlayerIDForEnvironment() const {
  const BackendTitle& title = BackendTitle::Get();
  // An empty test id never counts as a match, so without one the production account is used.
  const bool onTestTitle = !title.TestTitleId.empty() && title.TitleId == title.TestTitleId;
  return onTestTitle ? teamPlayerIDBeta : teamPlayerIDProduction;
}

void EventTeamConfig::Describe(Archive& archive) { archive("TeamDefinitions", TeamDefinitions); }

void EventTeamConfigScriptableObject::Describe(Archive& archive) {
  archive("EventTeamConfigs", EventTeamConfigs);
  archive("LeaderboardIDTeamsProduction", LeaderboardIDTeamsProduction);
  archive("LeaderboardIDTeamsBeta", LeaderboardIDTeamsBeta);
}

// The result points into the shared config's own vectors, so it must not be kept past a change to
// them. Callers must handle null.
const TeamDefinition* EventTeamConfigScriptableObject::GetTeamForID(int32_t id) {
  const EventTeamConfigScriptableObject* config = Instance();
  if (!config) return nullptr;
  for (const EventTeamConfig& list : config->EventTeamConfigs) {
    for (const TeamDefinition& team : list.TeamDefinitions) {
      if (team.id == id) return &team;
    }
  }
  return nullptr;
}
