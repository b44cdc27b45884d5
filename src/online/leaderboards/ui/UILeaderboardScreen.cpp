#include "online/leaderboards/ui/UILeaderboardScreen.h"

#include "engine/canvas/Label.h"
#include "engine/data/Terms.h"
#include "engine/scene/GameObject.h"
#include "game/GameData.h"
#include "online/leaderboards/LeaderboardHelper.h"
#include "online/userdata/PFUserData.h"
#include "ui/GUIUtil.h"
#include "ui/kit/Bar.h"
#include "ui/kit/Framed.h"
#include "ui/kit/Orientation.h"
#include "ui/kit/ServiceWait.h"
#include "ui/kit/Stack.h"

namespace {

/// The statistics the game pushes that make a fair race.
const std::vector<std::string>& RankedStatistics() {
  static const std::vector<std::string> statistics = {"currentPrestige", "totalBlocksBroken", "totalChests"};
  return statistics;
}

}  // namespace

void UILeaderboardScreen::Show() {
  UIScreen::Show();
  Refresh();
}

void UILeaderboardScreen::Refresh() {
  const bool reachable = kit::ServiceWait::Reachable();
  if (offlineNote) offlineNote->SetActive(!reachable);
  if (!reachable) return;
  // The boards rank what the backend last heard, which the routine push sends only now and then: the player's own
  // records go first, so that the boards, answered after them in turn, stand where the statistics do.
  PFUserData::UpdateUserStat(PFUserData::StatsPayload(), false);
  for (size_t i = 0; i < boards.size(); ++i) {
    PFLeaderboard::GetLeaderboard(boards[i].statistic, 0, TOP_ENTRIES, false,
                                  {this, [this, i](PFLeaderboard::Result result) { DrawTop(i, result); }});
  }
}

void UILeaderboardScreen::DrawTop(size_t index, const PFLeaderboard::Result& result) {
  if (!result || index >= boards.size()) return;
  Board& board = boards[index];
  std::vector<int> values;
  for (const LeaderboardEntry& entry : result->entries) values.push_back(entry.value);
  const std::vector<float> shares = PFLeaderboard::Shares(values);
  for (size_t row = 0; row < board.rows.size(); ++row) {
    kit::Bar& bar = *board.rows[row];
    const bool shown = row < result->entries.size();
    bar.Object().SetActive(shown);
    if (!shown) continue;
    const LeaderboardEntry& entry = result->entries[row];
    const bool own = entry.playerId == GameData::playfabID;
    const std::string name = own                         ? Terms::Get("UI_LEADERBOARDS/YOU")
                             : entry.displayName.empty() ? entry.playerId.substr(0, 6)
                                                         : entry.displayName;
    bar.SetTone(own ? Tone::Picks : Tone::Energy);
    // The player's own line says what their bar says. The read around the player leaves a first place with nothing
    // yet (a prestige level of 0) as unranked, which beside "#1 You 0" would read as a fault.
    if (own && board.place) board.place->SetText(std::to_string(entry.position + 1));
    if (own && board.score) board.score->SetText(std::to_string(entry.value));
    bar.SetValue(shares[row]);
    bar.SetText(
        kit::Literal("#" + std::to_string(entry.position + 1) + "  " + name + "  " + GUIUtil::Amount(entry.value)));
  }
  if (board.empty) board.empty->SetActive(result->entries.empty());
}

void BuildLeaderboardScreen(GameObject& root) {
  auto& screen = kit::Page<UILeaderboardScreen>(root, "UI_LEADERBOARDS/TITLE");
  // Over the ability bar, which stays up beside any page but the six menus.
  screen.canvasLayer = UIScreenManager::ScreenLayer::DefaultLayer;
  root.AddComponent<kit::Orientation>().SetRole(kit::Orientation::Role::MenuArea);
  kit::BetweenBars(*root.Find("Window"));
  auto list = kit::Column(screen.Body()).Scroll();
  // The notes are cards of their own: it is the card that comes and goes.
  screen.offlineNote = *list.EmptyNote("UI_LEADERBOARDS/OFFLINE").Object().Parent();
  auto& ownPlaces = root.AddComponent<LeaderboardHelper>();
  screen.ownPlaces = ownPlaces;
  for (const std::string& statistic : RankedStatistics()) {
    auto card = list.Card();
    card.Heading("UI_LEADERBOARDS/" + statistic);
    UILeaderboardScreen::Board board{.statistic = statistic};
    auto own = card.Row();
    own.Object().SetName(statistic + "-own");
    own.Caption("UI_LEADERBOARDS/PLACE", Tone::Picks);
    board.place = own.Caption("UI_LEADERBOARDS/UNRANKED", Tone::Picks);
    // The board's own word for what its number counts, so that the player's line never reads as a bare "with 0".
    own.Caption("UI_LEADERBOARDS/SCORE_" + statistic, Tone::Picks);
    board.score = own.Caption("UI_LEADERBOARDS/UNRANKED", Tone::Picks);
    ownPlaces.LeaderboardHolders.push_back(
        {.LeaderboardID = statistic,
         .LeaderboardRequestType = LeaderboardRequestType::GetLeaderboardAroundPlayer,
         .RankText = board.place,
         .ValueText = board.score});
    board.empty = *card.EmptyNote("UI_LEADERBOARDS/EMPTY").Object().Parent();
    board.empty->SetActive(false);
    for (int row = 0; row < UILeaderboardScreen::TOP_ENTRIES; ++row) {
      kit::Bar& bar = card.Bar(Tone::Energy);
      bar.Object().SetName(statistic + "-" + std::to_string(row + 1));
      bar.Object().SetActive(false);
      board.rows.push_back(bar);
    }
    screen.boards.push_back(std::move(board));
  }
}
