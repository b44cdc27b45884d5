#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "online/leaderboards/PFLeaderboard.h"

class Label;
class TeamProgressBar;
class UITextCountdownHelper;

enum class LeaderboardRequestType { GetLeaderboardAroundPlayer = 0, GetLeaderboard = 1 };

/// One leaderboard on a screen, and where it is drawn: the player's rank and value, or a bar for each team.
struct UILeaderboardHolder {
  /// The statistic the leaderboard ranks.
  std::string LeaderboardID;
  LeaderboardRequestType LeaderboardRequestType = LeaderboardRequestType::GetLeaderboardAroundPlayer;
  Ref<Label> RankText, ValueText;
  /// Counts down to the leaderboard's next reset.
  Ref<UITextCountdownHelper> TimeRemainingComponent;
  std::vector<Ref<TeamProgressBar>> TeamProgressBars;
  /// What was last read or drawn for this leaderboard, drawn again by a refresh that comes too soon to read.
  PFLeaderboard::Result LastResult;
};

/// Keeps a screen's leaderboards fresh: reads them all once a minute (at most every 30 s; sooner, each leaderboard is
/// drawn again from its own last read) and draws each into its holder. Team bars are ordered by their team's total,
/// largest first, each filled with its team's share and the player's own team starred.
class LeaderboardHelper : public Component {
 public:
  static constexpr double REFRESH_SECONDS = 60;
  /// Reads closer together than this draw what was read last.
  static constexpr double FRESH_SECONDS = 30;

  std::vector<UILeaderboardHolder> LeaderboardHolders;
  std::deque<size_t> CurrentQueue;
  bool IsRequestInProgress = false;
  /// The last read of each kind, whichever holder it was for.
  PFLeaderboard::Result lastResultProgressBarData;
  PFLeaderboard::Result lastResultPersonalData;
  /// When this screen's last refresh began, on the device's clock. Each screen keeps its own: one screen's read
  /// says nothing of what another shows.
  double lastCheckedTime = 0;

  void UpdateStats();
  void UpdateProgressBarLeaderboardEntriesWithResult(const PFLeaderboard::Result& result, UILeaderboardHolder& holder);
  void UpdatePersonalRankWithResult(const PFLeaderboard::Result& result, UILeaderboardHolder& holder);
  /// Draws every holder of that kind from `result`, which becomes their last result.
  void RedrawHolders(LeaderboardRequestType type, const PFLeaderboard::Result& result);

 protected:
  void Start() override;

 private:
  Routine ReadQueue();
  Routine RefreshRepeatedly();
  void Answered(size_t holder, const PFLeaderboard::Result& result);
  void Draw(UILeaderboardHolder& holder, const PFLeaderboard::Result& result);
};
