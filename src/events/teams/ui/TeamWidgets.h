#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class Image;
class Label;
struct TeamDefinition;
namespace kit {
class Bar;
}

/// One team's bar in the standings: filled with its share of all the teams' hearts, starred for the player's team.
class TeamProgressBar : public Component {
 public:
  Ref<kit::Bar> ProgressBarImage;
  Ref<GameObject> TeamStar;
  int32_t TeamID = 0;

  /// Fills to `fraction` with a short bounce.
  void UpdateProgress(float fraction);

 protected:
  void Start() override;
};

/// The bars of all the teams, side by side; the leaderboard widget orders and fills them.
class UILeaderboardTeamProgressBar : public Component {
 public:
  std::vector<Ref<TeamProgressBar>> TeamProgressBars;
};

/// A team's emblem. With `UseCurrentTeamStat` it follows the player's team, looking once a second.
class TeamImageHelper : public Component {
 public:
  int32_t TeamID = 0;
  Ref<Image> TeamImageInstance;
  bool UseCurrentTeamStat = false;

  void UpdateImage();
  void UpdateImage(int32_t newTeamId);

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  Routine FollowCurrentTeam();
};

/// A team's name.
class TeamNameHelper : public Component {
 public:
  int32_t TeamID = 0;
  Ref<Label> TeamTextInstance;

  void UpdateText();
  void UpdateText(int32_t newTeamId);

 protected:
  void OnEnable() override;
};

/// Spins through the teams, slowing down, and stops on the one already chosen.
class TeamRandomHelper : public Component {
 public:
  Ref<TeamImageHelper> teamLogo;
  Ref<TeamNameHelper> teamText;
  std::vector<const TeamDefinition*> TeamDefinitionsToCycle;
  const TeamDefinition* endSelectedTeam = nullptr;
  float delayBetweenChangeStart = 0.05f;
  float delayBetweenChangeEnd = 1;
  float rouletteDuration = 2;
  Event<> OnComplete;

  void StartRoullette();

 private:
  Routine Roulette();
  /// How far the slowing has come at a share of the spin's time, 0 to 1.
  static float lerpCurve(float t) { return t * t; }
  void ShowTeam(const TeamDefinition* team);
};
