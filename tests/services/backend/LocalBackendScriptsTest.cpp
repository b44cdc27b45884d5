#include <sqlite3.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/data/Encoding.h"
#include "tests/services/backend/BackendFixture.h"

namespace {

using Json = nlohmann::ordered_json;

class ScriptsTest : public BackendTest {
 protected:
  static Json Check(LocalBackend& phone) {
    const ScriptResult result =
        Script(phone, "VersionCheckv6", R"({"platform":"android","version":"1.0.0","protocol":2})");
    EXPECT_FALSE(result.scriptError) << result.errorMessage;
    return Json::parse(result.functionResult);
  }
};

TEST_F(ScriptsTest, TheVersionCheckGivesTheTimeAndTheCloudSaveSummary) {
  const auto phone = Phone();
  Login(*phone, "custom");
  Json check = Check(*phone);
  // The reply is made on the worker a moment before this line reads the clock.
  EXPECT_NEAR(check["unixtime"].get<double>(), Clock::Utc(), 1.5);
  EXPECT_FALSE(check.contains("SaveMeta"));
  EXPECT_FALSE(check.contains("LinkedCustomID"));

  Write(*phone, {{"saveDatav6", R"({"SAVE_VERSION":3})"}});
  EXPECT_EQ(Check(*phone)["LoadDataV6"], R"({"SAVE_VERSION":3})");
  Write(*phone, {{"saveDataV7", "H4sI..."}, {"save_meta", R"({"saveVersion":4})"}});
  check = Check(*phone);
  EXPECT_EQ(check["SaveMeta"], R"({"saveVersion":4})");
  EXPECT_FALSE(check.contains("LoadDataV6"));

  const ScriptResult time = Script(*phone, "UnixCheck");
  EXPECT_NEAR(Json::parse(time.functionResult)["unixtime"].get<double>(), Clock::Utc(), 1.5);
}

TEST_F(ScriptsTest, ALegacySaveIsOfferedForPortingUntilItHasBeenPorted) {
  const auto phone = Phone();
  Login(*phone, "custom");
  Write(*phone, {{"saveData", R"({"picks":"ünf"})"}});
  Json check = Check(*phone);
  EXPECT_EQ(check["needsv6port"], true);
  EXPECT_EQ(Base64Decode(check["LoadData"].get<std::string>()), R"({"picks":"ünf"})");

  Write(*phone, {{"saveDataV7", "blob"}, {"save_meta", "{}"}});
  check = Check(*phone);
  EXPECT_FALSE(check.contains("needsv6port"));
  EXPECT_TRUE(check.contains("SaveMeta"));
}

TEST_F(ScriptsTest, SeasonsAndOffersAreLaidOverTheCalendarSoTheyNeverRunOut) {
  std::ofstream(folder / "config/BossData.json") << R"({"BossSeason":[
      {"eventMonthYear":1,"startTime":1000,"endTime":2000,"BossRotation":["Sono"]},
      {"eventMonthYear":2,"startTime":2000,"endTime":3000,"BossRotation":["Witch"]}],
    "BossRotationDefault":["GORG"]})";
  std::ofstream(folder / "config/PickaxeDataList.json")
      << R"({"pickaxeData":[{"startTime":0,"endTime":600,"pickaxeFeaturedID":"pickaxe_lava"}]})";
  std::ofstream(folder / "config/BossRushList.json") << R"({"bossOrder":[{"orderId":0,"bossList":["Sono"]}]})";
  const auto phone = Phone();
  Login(*phone, "custom");
  const Json check = Check(*phone);
  const auto now = static_cast<int64_t>(Clock::Utc());

  int current = 0;
  for (const Json& season : check["BossData"]["BossSeason"]) {
    if (season["startTime"] <= now && now < season["endTime"]) {
      ++current;
      const int64_t cycles = (season["startTime"].get<int64_t>() - 1000) / 2000;
      EXPECT_EQ(season["eventMonthYear"], season["BossRotation"][0] == "Sono" ? 1 + 2 * cycles : 2 + 2 * cycles);
    }
  }
  EXPECT_EQ(current, 1);
  EXPECT_EQ(check["BossData"]["BossSeason"].size(), 4u);
  EXPECT_EQ(check["BossData"]["BossRotationDefault"][0], "GORG");
  const Json& offer = check["PickaxeDataList"]["pickaxeData"][0];
  EXPECT_LE(offer["startTime"], now);
  EXPECT_GT(offer["endTime"], now);
  EXPECT_EQ(offer["pickaxeFeaturedID"], "pickaxe_lava");
  EXPECT_EQ(check["BossRushList"]["bossOrder"][0]["orderId"], 0);
  EXPECT_FALSE(check.contains("EventPayload"));
}

// An event calendar that ends with a pause says how long it is; the game is not told.
TEST_F(ScriptsTest, AnEventCalendarRepeatsAfterTheLengthItNames) {
  std::ofstream(folder / "config/EventPayload.json")
      << R"({"cycleSeconds":1000000,"eventPayloadList":[{"eventName":"winter","eventMonthYear":1,"eventStart":0,"eventEnd":1000}]})";
  const auto phone = Phone();
  Login(*phone, "custom");
  const Json events = Json::parse(Check(*phone)["EventPayload"].get<std::string>());
  EXPECT_FALSE(events.contains("cycleSeconds"));
  const Json& runs = events["eventPayloadList"];
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0]["eventStart"].get<int64_t>() % 1000000, 0);
  EXPECT_EQ(runs[1]["eventStart"].get<int64_t>() - runs[0]["eventStart"].get<int64_t>(), 1000000);
  EXPECT_EQ(runs[1]["eventEnd"].get<int64_t>() - runs[1]["eventStart"].get<int64_t>(), 1000);
}

TEST_F(ScriptsTest, AnEmailLinkMovesThePhoneToTheEmailAccountOnce) {
  const auto mailPhone = Phone();
  const std::string emailAccount = Login(*mailPhone, "first-phone").playerId;
  Reply<Done> added;
  mailPhone->AddUsernamePassword("digger", "ada@example.com", "hunter22", added.OnResult(), added.OnError());
  ASSERT_TRUE(Wait(added).result);

  const auto phone = Phone();
  const std::string deviceAccount = Login(*phone, "second-phone").playerId;
  Reply<LoginResult> byMail;
  phone->LoginWithEmail("ada@example.com", "hunter22", byMail.OnResult(), byMail.OnError());
  ASSERT_TRUE(Wait(byMail).result);

  // Only the account this client was on before may be named as the one it leaves.
  const Json refused = Json::parse(
      Script(*phone, "SyncAccountLinkV2", R"({"previousPlayFabId":")" + emailAccount + R"(","custom_id":""})")
          .functionResult);
  EXPECT_EQ(refused["resultMessage"], "refused");
  const Json linked =
      Json::parse(Script(*phone, "SyncAccountLinkV2",
                         R"({"previousPlayFabId":")" + deviceAccount + R"(","custom_id":"second-phone"})")
                      .functionResult);
  EXPECT_EQ(linked["resultMessage"], "linked");
  EXPECT_EQ(linked["custom_id"], "first-phone");

  // The left account asks the phone to move until it logs in with the e-mail account's custom id.
  Login(*phone, "second-phone");
  EXPECT_EQ(Check(*phone)["LinkedCustomID"], "first-phone");
  EXPECT_EQ(Login(*phone, "first-phone").playerId, emailAccount);
  EXPECT_FALSE(Check(*phone).contains("LinkedCustomID"));
  EXPECT_FALSE(Read(*phone).contains("linked_playfab"));
}

// Any client learns other players' ids from a leaderboard. Marking its own account as moved to one of them must not
// make the version check hand out that account's custom id, which would log the client in to it.
TEST_F(ScriptsTest, NoClientCanMarkItsAccountAsMovedToAnotherAndSoLogInToIt) {
  const auto victim = Phone();
  const std::string victimId = Login(*victim, "the-victims-custom-id").playerId;
  EXPECT_FALSE(Script(*victim, "UpdateUserStatData", R"({"LifetimePicks":900})").scriptError);
  Write(*victim, {{"saveDataV7", "the victim's save"}});

  const auto attacker = Phone();
  const std::string attackerId = Login(*attacker, "the-attackers-custom-id").playerId;
  Reply<Leaderboard> board;
  attacker->GetLeaderboard("LifetimePicks", 0, 10, board.OnResult(), board.OnError());
  ASSERT_TRUE(Wait(board).result);
  ASSERT_EQ(board.result->entries.at(0).playerId, victimId);

  // The marker is the backend's: set, removed, or slipped in beside a key of the client's own, it is refused whole.
  Reply<Done> set, removed, alongside;
  attacker->UpdatePlayerData({{"linked_playfab", victimId}}, {}, DataPermission::Private, set.OnResult(),
                             set.OnError());
  attacker->UpdatePlayerData({}, {"linked_playfab"}, DataPermission::Private, removed.OnResult(), removed.OnError());
  attacker->UpdatePlayerData({{"saveDataV7", "mine"}, {"linked_playfab", victimId}}, {}, DataPermission::Public,
                             alongside.OnResult(), alongside.OnError());
  Wait(alongside);
  for (const Reply<Done>* write : {&set, &removed, &alongside}) EXPECT_EQ(write->Code(), BackendCode::InvalidParams);
  EXPECT_TRUE(Read(*attacker).empty());

  const Json check = Check(*attacker);
  EXPECT_FALSE(check.contains("LinkedCustomID")) << check.dump();
  EXPECT_EQ(attacker->PlayerId(), attackerId);
  EXPECT_EQ(Read(*victim, {"saveDataV7"}).at("saveDataV7").value, "the victim's save");
}

// A file that an older version kept may hold the marker among a client's own data, where anyone could have written
// it. The version check follows only a link that the account-link script made, so such a marker leads nowhere.
TEST_F(ScriptsTest, AMarkerAClientWroteIntoAnOlderFileIsNotFollowed) {
  const std::string victimId = Login(*Phone(), "the-victims-custom-id").playerId;
  const std::string attackerId = Login(*Phone(), "the-attackers-custom-id").playerId;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  const std::string forge = "INSERT INTO player_data(player, key, value, public, updated) VALUES('" + attackerId +
                            "', 'linked_playfab', '" + victimId + "', 0, 0)";
  EXPECT_EQ(sqlite3_exec(db, forge.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);

  const auto attacker = Phone();
  Login(*attacker, "the-attackers-custom-id");
  const Json check = Check(*attacker);
  EXPECT_FALSE(check.contains("LinkedCustomID")) << check.dump();
  EXPECT_FALSE(Read(*attacker).contains("linked_playfab"));
}

// The chat server's bot trusts the code it reads here, so only the script may set it: a client's own write of it is
// refused, and a missing or overlong code is not kept.
TEST_F(ScriptsTest, TheChatServersCodeIsKeptOnlyByItsScript) {
  const auto phone = Phone();
  const std::string player = Login(*phone, "custom").playerId;
  Reply<Done> forged;
  phone->UpdatePlayerData({{"discord_link_code", "forged"}}, {}, DataPermission::Private, forged.OnResult(),
                          forged.OnError());
  EXPECT_EQ(Wait(forged).Code(), BackendCode::InvalidParams);
  const std::string overlong = R"({"discordCode":")" + std::string(65, 'a') + R"("})";
  for (const std::string& argument : {std::string("{}"), std::string(R"({"discordCode":""})"), overlong}) {
    EXPECT_EQ(Json::parse(Script(*phone, "PrepSubscriptionForDiscord", argument).functionResult)["resultMessage"],
              "refused")
        << argument;
  }
  EXPECT_EQ(BackendStore(file).BackendValue(player, "discord_link_code"), "");
  EXPECT_EQ(Json::parse(Script(*phone, "PrepSubscriptionForDiscord", R"({"discordCode":"0a1b2c3d"})")
                            .functionResult)["resultMessage"],
            "ready");
  EXPECT_EQ(BackendStore(file).BackendValue(player, "discord_link_code"), "0a1b2c3d");
}

TEST_F(ScriptsTest, DeletingTheAccountEndsItsLoginAndFreesItsIdentifiers) {
  const auto phone = Phone();
  const std::string player = Login(*phone, "custom").playerId;
  Write(*phone, {{"saveDataV7", "blob"}});
  const ScriptResult deleted = Script(*phone, "DeleteMyAccount");
  EXPECT_FALSE(deleted.scriptError);

  Reply<PlayerData> stale;
  phone->GetPlayerData({}, stale.OnResult(), stale.OnError());
  EXPECT_EQ(Wait(stale).Code(), BackendCode::InvalidLoginTicket);
  Reply<LoginResult> again;
  phone->LoginWithCustomId("custom", false, again.OnResult(), again.OnError());
  EXPECT_EQ(Wait(again).Code(), BackendCode::AccountNotFound);
  EXPECT_NE(Login(*phone, "custom").playerId, player);
  EXPECT_TRUE(Read(*phone).empty());

  Reply<ScriptResult> unknown;
  phone->RunCloudScript("GrantEverything", "", unknown.OnResult(), unknown.OnError());
  EXPECT_EQ(Wait(unknown).Code(), BackendCode::ScriptNotFound);
}

}  // namespace
