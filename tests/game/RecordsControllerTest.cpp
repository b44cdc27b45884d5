/*
 * Checks how records are stored in the save: one map for whole numbers, one for doubles, and a
 * separate one for defeats counted per mob. The kind belongs to the record and not to the caller,
 * so a write has to match it to take effect. The mob counts also draw on the older records, which
 * is why those are filled before the first defeat is counted.
 */
#include <gtest/gtest.h>

#include "chests_bosses/MobData.h"
#include "content/ContentLoader.h"
#include "game/RecordsController.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"

namespace {

class RecordsControllerTest : public testing::Test {
 protected:
  TemporaryDataDirectory folder;
};

TEST_F(RecordsControllerTest, EachRecordGrowsInTheMapOfItsKind) {
  RecordsController::IncrementRecord(Record::LifetimeTouches);
  RecordsController::IncrementRecord(Record::ChestsOpened);
  EXPECT_EQ(SaveData::Instance().recordDoubleDictionary.at(Record::LifetimeTouches), 1.0);
  EXPECT_EQ(SaveData::Instance().recordIntDictionary.at(Record::ChestsOpened), 1);
  EXPECT_FALSE(SaveData::Instance().recordIntDictionary.contains(Record::LifetimeTouches));
}

TEST_F(RecordsControllerTest, AWriteOfTheOtherKindIsDroppedButStillAnnounced) {
  int announced = 0;
  RecordsController::OnRecordChange += Callback<Record>::Unowned([&announced](Record) { ++announced; });
  // The argument's type picks the kind: 2.5 is a double for a whole-number record, 7 an integer
  // for a double record, and the last a string for a number. Listeners hear of all three, so an
  // announcement does not prove a change.
  RecordsController::AddToRecord(Record::ChestsOpened, 2.5);
  RecordsController::SetRecord(Record::LifetimePicks, 7);
  RecordsController::SetRecord(Record::Prestiges, std::string("3"));
  EXPECT_EQ(RecordsController::GetIntRecord(Record::ChestsOpened), 0);
  EXPECT_EQ(RecordsController::GetDoubleRecord(Record::LifetimePicks), 0);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::Prestiges), 0);
  EXPECT_EQ(announced, 3);
}

TEST_F(RecordsControllerTest, InitEntersAZeroForEveryRecordAndKeepsWhatIsThere) {
  RecordsController::AddToRecord(Record::LifetimePicks, 12.5);
  RecordsController::InitData();
  // The sizes cover every record of each kind, so adding a record to the game changes one of these
  // numbers.
  EXPECT_EQ(SaveData::Instance().recordDoubleDictionary.size(), 6u);
  EXPECT_EQ(SaveData::Instance().recordIntDictionary.size(), 91u);
  EXPECT_EQ(RecordsController::GetRecordAsString(Record::LifetimePicks), "12.5");
  EXPECT_EQ(RecordsController::GetRecordAsString(Record::AdViews), "0");
}

TEST_F(RecordsControllerTest, NamesTheBackendStatisticOfBossRecordsOnly) {
  EXPECT_EQ(RecordsController::GetLeaderboardForRecord(Record::BossSonoWins), "totalSonoBossKills");
  EXPECT_EQ(RecordsController::GetLeaderboardForRecord(Record::AdViews), "");
}

TEST_F(RecordsControllerTest, AMobsFirstDefeatCarriesOverTheOldCountOfARecordItHadAlone) {
  ContentLoader::RegisterContent();
  MobData& creep = *MobData::MobData_Creep();
  MobData& astronaut = *MobData::MobData_CreepAstronaut();
  MobData& bunny = *MobData::MobData_CreepBunny();
  // An older release counted the astronaut and the bunny in one record.
  bunny.recordForDefeat = astronaut.recordForDefeat;
  RecordsController::SetRecord(creep.recordForDefeat, 7);
  RecordsController::SetRecord(astronaut.recordForDefeat, 5);
  RecordsController::InitData();

  // The old count already shows before the mob has a record of its own. The first defeat then
  // makes it 7 + 1 = 8 and the second 9, so the 7 is carried over once and not with each defeat.
  EXPECT_EQ(RecordsController::GetMobDefeatRecord(&creep), 7);
  RecordsController::IncrementMobDefeatRecord(&creep);
  RecordsController::IncrementMobDefeatRecord(&creep);
  EXPECT_EQ(RecordsController::GetMobDefeatRecord(&creep), 9);
  // A shared record cannot say whose defeats it held, so neither mob takes it.
  RecordsController::IncrementMobDefeatRecord(&astronaut);
  // The 5 in the shared record is left out, so the count starts at 0 and the one defeat makes it
  // 1.
  EXPECT_EQ(RecordsController::GetMobDefeatRecord(&astronaut), 1);
  EXPECT_EQ(RecordsController::GetMobDefeatRecord(&bunny), 0);
  EXPECT_EQ(SaveData::Instance().mobDefeatRecords.at(creep.id), 9);
  // A null mob is ignored on writing and counts as 0 on reading.
  RecordsController::IncrementMobDefeatRecord(nullptr);
  EXPECT_EQ(RecordsController::GetMobDefeatRecord(nullptr), 0);
}

}  // namespace
