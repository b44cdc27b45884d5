/*
 * Checks how a save becomes JSON text and comes back: defaults, repair of missing parts, migration
 * to version 4, and the digest that shows a text was edited. Most tests build a SaveData or a
 * literal text, pass it through PrepareSaveData or CreateFromJson, and compare fields or
 * substrings. Reading and checking are separate steps: CreateFromJson accepts texts without a
 * digest, while CheckHashMatch judges the digest and the beta flag. The last two tests work on the
 * process-wide SaveData::Instance(), so what they set outlives them, and the virtual clock and log
 * listener used earlier are likewise shared and must be put back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/ContentLoader.h"
#include "engine/core/Chance.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/data/Archive.h"
#include "engine/data/Digest.h"
#include "engine/data/Encoding.h"
#include "platform/QuorvelCoreData.h"
#include "save/SaveClock.h"
#include "save/SaveData.h"

namespace {

// Changes the first occurrence only. If `from` is missing, the test is marked as failed and the
// text comes back unchanged, so a case cannot pass by having edited nothing.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The digest covers the text while its finalHash is still empty, and is then written into that
// empty place. The argument must contain "finalHash":"" exactly so, without spaces, or Replace
// finds nothing to fill.
std::string Signed(const std::string& unsignedWithEmptyHash) {
  const std::string hash = QuorvelSaveData::EncryptSalt(unsignedWithEmptyHash);
  return Replace(unsignedWithEmptyHash, R"("finalHash":"")", R"("finalHash":")" + hash + "\"");
}

TEST(SaveData, AFreshSaveHasItsDefaultsAndWritesOnlyWhatDiffersFromZero) {
  SaveData save;
  EXPECT_EQ(save.SAVE_VERSION, 4);
  EXPECT_EQ(save.audioVolume, 1.0f);
  EXPECT_TRUE(save.audioEnabled && save.SocialPlatformAuth && save.chestQuestTracked && save.offerWallEligible);
  EXPECT_EQ(save.gfxQualitySetting, 2);
  EXPECT_EQ(save.pickSyncSaveData->pickSinkBlocksLeft, 50);
  EXPECT_EQ(save.quorvelID.size(), 36u);

  const std::string json = *save.PrepareSaveData(false, false);
  EXPECT_EQ(json.find("isBetaSave"), std::string::npos);
  EXPECT_EQ(json.find("picksEarnedThisAscension"), std::string::npos);
  EXPECT_EQ(json.find("\"runic\""), std::string::npos);
  // An empty list is not a zero: it is written as [], while false, 0 and other zero values are
  // left out.
  EXPECT_NE(json.find(R"("tutorialsCompleted":[])"), std::string::npos);
  EXPECT_NE(json.find(R"("finalHash":")"), std::string::npos);
  EXPECT_EQ(json.find('\n'), std::string::npos);
}

// The game's seed makes play repeatable; a player's id must still be one no other phone has.
TEST(SaveData, TheSameSeedStillGivesEachNewSaveAnIdOfItsOwn) {
  // Seeding again before the second save would make any id drawn from this generator come out the
  // same twice.
  Chance::Seed(1);
  const SaveData first;
  Chance::Seed(1);
  const SaveData second;
  EXPECT_NE(first.quorvelID, second.quorvelID);
}

// A default such as audioVolume 1 must not stand in for an absent member, because the writer
// leaves out exactly the values that are zero.
TEST(SaveData, MissingMembersReadAsZeroAtEveryDepthAndMissingRecordsAreRepaired) {
  // Sound switched off is written by leaving the member out; it must stay off.
  const auto save = QuorvelSaveData::CreateFromJson(
      R"({"SAVE_VERSION":4,"quorvelID":"   ","tutorialsCompleted":null,"blockSaveDatas":{"dirt":{"id":"dirt"}},)"
      R"("pickSyncSaveData":{"pickSyncPicks":3}})");
  ASSERT_TRUE(save);
  EXPECT_FALSE(save->audioEnabled);
  EXPECT_EQ(save->audioVolume, 0);
  EXPECT_FALSE(save->SocialPlatformAuth);
  EXPECT_TRUE(save->tutorialsCompleted.empty());
  // An id of nothing but spaces counts as missing and is replaced by a new one of 36 characters.
  EXPECT_EQ(save->quorvelID.size(), 36u);
  // A record that is there keeps its zeros; one that is missing comes back as a new one.
  EXPECT_EQ(save->pickSyncSaveData->pickSinkBlocksLeft, 0);
  ASSERT_TRUE(save->abilitySaveData && save->dailyRewardSaveData);
  // The total is held masked, so an absent one must still unmask to 0 rather than to a stray
  // number.
  EXPECT_EQ(save->blockSaveDatas.at("dirt").total.GetDecrypted(), 0);
}

TEST(SaveData, RoundTripKeepsDictionaryOrderEnumKeysAndMaskedValues) {
  // Reading a save dates the session it starts: on the machine's clock a second could pass between the two texts.
  Clock::UseVirtual(1'800'000'000);
  SaveData save;
  // The ids are out of alphabetical order on purpose: a sorted container would give back apple,
  // moss, zinc and fail the order check below.
  for (const char* id : {"zinc", "apple", "moss"}) save.blockSaveDatas[id] = {.id = id, .amount = 7, .total = 9};
  save.recordIntDictionary[Record::ChestsOpened] = 3;
  // Far beyond any integer type, this value also shows that doubles pass through the text without
  // losing a digit, since it is compared exactly below.
  save.recordDoubleDictionary[Record::LifetimePicks] = 1e300;
  save.CTAData[ConditionalCTA::InviteFriend].completed = true;
  save.customID = "login";
  const std::string json = *save.PrepareSaveData(false, false);
  EXPECT_NE(json.find(R"("recordIntDictionary":{"ChestsOpened":3})"), std::string::npos);
  EXPECT_NE(json.find(R"("zinc":{"id":"zinc","amount":7,"total":9})"), std::string::npos);

  const auto back = QuorvelSaveData::CreateFromJson(json);
  ASSERT_TRUE(back);
  std::vector<std::string> order;
  for (const auto& [id, block] : back->blockSaveDatas) order.push_back(id);
  EXPECT_EQ(order, (std::vector<std::string>{"zinc", "apple", "moss"}));
  EXPECT_EQ(back->blockSaveDatas.at("moss").amount.GetDecrypted(), 7);
  EXPECT_EQ(back->GetIntRecord(Record::ChestsOpened), 3);
  EXPECT_EQ(back->recordDoubleDictionary.at(Record::LifetimePicks), 1e300);
  EXPECT_TRUE(back->CTAData.at(ConditionalCTA::InviteFriend).completed);
  // Comparing the whole text also covers the digest, so writing, reading and writing again must
  // change no byte.
  EXPECT_EQ(*back->PrepareSaveData(false, false), json);
  // The text written is the save as it now stands, hash and all, and its hash holds.
  EXPECT_EQ(back->GetSaveDataByteArray(), json);
  EXPECT_TRUE(QuorvelSaveData::CheckHashMatch(json));
  // The clock is shared by the whole process; left virtual, it would stand at this time for the
  // tests that follow.
  Clock::UseReal();
}

// The unknown key holds a nested object, which must be skipped whole for the reader to reach
// LifetimeTouches after it.
TEST(SaveData, RecordKeysIgnoreCaseAndUnknownKeysAreDroppedAlone) {
  const auto save = QuorvelSaveData::CreateFromJson(
      R"({"recordDoubleDictionary":{"lifetimepicks":5,"NoSuchRecord":{"deep":[1]},"LifetimeTouches":2}})");
  ASSERT_TRUE(save);
  EXPECT_EQ(save->recordDoubleDictionary.size(), 2u);
  EXPECT_EQ(save->recordDoubleDictionary.at(Record::LifetimePicks), 5);
  EXPECT_EQ(save->recordDoubleDictionary.at(Record::LifetimeTouches), 2);
}

TEST(SaveData, TextsThatAreNoSaveGiveNone) {
  // The 3000000000 lies above 2147483647, the largest signed 32-bit number, and must be refused
  // rather than wrapped. "null" and "[1]" are valid JSON but not objects.
  for (const char* text : {"", "null", "[1]", "{\"runic\":\"many\"}", "{\"runic\":3000000000}", "{"}) {
    EXPECT_FALSE(QuorvelSaveData::CreateFromJson(text)) << text;
  }
}

TEST(SaveData, AnUnreadableSaveLogsNoPartOfItsLoginToken) {
  SaveData save;
  save.customID = "secret-login-token";
  const std::string json = *save.PrepareSaveData(false, false);
  std::string log;
  Log::SetListener([&](Log::Level, std::string_view line) { (log += line) += '\n'; });
  // The first cut ends the text right after "secret", the second after all 18 characters of the
  // token but before its closing quote. Both leave an unfinished string, which a parser's error
  // message might quote.
  for (const size_t cut : {json.find("secret-login") + 6, json.find("secret-login-token") + 18}) {
    EXPECT_FALSE(QuorvelSaveData::CreateFromJson(json.substr(0, cut)));
    EXPECT_FALSE(QuorvelSaveData::CheckHashMatch(json.substr(0, cut)));
  }
  // The listener refers to the local `log`, so it has to go before that string does.
  Log::SetListener(nullptr);
  // Shows that the listener heard the failure; without this, the next check would also pass on an
  // empty log.
  EXPECT_NE(log.find("A save does not read"), std::string::npos) << log;
  EXPECT_EQ(log.find("secret"), std::string::npos) << log;
}

TEST(SaveHash, IsTheDigestOfTheStoredTextWithTheConfiguredSalt) {
  const std::string text = R"({"finalHash":"","runic":5})";
  const std::string salt = QuorvelCoreData::Get().HashBrowns;
  ASSERT_FALSE(salt.empty());
  // Lengths that leave the salt a group of three to finish, and a text of several kilobytes.
  for (const std::string& any : {text, text + "x", text + "xy", std::string(7001, 'q')}) {
    // The first text has 26 bytes, so the three short ones leave remainders of 2, 0 and 1 in
    // Base64's groups of three, covering each way the salt can be split. The digest is taken of
    // the Base64 text, not of the raw bytes.
    EXPECT_EQ(QuorvelSaveData::EncryptSalt(any), Sha256Hex(Base64Encode(any + salt))) << any.size();
  }
  // Member order and spacing are whatever was digested.
  EXPECT_TRUE(QuorvelSaveData::CheckHashMatch(Signed(text)));
  // The spaces are part of what was digested, so a check that parsed the text and wrote it out
  // afresh before hashing would fail here.
  EXPECT_TRUE(QuorvelSaveData::CheckHashMatch(Signed(R"({ "runic" : 5 , "finalHash":""})")));
}

TEST(SaveHash, RefusesEditedBetaUnsignedAndMalformedTexts) {
  SaveData save;
  save.runic = 40;
  const std::string good = *save.PrepareSaveData(false, false);
  ASSERT_TRUE(QuorvelSaveData::CheckHashMatch(good));
  const std::string hash = *save.finalHash;
  std::string upper = hash;
  for (char& c : upper) c = static_cast<char>(std::toupper(c));
  std::string digitChanged = good;
  // Picks a digit that is sure to differ from the one there: '0' becomes '1', anything else
  // becomes '0'.
  digitChanged[good.find(hash) + 3] = hash[3] == '0' ? '1' : '0';

  // Both beta rows carry a digest that fits their text, so only the isBetaSave member can get them
  // refused. The upper-case row has the same hexadecimal value as the good digest, which shows
  // that the comparison is by character.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"edited", Replace(good, R"("runic":40)", R"("runic":41)")},
      {"digest edited", digitChanged},
      {"digest in upper case", Replace(good, hash, upper)},
      {"beta", Signed(R"({"isBetaSave":true,"finalHash":""})")},
      {"beta not a flag", Signed(R"({"isBetaSave":"no","finalHash":""})")},
      {"no digest", R"({"runic":40})"},
      {"null digest", R"({"finalHash":null})"},
      {"empty digest", R"({"finalHash":""})"},
      {"truncated", good.substr(0, good.size() / 2)},
      {"not JSON", "tunnel"},
      {"empty", ""},
  };
  for (const auto& [name, text] : refused) EXPECT_FALSE(QuorvelSaveData::CheckHashMatch(text)) << name;
}

TEST(SaveData, PreparingKeepsThePickerColours) {
  SaveData save;
  save.lastColorsHexOfColorPicker = {"#FF0000", "#00AA11"};
  const auto back = QuorvelSaveData::CreateFromJson(*save.PrepareSaveData(false, false));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->lastColorsHexOfColorPicker, save.lastColorsHexOfColorPicker);
}

MissionGoalSaveData BowtieGoal(int32_t difficulty, double progress, bool collected = false) {
  return {.enumID = "collect_blocks_buffcurrency",
          .difficultyIndex = difficulty,
          .rewardCollected = collected,
          .progress = progress,
          .prevProgress = progress};
}

TEST(SaveMigrations, RebaseOpenBowtieGoalsOnceAndMarkPlatformAchievements) {
  SaveData old;
  old.SAVE_VERSION = 1;
  old.blockSaveDatas["bowtie"] = {.id = "bowtie", .total = 42};
  // Only the first goal is to be rebased. The second has the same difficulty but stands at 10, the
  // third has difficulty 5, and the fourth is already collected.
  old.missionGoals = {BowtieGoal(3, 7), BowtieGoal(3, 10), BowtieGoal(5, 1), BowtieGoal(0, 0, true)};
  AchievementSaveData achievement{.id = "dig"};
  achievement.platformSaveData["a"] = std::make_unique<AchievementPlatformSaveData>();
  achievement.platformSaveData["b"] = nullptr;
  achievement.platformSaveData["c"] = std::make_unique<AchievementPlatformSaveData>(AchievementPlatformSaveData{true});
  // The platform records are held by unique_ptr, so the achievement can be moved into the
  // dictionary but not copied.
  old.achievementSaveDatas.insert_or_assign("dig", std::move(achievement));
  const std::string json = old.GetSaveDataByteArray();

  const auto save = QuorvelSaveData::CreateFromJson(json);
  ASSERT_TRUE(save);
  EXPECT_EQ(save->SAVE_VERSION, 4);
  // One platform record built with true is enough, beside a default one and a null one, which the
  // migration has to get past.
  EXPECT_TRUE(save->achievementSaveDatas.at("dig").earned);
  const auto& goals = save->missionGoals;
  EXPECT_EQ(goals[0].progress, 0);
  EXPECT_EQ(goals[0].prevProgress, 0);
  // The block's total of 42 becomes the new starting point while progress drops from 7 to 0, so
  // the goal counts only what is collected from here on.
  EXPECT_EQ(goals[0].startProgress, 42);
  for (size_t i = 1; i < goals.size(); ++i) EXPECT_EQ(goals[i].startProgress, 0) << i;
  EXPECT_EQ(goals[1].progress, 10);

  // A current save is not migrated again.
  auto current = QuorvelSaveData::CreateFromJson(Replace(json, R"("SAVE_VERSION":1)", R"("SAVE_VERSION":4)"));
  ASSERT_TRUE(current);
  EXPECT_EQ(current->missionGoals[0].progress, 7);
}

TEST(SaveMigrations, SavesFromBytesAreRepairedAndMigratedUnlessNewer) {
  const std::string old = R"({"SAVE_VERSION":3,"quorvelID":"","missionGoals":[)"
                          R"({"enumID":"collect_blocks_buffcurrency","difficultyIndex":4,"progress":3}]})";
  const auto migrated = QuorvelSaveData::CreateFromBytes(old);
  ASSERT_TRUE(migrated);
  EXPECT_EQ(migrated->SAVE_VERSION, 4);
  EXPECT_EQ(migrated->missionGoals[0].progress, 0);
  EXPECT_EQ(migrated->quorvelID.size(), 36u);
  ASSERT_TRUE(migrated->abilitySaveData);

  // Version 9 is above the current 4: neither the version nor the goal's progress of 3 may be
  // touched, whereas the same text at version 3 had its progress set to 0.
  const auto newer = QuorvelSaveData::CreateFromBytes(Replace(old, "\"SAVE_VERSION\":3", "\"SAVE_VERSION\":9"));
  ASSERT_TRUE(newer);
  EXPECT_EQ(newer->SAVE_VERSION, 9);
  EXPECT_EQ(newer->missionGoals[0].progress, 3);
  EXPECT_FALSE(QuorvelSaveData::CreateFromBytes("neither a save nor a legacy record"));
}

TEST(SaveData, FreshnessAndAwayTime) {
  ContentLoader::RegisterContent();
  SaveData& save = SaveData::Instance();
  EXPECT_EQ(&save, &SaveData::Instance());
  EXPECT_TRUE(save.IsFreshSave());
  save.blockSaveDatas["dirt"] = {.id = "dirt", .total = 99};
  EXPECT_TRUE(save.IsFreshSave());
  // The limit lies between these two totals: 99 still counts as fresh, 100 does not.
  save.blockSaveDatas["dirt"].total = 100;
  EXPECT_FALSE(save.IsFreshSave());
  // With the blocks gone, the checks that follow depend on currentPicks alone.
  save.blockSaveDatas.clear();
  // NaN compares false with every number, yet such a save must not be taken for a fresh one.
  save.currentPicks = std::nan("");
  EXPECT_FALSE(save.IsFreshSave());
  save.currentPicks = 100;
  EXPECT_FALSE(save.IsFreshSave());

  const int64_t now = SaveClock::GameUnixTime();
  save.lastSaveTime = now - 500;
  save.lastResumeTime = now - 300;
  // The later of the two times counts, giving 300 seconds rather than 500. The tolerance of 1
  // allows for the clock ticking between the lines.
  EXPECT_NEAR(static_cast<double>(SaveData::GetSecondsFromLastSaveOrResume()), 300, 1);
  // The call also moves lastResumeTime up to now, so asking a second time would not count the same
  // absence again.
  EXPECT_NEAR(static_cast<double>(save.lastResumeTime), static_cast<double>(now), 1);
}

TEST(SaveData, ResetKeepsIdentityAndEntitlementsOnly) {
  SaveData& save = SaveData::Instance();
  save.playfabID = "PF";
  save.customID = "custom";
  save.firstLaunchDate = 123;
  save.entitlementIAPs = {"noads"};
  // Picks stand for the progress that the reset must drop, unlike the fields set above, which must
  // come through it.
  save.currentPicks = 5000;
  QuorvelSaveData::ResetSaveDataInstance();
  const SaveData& fresh = SaveData::Instance();
  EXPECT_EQ(fresh.playfabID, "PF");
  EXPECT_EQ(fresh.customID, "custom");
  EXPECT_EQ(fresh.firstLaunchDate, 123);
  EXPECT_EQ(fresh.entitlementIAPs, std::vector<std::string>{"noads"});
  EXPECT_EQ(fresh.currentPicks, 0);
}

}  // namespace
