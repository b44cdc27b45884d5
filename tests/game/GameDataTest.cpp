#include "game/GameData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "content/ContentLoader.h"
#include "engine/core/Clock.h"
#include "engine/scene/World.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "game/PPSItemSaveData.h"
#include "game/RecordsController.h"
#include "game/StatController.h"
#include "game/store/GearStoreItem.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

namespace {

constexpr double NOW = 1'800'000'000;

class GameDataTest : public testing::Test {
 protected:
  void SetUp() override { Frames::UseVirtualClock(NOW); }

  GameData& Data() { return *GameData::Instance(); }
  double Picks() { return SaveData::Instance().currentPicks; }

  TemporaryDataDirectory folder;
};

TEST_F(GameDataTest, EarnsOnlyPositiveAmountsAndCountsThemAsLifetimePicks) {
  for (const double ignored : {0.0, -5.0, std::nan("")}) Data().EarnPicks(ignored);
  EXPECT_EQ(Picks(), 0);
  EXPECT_EQ(RecordsController::GetDoubleRecord(Record::LifetimePicks), 0);

  Data().EarnPicks(150);
  Data().SpendPicks(100);
  EXPECT_EQ(Picks(), 50);
  EXPECT_EQ(RecordsController::GetDoubleRecord(Record::LifetimePicks), 150);
  EXPECT_EQ(SaveData::Instance().picksEarnedThisAscension, 150);
}

TEST_F(GameDataTest, ATapWithBonusDamageHitsHarderButEarnsTheSamePicks) {
  double damage = 0;
  Data().TouchPickEvent += Callback<double, std::string, bool, double>::Unowned(
      [&damage](double, std::string, bool, double dealt) { damage = dealt; });
  Data().ApplyTap({.critical = true, .blockDamage = 10, .picks = 3, .text = "+3"}, 0.5f);
  EXPECT_EQ(damage, 15);
  EXPECT_EQ(Picks(), 3);
  EXPECT_EQ(RecordsController::GetDoubleRecord(Record::LifetimeTouches), 1);
  EXPECT_EQ(RecordsController::GetDoubleRecord(Record::LifetimeCriticals), 1);
}

TEST_F(GameDataTest, DropsATapThatComesWithin50MillisecondsOfTheLastOne) {
  EXPECT_TRUE(GameData::AcceptTap());
  Clock::Advance(0.049);
  EXPECT_FALSE(GameData::AcceptTap());
  Clock::Advance(0.001);
  EXPECT_TRUE(GameData::AcceptTap()) << "the dropped tap does not restart the wait";
}

TEST_F(GameDataTest, ShowsCentsOnlyWhenThereAreAnyAndRoomForThem) {
  EXPECT_EQ(GameData::PPSText(12.5), "12.50 pps");
  EXPECT_EQ(GameData::PPSText(12), "12 pps");
  EXPECT_EQ(GameData::PPSText(0), "0 pps");
  EXPECT_EQ(GameData::PPSText(1234567.25), "1,234,567.25 pps") << "digits are grouped";
  EXPECT_EQ(GameData::PPSText(12345678901.5), "12,345,678,901 pps") << "a long figure drops its cents";
}

TEST_F(GameDataTest, PaysShortAbsencesAtOnce) {
  struct Case {
    double secondsAway;
    double expected;
  };
  // From 900 s on the return-reward screen offers the payout instead; more than 360 days are not believed.
  for (const Case& away : {Case{200, 2000}, Case{899, 8990}, Case{900, 0}, Case{400 * 86400.0, 0}}) {
    SaveData::Instance().currentPicks = 0;
    Data().SetRawPPS(10);
    Data().HandleIdleTime(Clock::UnbiasedUtc() - away.secondsAway, nullptr);
    EXPECT_EQ(Picks(), away.expected) << away.secondsAway << " s away";
  }
}

TEST_F(GameDataTest, PaysNothingBelowATenthOfAPickPerSecond) {
  Data().SetRawPPS(0.05);
  Data().HandleIdleTime(Clock::UnbiasedUtc() - 600, nullptr);
  EXPECT_EQ(Picks(), 0);
}

TEST_F(GameDataTest, ToleratesASaveStampUpToASecondAhead) {
  // A stamp is rounded to whole seconds, so a quick restart can find it half a second in the future.
  Data().HandleIdleTime(Clock::UnbiasedUtc() + 0.5, nullptr);
  EXPECT_EQ(SaveData::Instance().timeTravelCount, 0);
  Data().HandleIdleTime(Clock::UnbiasedUtc() + 5, nullptr);
  EXPECT_EQ(SaveData::Instance().timeTravelCount, 1);
}

TEST_F(GameDataTest, ANonFiniteBalanceIsResetByTheNextComputation) {
  SaveData::Instance().currentPicks = std::numeric_limits<double>::infinity();
  Data().updatePPS();
  EXPECT_EQ(Picks(), 0);
}

TEST_F(GameDataTest, ABiomeGravityWinsOverThePickaxes) {
  Data().CurrentPickaxeGravity = 4;
  Data().UpdateGravity();
  EXPECT_EQ(Data().CurrentGravity, 4);
  Data().CurrentBiomeGravity = 2;
  Data().UpdateGravity();
  EXPECT_EQ(Data().CurrentGravity, 2);
}

TEST_F(GameDataTest, AQualityLevelOutsideTheRangeChangesNothing) {
  Data().SetGFXQualityLevel(1, false);
  Data().SetGFXQualityLevel(3, true);
  EXPECT_EQ(SaveData::Instance().gfxQualitySetting, 1);
}

}  // namespace

TEST(GameDataDropChance, EachLevelOfAFindMakesTheNextRarerAndNeverAboveItsBase) {
  Frames::UseVirtualClock(NOW);
  TemporaryDataDirectory folder;
  ContentLoader::RegisterContent();
  const PPSItem& wolf = *PPSItemManagerData::Instance()->wolf.Get();
  struct Case {
    ItemType type;
    int32_t level;
    double base;
    double chance;
  };
  const double untouched = 0.123;
  const Case cases[] = {
      {ItemType::Companion, 0, 0.005, untouched},           // not found yet
      {ItemType::Companion, 1, 0.005, std::exp(-5.35)},     // about 0.00475
      {ItemType::Companion, 10, 0.005, std::exp(-5.8)},     // rarer
      {ItemType::SeasonalItem, 1, 0.005, std::exp(-5.35)},  // the snowflake's rule is the same
      {ItemType::Companion, 1, 0.001, 0},                   // above its base: none
      {ItemType::Equipment, 5, 0.005, untouched},           // no find of that kind
  };
  for (const Case& c : cases) {
    wolf.GetPPSItemSaveData(true)->level = c.level;
    double chance = untouched;
    GameData::recalculateDropChance(c.type, &wolf, chance, c.base);
    EXPECT_DOUBLE_EQ(chance, c.chance) << EnumName(c.type) << " at level " << c.level;
  }
  double chance = untouched;
  GameData::recalculateDropChance(ItemType::Companion, nullptr, chance, 0.005);
  EXPECT_EQ(chance, untouched);
}
