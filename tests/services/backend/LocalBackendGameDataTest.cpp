/*
 * Checks the data a local backend keeps for the game: statistics and leaderboards, currency and
 * items, title data, segments and the team contest. The tests set up data as the operator through
 * a BackendStore on the same file, then act as a client through a LocalBackend. Requests act for
 * the account logged in at the time, so one phone plays several players by logging in again.
 * Resets are reached by advancing the Clock, followed by a new login because the old one may have
 * expired.
 */
#include <nlohmann/json.hpp>

#include "engine/core/Paths.h"
#include "tests/services/backend/BackendFixture.h"

namespace {

class BackendGameDataTest : public BackendTest {
 protected:
  // Sends a single name and value as JSON, for example {"teamContributions":25}, for the account
  // the phone is logged in to. The name goes in unescaped, so it must hold no quotes or
  // backslashes. A refusal fails the test but does not stop it.
  static void SetStatistic(LocalBackend& phone, const std::string& name, int value) {
    const ScriptResult result = Script(phone, "UpdateUserStatData", "{\"" + name + "\":" + std::to_string(value) + "}");
    EXPECT_FALSE(result.scriptError) << result.errorMessage;
  }
};

std::vector<int> Values(const Leaderboard& board) {
  std::vector<int> values;
  for (const LeaderboardEntry& entry : board.entries) values.push_back(entry.value);
  return values;
}

TEST_F(BackendGameDataTest, TheEntriesAroundAPlayerAlwaysIncludeThatPlayer) {
  const auto phone = Phone();
  std::vector<std::string> players;
  // Scores run from 100 down to 40 in tens, so player i stands at position i, counted from 0.
  for (int i = 0; i < 7; ++i) {
    players.push_back(Login(*phone, "player" + std::to_string(i)).playerId);
    SetStatistic(*phone, "bossRushElapsedTime", 100 - i * 10);
  }
  // This account has no statistic and must stay logged in until the request for last has been
  // made.
  const std::string latecomer = Login(*phone, "no-score").playerId;

  Reply<Leaderboard> page, middle, top, last;
  phone->GetLeaderboard("bossRushElapsedTime", 2, 3, page.OnResult(), page.OnError());
  phone->GetLeaderboardAroundPlayer("bossRushElapsedTime", 1, last.OnResult(), last.OnError());
  Login(*phone, "player4");
  phone->GetLeaderboardAroundPlayer("bossRushElapsedTime", 3, middle.OnResult(), middle.OnError());
  Login(*phone, "player0");
  phone->GetLeaderboardAroundPlayer("bossRushElapsedTime", 3, top.OnResult(), top.OnError());
  Wait(top);

  ASSERT_TRUE(page.result && middle.result && top.result && last.result);
  EXPECT_EQ(Values(*page.result), (std::vector{80, 70, 60}));
  EXPECT_EQ(page.result->entries.front().position, 2);
  EXPECT_EQ(Values(*middle.result), (std::vector{70, 60, 50}));
  EXPECT_EQ(middle.result->entries[1].playerId, players[4]);
  // Nobody stands above player0, so the window moves down and still holds three entries instead of
  // shrinking to two.
  EXPECT_EQ(Values(*top.result), (std::vector{100, 90, 80}));
  EXPECT_EQ(top.result->entries[0].playerId, players[0]);
  ASSERT_EQ(last.result->entries.size(), 1u);
  EXPECT_EQ(last.result->entries[0].playerId, latecomer);
  EXPECT_EQ(last.result->entries[0].position, 7);
  EXPECT_EQ(last.result->entries[0].value, 0);
}

TEST_F(BackendGameDataTest, AResettingLeaderboardStartsANewVersionEmpty) {
  const double reset = Clock::Utc() + 86400;
  // The temporary store closes at the end of this statement. The board's period is seven days, but
  // its first reset is one day away.
  BackendStore(file).DefineLeaderboard("teamContributions", 7 * 86400, reset);
  const auto phone = Phone();
  Login(*phone, "custom");
  SetStatistic(*phone, "teamContributions", 12);
  Reply<Leaderboard> before;
  phone->GetLeaderboard("teamContributions", 0, 1, before.OnResult(), before.OnError());
  ASSERT_TRUE(Wait(before).result);
  EXPECT_EQ(before.result->version, 0);
  EXPECT_EQ(Values(*before.result), (std::vector{12}));
  EXPECT_EQ(before.result->nextReset, reset);

  // Advance takes a distance, so the current time is subtracted to land on the reset itself, which
  // already belongs to the new version.
  Clock::Advance(reset - Clock::Utc());
  // A day has gone by and a login lasts no longer, so the requests below need a new one.
  Login(*phone, "custom");
  Reply<Leaderboard> after;
  Reply<std::vector<StatisticValue>> statistics;
  phone->GetLeaderboard("teamContributions", 0, 1, after.OnResult(), after.OnError());
  phone->GetStatistics(statistics.OnResult(), statistics.OnError());
  Wait(statistics);
  ASSERT_TRUE(after.result && statistics.result);
  EXPECT_EQ(after.result->version, 1);
  EXPECT_TRUE(after.result->entries.empty());
  EXPECT_TRUE(statistics.result->empty());
}

TEST_F(BackendGameDataTest, StatisticsAreTheCallersOwnAndOnlyATeamsTotalsTakeOthersContributions) {
  const auto phone = Phone();
  const std::string team = BackendStore(file).CreateTeamAccount("Team Zeal");
  const std::string other = Login(*phone, "other").playerId;
  Login(*phone, "custom");
  SetStatistic(*phone, "teamSelectionStat", 3);
  for (const std::string& target : {team, team, other}) {
    const ScriptResult added =
        Script(*phone, "UpdateOtherUserStatData", R"({"playerId":")" + target + R"(","teamTotal":5})");
    // Both calls for the team are accepted and add 5 each; the one aimed at an ordinary player
    // must report a script error.
    EXPECT_EQ(added.scriptError, target == other);
  }
  const ScriptResult wrong = Script(*phone, "UpdateUserStatData", R"({"ppsHi":"many"})");
  EXPECT_TRUE(wrong.scriptError);

  Reply<std::vector<StatisticValue>> mine;
  Reply<Leaderboard> teams;
  phone->GetStatistics(mine.OnResult(), mine.OnError());
  phone->GetLeaderboard("teamTotal", 0, 5, teams.OnResult(), teams.OnError());
  Wait(teams);
  ASSERT_TRUE(mine.result && teams.result);
  ASSERT_EQ(mine.result->size(), 1u);
  EXPECT_EQ(mine.result->at(0).name, "teamSelectionStat");
  EXPECT_EQ(mine.result->at(0).value, 3);
  // The refused call gave the other player no entry, and the team's 10 shows that contributions
  // add up instead of replacing one another.
  ASSERT_EQ(teams.result->entries.size(), 1u);
  EXPECT_EQ(teams.result->entries[0].playerId, team);
  EXPECT_EQ(teams.result->entries[0].value, 10);
  EXPECT_EQ(teams.result->entries[0].displayName, "Team Zeal");
}

TEST_F(BackendGameDataTest, CurrencyAndItemsAreGrantedSpentAndConsumed) {
  const auto phone = Phone();
  const std::string player = Login(*phone, "custom").playerId;
  std::string instance;
  {
    BackendStore console(file);
    console.AddCatalogItem("PFGranted", {"runic_gift", "Runic gift", R"({"amount":"25"})", "PFRedeem"});
    console.GrantCurrency(player, "RN", 40);
    console.GrantCurrency(player, "XP", 7);
    instance = console.GrantItem(player, "runic_gift", R"({"origin":"support"})", 2);
    console.GrantItem(player, "uncatalogued", "", std::nullopt);
  }
  Reply<std::vector<CatalogItem>> catalog;
  Reply<Inventory> inventory;
  Reply<CurrencyChange> spent, overspent;
  Reply<ConsumeResult> used, usedUp, gone;
  phone->GetCatalog("PFGranted", catalog.OnResult(), catalog.OnError());
  // Sent before the spending and consuming, and answered in that order, so it shows the state as
  // granted: 40 RN and two uses.
  phone->GetInventory(inventory.OnResult(), inventory.OnError());
  phone->SubtractVirtualCurrency("RN", 40, spent.OnResult(), spent.OnError());
  phone->SubtractVirtualCurrency("RN", 1, overspent.OnResult(), overspent.OnError());
  // Three requests meet two uses: the first leaves 1, the second 0, and the third finds no
  // instance rather than one at zero.
  phone->ConsumeItem(instance, 1, used.OnResult(), used.OnError());
  phone->ConsumeItem(instance, 1, usedUp.OnResult(), usedUp.OnError());
  phone->ConsumeItem(instance, 1, gone.OnResult(), gone.OnError());
  Wait(gone);

  // Stops before a missing result is dereferenced. overspent and gone are left out because errors
  // are expected of them.
  ASSERT_TRUE(catalog.result && inventory.result && spent.result && used.result && usedUp.result);
  ASSERT_EQ(catalog.result->size(), 1u);
  EXPECT_EQ(catalog.result->at(0).customData, R"({"amount":"25"})");
  EXPECT_EQ(inventory.result->virtualCurrency.at("RN"), 40);
  EXPECT_EQ(inventory.result->virtualCurrency.at("XP"), 7);
  ASSERT_EQ(inventory.result->items.size(), 2u);
  EXPECT_EQ(inventory.result->items[0].annotation, R"({"origin":"support"})");
  EXPECT_EQ(inventory.result->items[0].remainingUses, 2);
  EXPECT_EQ(inventory.result->items[0].itemClass, "PFRedeem") << "an instance is of its catalogue item's class";
  EXPECT_EQ(inventory.result->items[1].itemClass, "");
  EXPECT_EQ(spent.result->balance, 0);
  EXPECT_EQ(spent.result->balanceChange, -40);
  EXPECT_EQ(overspent.Code(), BackendCode::InsufficientFunds);
  EXPECT_EQ(used.result->remainingUses, 1);
  EXPECT_EQ(usedUp.result->remainingUses, 0);
  EXPECT_EQ(gone.Code(), BackendCode::ItemNotFound);
}

TEST_F(BackendGameDataTest, TitleDataAndSegmentsComeFromTheBackendsSetUp) {
  const auto phone = Phone();
  const std::string player = Login(*phone, "custom").playerId;
  {
    BackendStore console(file);
    console.SetTitleData("currentTeamStandings", R"({"resultSummary":[]})");
    console.SetTitleData("teamHistoryWinnings", "{}");
    // The flag true puts the player in this segment without being added. The other two are defined
    // with false, so only the one named in AddToSegment counts, which makes two of three.
    console.DefineSegment({"3CF1E3F5325E02CD", "Non-spenders"}, true);
    console.DefineSegment({"335A211C6ECD39B2", "Very high spenders"}, false);
    console.DefineSegment({"B8374D85E00A4D96", "Lapsed spenders"}, false);
    console.AddToSegment(player, "B8374D85E00A4D96");
  }
  Reply<TitleData> title;
  Reply<std::vector<Segment>> segments;
  // A key without data is left out of the reply and does not fail the request, hence one entry for
  // two names.
  phone->GetTitleData({"currentTeamStandings", "missing"}, title.OnResult(), title.OnError());
  phone->GetSegments(segments.OnResult(), segments.OnError());
  Wait(segments);
  ASSERT_TRUE(title.result && segments.result);
  EXPECT_EQ(title.result->size(), 1u);
  EXPECT_EQ(title.result->at("currentTeamStandings"), R"({"resultSummary":[]})");
  ASSERT_EQ(segments.result->size(), 2u);
  EXPECT_EQ(segments.result->at(0).id, "3CF1E3F5325E02CD");
  EXPECT_EQ(segments.result->at(1).id, "B8374D85E00A4D96");
}

}  // namespace

namespace {

/// A backend running the shipped team contest, a day from its first end.
class BackendTeamContestTest : public BackendGameDataTest {
 protected:
  // The base SetUp must run first, since folder is used right after it and copy_file does not
  // create the config directory.
  void SetUp() override {
    BackendGameDataTest::SetUp();
    std::filesystem::copy_file(Paths::Asset("data/config/TeamContest.json"), folder / "config" / "TeamContest.json");
    contest = *BackendStore::ReadTeamContest(folder / "config" / "TeamContest.json");
    // Puts the clock one hour into the last day before the first reset, which leaves 23 hours for
    // contributions.
    Clock::Advance(contest.firstReset - 86400 + 3600 - Clock::Utc());
  }

  Leaderboard Teams(LocalBackend& phone) {
    Reply<Leaderboard> teams;
    phone.GetLeaderboard(contest.boards.totals, 0, 5, teams.OnResult(), teams.OnError());
    return Wait(teams).result.value_or(Leaderboard{});
  }

  // Gives an empty string both for a failed request and for a key without data. Parsing that as
  // JSON throws, so a summary that was not published still fails the test.
  std::string Title(LocalBackend& phone, const std::string& key) {
    Reply<TitleData> title;
    phone.GetTitleData({key}, title.OnResult(), title.OnError());
    const auto& data = Wait(title).result;
    return data && data->contains(key) ? data->at(key) : std::string();
  }

  BackendStore::TeamContest contest;
};

TEST_F(BackendTeamContestTest, ContributionsAddUpForTheTeamAndTheDaysEndPublishesTheWinner) {
  const auto phone = Phone();
  Login(*phone, "amour");
  SetStatistic(*phone, "teamSelectionStat", 1);
  SetStatistic(*phone, "teamContributions", 25);
  // A second contribution adds to the first: 25 + 50 gives team 1 its 75.
  SetStatistic(*phone, "teamContributions", 50);
  Login(*phone, "zeal");
  SetStatistic(*phone, "teamSelectionStat", 3);
  SetStatistic(*phone, "teamContributions", 30);
  // Not the players' to write: a team's total, a contribution taken back, another's total.
  for (const std::string& refused :
       {std::string(R"({"teamTotals":900})"), std::string(R"({"teamContributions":-10})")}) {
    EXPECT_TRUE(Script(*phone, "UpdateUserStatData", refused).scriptError) << refused;
  }
  // Statistics and summaries number the teams from 1 while this vector counts from 0, so index 2
  // is team 3, the one zeal chose.
  const std::string zealAccount = contest.teams[2].playerId;
  EXPECT_TRUE(Script(*phone, "UpdateOtherUserStatData", R"({"playerId":")" + zealAccount + R"(","teamTotals":500})")
                  .scriptError);

  // Read after the refused scripts, so 75, 30 and 0 also show that none of them altered a total.
  const Leaderboard during = Teams(*phone);
  ASSERT_EQ(during.entries.size(), 3u) << "a team without hearts stands at 0";
  EXPECT_EQ(during.entries[0].playerId, contest.teams[0].playerId);
  EXPECT_EQ(Values(during), (std::vector{75, 30, 0}));
  EXPECT_EQ(during.nextReset, contest.firstReset);
  EXPECT_TRUE(Title(*phone, "teamHistoryWinnings").empty());

  Clock::Advance(contest.firstReset + 60 - Clock::Utc());
  Login(*phone, "zeal");
  const Leaderboard after = Teams(*phone);
  EXPECT_EQ(after.version, during.version + 1);
  EXPECT_EQ(Values(after), (std::vector{0, 0, 0})) << "a new day starts every team afresh";
  const auto history = nlohmann::json::parse(Title(*phone, "teamHistoryWinnings"));
  ASSERT_EQ(history["resultSummary"].size(), 1u);
  const auto& summary = history["resultSummary"][0];
  // The summary carries the version of the round that closed, not of the one now running.
  EXPECT_EQ(summary["leaderboardVersion"], during.version);
  EXPECT_EQ(summary["winningTeamId"], 1);
  EXPECT_EQ(summary["listOfTeams"].size(), 3u);
  EXPECT_EQ(summary["listOfTeams"][2]["teamScore"], 30);
  EXPECT_EQ(nlohmann::json::parse(Title(*phone, "currentTeamStandings")), summary);

  // The contributions' own leaderboard moved on with it, and a day without any names no winner.
  Reply<Leaderboard> mine;
  phone->GetLeaderboardAroundPlayer("teamContributions", 1, mine.OnResult(), mine.OnError());
  EXPECT_EQ(Wait(mine).result->version, after.version);
  // A further day passes without contributions, and the login made after the first reset reaches
  // its age limit.
  Clock::Advance(86400);
  Login(*phone, "zeal");
  Teams(*phone);
  const auto later = nlohmann::json::parse(Title(*phone, "teamHistoryWinnings"));
  // The new summary is appended and the first one kept, so index 1 is the round without
  // contributions.
  ASSERT_EQ(later["resultSummary"].size(), 2u);
  EXPECT_EQ(later["resultSummary"][1]["winningTeamId"], 0);
}

}  // namespace
