#include "game/RecordsController.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(SaveData::Instance().recordDoubleDictionary.size(), 6u);
  EXPECT_EQ(SaveData::Instance().recordIntDictionary.size(), 90u);
  EXPECT_EQ(RecordsController::GetRecordAsString(Record::LifetimePicks), "12.5");
  EXPECT_EQ(RecordsController::GetRecordAsString(Record::AdViews), "0");
}

TEST_F(RecordsControllerTest, NamesTheBackendStatisticOfBossRecordsOnly) {
  EXPECT_EQ(RecordsController::GetLeaderboardForRecord(Record::BossSonoWins), "totalSonoBossKills");
  EXPECT_EQ(RecordsController::GetLeaderboardForRecord(Record::AdViews), "");
}

}  // namespace
