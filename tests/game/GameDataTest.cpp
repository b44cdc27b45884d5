/*
 * Drives the game's central data object through taps, idle pay, rate texts, block counts, premium
 * prices and drop chances. Most results are read back from the save and the records, because the
 * calls write there and return little. The fixture gives each of its tests a virtual clock at one
 * fixed moment and a temporary data folder, so times away are exact. Tests that need blocks or
 * items register the content first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "content/ContentLoader.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "engine/core/Clock.h"
#include "engine/scene/World.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "game/PPSItemSaveData.h"
#include "game/RecordsController.h"
#include "game/StatController.h"
#include "game/items/ItemCost.h"
#include "game/store/GearStoreItem.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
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
  // NaN fails every comparison, so a guard that only turns away amounts of zero or less would let
  // it in, and a balance that has once taken in NaN stays NaN through all later sums.
  for (const double ignored : {0.0, -5.0, std::nan("")}) Data().EarnPicks(ignored);
  EXPECT_EQ(Picks(), 0);
  EXPECT_EQ(RecordsController::GetDoubleRecord(Record::LifetimePicks), 0);

  Data().EarnPicks(150);
  // Spending lowers the balance alone: 150 - 100 leaves 50, while the lifetime record and the
  // total of this ascension stay at the 150 earned.
  Data().SpendPicks(100);
  EXPECT_EQ(Picks(), 50);
  EXPECT_EQ(RecordsController::GetDoubleRecord(Record::LifetimePicks), 150);
  EXPECT_EQ(SaveData::Instance().picksEarnedThisAscension, 150);
}

TEST_F(GameDataTest, ATapWithBonusDamageHitsHarderButEarnsTheSamePicks) {
  double damage = 0;
  // The damage dealt is not stored in the save, so the test hears it from the event, as the fourth
  // argument.
  Data().TouchPickEvent += Callback<double, std::string, bool, double>::Unowned(
      [&damage](double, std::string, bool, double dealt) { damage = dealt; });
  // The bonus is a share on top of the damage: 10 * (1 + 0.5) = 15. The picks stay at 3, and the
  // critical flag only adds to its own record here.
  Data().ApplyTap({.critical = true, .blockDamage = 10, .picks = 3, .text = "+3"}, 0.5f);
  EXPECT_EQ(damage, 15);
  EXPECT_EQ(Picks(), 3);
  EXPECT_EQ(RecordsController::GetDoubleRecord(Record::LifetimeTouches), 1);
  EXPECT_EQ(RecordsController::GetDoubleRecord(Record::LifetimeCriticals), 1);
}

TEST_F(GameDataTest, DropsATapThatComesWithin50MillisecondsOfTheLastOne) {
  EXPECT_TRUE(GameData::AcceptTap());
  // 49 ms after the accepted tap is too soon, and 1 ms later the full 50 ms have passed, which is
  // enough. Had the dropped tap restarted the wait, the third tap would come after 1 ms and be
  // refused.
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
  // The fraction is cut and not rounded, or this would end in 902.
  EXPECT_EQ(GameData::PPSText(12345678901.5), "12,345,678,901 pps") << "a long figure drops its cents";
  // Rates summed in single precision land a whisker below their cents, which are theirs all the same.
  EXPECT_EQ(GameData::PPSText(1.05f + 1.0f), "2.05 pps");
  // About 0.000001 below 3 counts as 3 and then has no cents to show, while the 2.0499 below,
  // short of its next cent by 0.0001, is not lifted.
  EXPECT_EQ(GameData::PPSText(2.999999f), "3 pps");
  EXPECT_EQ(GameData::PPSText(2.0499), "2.04 pps") << "a real part of a cent is still cut off";
}

TEST_F(GameDataTest, PaysShortAbsencesAtOnce) {
  struct Case {
    double secondsAway;
    double expected;
  };
  // From 900 s on the return-reward screen offers the payout instead; more than 360 days are not believed.
  for (const Case& away : {Case{200, 2000}, Case{899, 8990}, Case{900, 0}, Case{400 * 86400.0, 0}}) {
    // Each case starts from an empty balance, so the expected sum is that case's payout alone: 200
    // s at 10 picks per second gives 2000.
    SaveData::Instance().currentPicks = 0;
    Data().SetRawPPS(10);
    Data().HandleIdleTime(Clock::UnbiasedUtc() - away.secondsAway, nullptr);
    EXPECT_EQ(Picks(), away.expected) << away.secondsAway << " s away";
  }
}

TEST_F(GameDataTest, PaysNothingBelowATenthOfAPickPerSecond) {
  // 600 s at this rate would come to 30 picks, so the zero comes from the limit on the rate and
  // not from rounding a tiny payout.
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
  // Infinity minus any finite price is still infinity, so spending could never bring such a
  // balance back to a usable number.
  SaveData::Instance().currentPicks = std::numeric_limits<double>::infinity();
  Data().updatePPS();
  EXPECT_EQ(Picks(), 0);
}

TEST_F(GameDataTest, ABiomeGravityWinsOverThePickaxes) {
  Data().CurrentPickaxeGravity = 4;
  Data().UpdateGravity();
  EXPECT_EQ(Data().CurrentGravity, 4);
  // The biome's value is the smaller one on purpose: taking the larger of the two, or their sum,
  // would fail here.
  Data().CurrentBiomeGravity = 2;
  Data().UpdateGravity();
  EXPECT_EQ(Data().CurrentGravity, 2);
}

TEST_F(GameDataTest, AQualityLevelOutsideTheRangeChangesNothing) {
  // A valid level goes in first, so that the refused 3 is checked against a known value.
  Data().SetGFXQualityLevel(1, false);
  Data().SetGFXQualityLevel(3, true);
  EXPECT_EQ(SaveData::Instance().gfxQualitySetting, 1);
}

TEST_F(GameDataTest, BlockCountsNeverGoBelowZeroAndCurrencyBlocksAreCountedOnce) {
  ContentLoader::RegisterContent();
  const BlockManagerData& blocks = *BlockManagerData::Instance();
  const BlockData* dirt = blocks.dirt.Get();
  constexpr int64_t NONE = -1;
  struct Case {
    const char* what;
    const BlockData* block;
    int64_t held;  // NONE: no record yet
    int64_t add, remove;
    int64_t amount, total;  // NONE: still no record
  };
  // The amount is what is held now and the total is what was ever added, so removals leave the
  // total alone: 5 held with 8 removed ends at amount 0 and total 5.
  const Case cases[] = {
      {"a removal takes no more than is held", dirt, 5, 0, 8, 0, 5},
      {"a removal of everything held", dirt, 5, 0, 5, 0, 5},
      {"a negative removal adds nothing", dirt, 5, 0, -2, 5, 5},
      {"a removal makes no record", dirt, NONE, 0, 3, NONE, NONE},
      {"artifact dust is added once", blocks.artifactDust.Get(), NONE, 7, 0, 7, 7},
      {"ender pearls show in the block count", blocks.enderPearl.Get(), NONE, 7, 0, 7, 7},
  };
  int spends = 0;
  Data().OnBlockSpentEvent += Callback<>::Unowned([&spends] { ++spends; });
  auto& records = SaveData::Instance().blockSaveDatas;
  for (const Case& c : cases) {
    // Several cases share the dirt block, so its record is dropped before each one. Without this
    // the amounts of one case would run into the next.
    records.erase(c.block->id);
    if (c.held != NONE) GameData::AddBlockToInventory(*c.block, c.held);
    // Both counters are read after the held blocks are put in, so the differences below cover only
    // the case's own add and remove.
    const double lifetime = RecordsController::GetDoubleRecord(Record::LifetimeBlocks);
    const int spendsBefore = spends;
    if (c.add) GameData::AddBlockToInventory(*c.block, c.add);
    if (c.remove) GameData::RemoveBlockFromInventory(*c.block, c.remove);

    // Looks in the map itself, because a count of zero would not tell an empty record from a
    // missing one.
    const auto found = records.find(c.block->id);
    if (c.amount == NONE) {
      EXPECT_EQ(found, records.end()) << c.what;
    } else {
      ASSERT_NE(found, records.end()) << c.what;
      EXPECT_EQ(GameData::GetInventoryCount(*c.block), c.amount) << c.what;
      EXPECT_EQ(found->second.total.GetDecrypted(), c.total) << c.what;
    }
    EXPECT_EQ(RecordsController::GetDoubleRecord(Record::LifetimeBlocks) - lifetime, static_cast<double>(c.add))
        << c.what;
    // The event comes once for each removal call, even one that takes nothing, such as the removal
    // of -2 or the one without a record.
    EXPECT_EQ(spends - spendsBefore, c.remove ? 1 : 0) << c.what;
  }
  EXPECT_EQ(ArtifactDust::Instance()->GetCount(), 0) << "the balances are kept apart from the block records";
  EXPECT_EQ(EnderPearls::Instance()->GetCount(), 0);
}

TEST_F(GameDataTest, APremiumPriceIsPaidFromItsBalanceAndNotFromTheBlockRecord) {
  ContentLoader::RegisterContent();
  const BlockManagerData& blocks = *BlockManagerData::Instance();
  struct Case {
    const BlockData* block;
    std::function<void(int64_t)> award;
    std::function<int64_t()> balance;
  };
  // The currencies are wrapped in functions because their awards differ: runic dust takes a 32-bit
  // amount and a second argument.
  const Case cases[] = {
      {blocks.enderPearl.Get(), [](int64_t n) { EnderPearls::Instance()->Award(n); },
       [] { return EnderPearls::Instance()->GetCount(); }},
      {blocks.artifactDust.Get(), [](int64_t n) { ArtifactDust::Instance()->Award(n); },
       [] { return ArtifactDust::Instance()->GetCount(); }},
      {blocks.Runic.Get(), [](int64_t n) { RunicDust::Instance()->Award(static_cast<int32_t>(n), {}); },
       [] { return RunicDust::Instance()->GetCount(); }},
  };
  for (const Case& c : cases) {
    c.award(10);
    // 10 - 4 leaves 6. The next price of 7 is more than that, so it is refused whole and the 6
    // stay untouched.
    EXPECT_TRUE(GameData::AttemptToSpendCurrency(ItemCost(c.block, 4, false, false), "shopItem:test")) << c.block->id;
    EXPECT_EQ(c.balance(), 6) << c.block->id;
    EXPECT_FALSE(GameData::AttemptToSpendCurrency(ItemCost(c.block, 7, false, false), "shopItem:test")) << c.block->id;
    EXPECT_EQ(c.balance(), 6) << c.block->id;
    EXPECT_FALSE(SaveData::Instance().blockSaveDatas.contains(c.block->id)) << c.block->id;
  }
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
  // A value that none of the computed chances equals, so an argument left alone can be told from
  // one that was written.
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
    // All cases use the one wolf record, so the level is set anew each time.
    wolf.GetPPSItemSaveData(true)->level = c.level;
    double chance = untouched;
    GameData::recalculateDropChance(c.type, &wolf, chance, c.base);
    EXPECT_DOUBLE_EQ(chance, c.chance) << EnumName(c.type) << " at level " << c.level;
  }
  double chance = untouched;
  GameData::recalculateDropChance(ItemType::Companion, nullptr, chance, 0.005);
  EXPECT_EQ(chance, untouched);
}
