#pragma once

#include <string>
#include <vector>

#include "online/leaderboards/PFLeaderboard.h"
#include "ui/UIScreenManager.h"

class Label;
class LeaderboardHelper;
namespace kit {
class Bar;
}

/// The leaderboards, opened from the settings: for each ranked statistic the player's own place and the top ten, each
/// with a bar of its part of the top ten's total. The top ten is read afresh each time the screen opens; the player's
/// own place and score are kept fresh by the leaderboard helper, once a minute while the screen stays up.
class UILeaderboardScreen : public UIScreen {
 public:
  static inline const std::string ScreenName = "LeaderboardScreen";
  static constexpr int TOP_ENTRIES = 10;

  /// One board on the screen.
  struct Board {
    std::string statistic;
    /// The player's place and score; a dash until the player stands on the board.
    Ref<Label> place, score;
    /// Says how to get onto an empty board.
    Ref<GameObject> empty;
    std::vector<Ref<kit::Bar>> rows;
  };

  std::vector<Board> boards;
  Ref<GameObject> offlineNote;
  /// Reads and draws the player's own place on each board.
  Ref<LeaderboardHelper> ownPlaces;

  void Refresh();

 protected:
  void Show() override;

 private:
  void DrawTop(size_t board, const PFLeaderboard::Result& result);
};

void BuildLeaderboardScreen(GameObject& root);
