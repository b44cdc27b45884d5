#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Routine.h"
#include "online/leaderboards/PFLeaderboard.h"
#include "save/FObscured.h"
#include "ui/UIScreenManager.h"

class AdCostHelper;
class Button;
class CanvasGroup;
class ItemCostHelper;
class LeaderboardHelper;
class SeasonEntity;
class TeamImageHelper;
class TeamNameHelper;
class TeamRandomHelper;
class UIButton;
class UITextCountdownHelper;
struct TeamDefinition;
namespace kit {
class TabStrip;
}

/// Where a player joins a team of the heart contest: a random team for free, or one of their own choosing, free the
/// first time in each season and for runic dust after that. During the first hour of each day (UTC), while the
/// backend counts the day that ended, it only counts down. It shows the team that leads the latest standings.
class UITeamSelectPopup : public UIScreen {
 public:
  static inline const std::string ScreenName = "UITeamSelectionPopup";
  static inline const std::string lastWinningTeamKey = "currentTeamStandings";
  static constexpr double FADE_SECONDS = 0.5;
  static constexpr double CLOSE_DELAY = 1.5;
  /// How long after a random pick the next one may be steered to the team standing last.
  static constexpr int64_t LAST_PLACE_SPACING = 86400;

  /// One button a team, each handing its team's id.
  std::vector<Ref<UIButton>> UIButtonConfigs;
  /// The teams a random pick draws from.
  std::vector<int32_t> TeamIDs;
  Ref<GameObject> PromptTeamSelectionMode, EventCooldownMode, TeamSelectionMode, TeamManualSelect, TeamRandomSelect;
  Ref<CanvasGroup> ParentPopup, EventCooldown;
  Ref<UITextCountdownHelper> EventCooldownTimeCountdownHelper;
  Ref<TeamRandomHelper> teamRandomHelper;
  Ref<::ItemCostHelper> ItemCostHelper;
  std::vector<Ref<GameObject>> LastTeamWinnerSections;
  std::vector<Ref<TeamImageHelper>> teamImageHelperList;
  std::vector<Ref<TeamNameHelper>> teamNameHelperList;
  /// Run when the popup closes after a choice.
  Callback<> OnCompleteCallback;

  void Show() override;
  void UpdatePricingForRunic();
  void CheckForLastWinningTeam();
  void CheckForCooldownTime();
  void DisableCooldown();
  void SetTeam(int teamID);
  /// The first hand-picked team of each season is free; the list is shared with the buff season's pick.
  static bool IsValidForRunicPromotion();
  void OnRunicPurchaseSelect();
  /// Opens on the hand-picked choice at once.
  void SetupTeamSelectScreenFirst();
  void OnRandomTeamSelection();
  void WhenRandomSelectionCompletes();
  void FadeOutCanvas(CanvasGroup* group, float time, Callback<> callback, float delay);

 private:
  void RandomTeamChosen(const TeamDefinition* lastPlace);
  void CloseAfterChoice();

  bool choosing = false;
  bool cooldownEnding = false;
};

/// The heart contest's own screen: the player's team, the day's standings of all teams, the player's own rank and
/// hearts, and the way to give enchanted arrows. Contributions show at once and go to the backend together, at most
/// once a minute and when the screen closes. A player without a team is sent to pick one first.
class UIHeartEventScreen : public UIScreen {
 public:
  static inline const std::string ScreenName = "HeartEventScreen";
  static constexpr int32_t CONTRIBUTION_ARROWS = 25;
  static constexpr double CHECK_SECONDS = 5;
  static constexpr double SUBMIT_SPACING = 60;
  static constexpr int TAB_COUNT = 2;

  const TeamDefinition* teamSelected = nullptr;
  Ref<ItemCostHelper> itemCostArrow, itemCostTeamReset;
  Ref<AdCostHelper> adTeamReset;
  Ref<GameObject> LoadingArea;
  Ref<LeaderboardHelper> leaderboardHelper;
  Ref<kit::TabStrip> tabs;
  Ref<TeamNameHelper> teamName;
  Ref<TeamImageHelper> teamImage;
  FObscuredInt pendingContributionsToSend;
  /// UTC unix seconds of the last send.
  double lastSubmitTime = 0;

  /// The latest results with the player's own contributions added, kept across screens.
  static inline PFLeaderboard::Result lastResultProgressBarData;
  static inline PFLeaderboard::Result lastResultPersonalData;
  static int32_t LastTabIndexMarked();

  void Show() override;
  void CheckTeamSelection(const TeamDefinition* team);
  void CheckPendingStats();
  void SubmitPendingStats();
  void UpdateStatFromContribution(int value);
  void WhenResetTeams();
  void WhenResetTeamsRunic();
  void WhenTabHit(int tabIndex);
  static void ResummonEventScreen();
  static void UpdateItemContributionCostForEvent(const SeasonEntity* season, ItemCostHelper& cost);

 protected:
  void OnDestroy() override;

 private:
  Routine CheckPendingRepeatedly();
  bool checking = false;
};

void RegisterTeamTemplates();
