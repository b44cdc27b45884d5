/*
 * Covers the balances of three premium currencies: the hash that vouches for a stored balance, and
 * what awarding and spending do to records, analytics and sound. Tests write to the save directly
 * or through SetBalance, act through the currency singletons, then read the save, the event
 * counter or the analytics file. SetBalance is used where a balance must pass its hash check,
 * direct writes where it must fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "economy/currencies/PremiumCurrencies.h"
#include "engine/scene/GameObject.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "presentation/audio/AudioManager.h"
#include "save/SaveData.h"
#include "tests/support/Frames.h"

namespace {

/// A save with an analytics file to read back.
class PremiumCurrencies : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    // The virtual clock comes first; the sink then writes to a file of this test's own.
    PlexaAnalyticsEvent::Install(std::make_shared<AnalyticsSink>(file));
  }
  void TearDown() override {
    // The sink is uninstalled before its file is removed, so no later event is logged to it.
    PlexaAnalyticsEvent::Install(nullptr);
    std::filesystem::remove(file);
  }

  std::string Analytics() const {
    // Flushed first, so that events still waiting are in the file when it is read.
    PlexaAnalyticsEvent::Flush();
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  SaveData& save = SaveData::Instance();
  // The test's name is part of the file name, which keeps tests running side by side from reading
  // each other's events.
  std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("currencies-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".jsonl");
};

TEST_F(PremiumCurrencies, AnAbsentHashVouchesForAZeroBalanceOnly) {
  struct Case {
    int64_t balance;
    std::string hash;
    bool valid;
  };
  // A hash is bound to both the currency's name and the amount: the one made for 5 runic fails for
  // 6 runic, and one made for 5 pearls fails for 5 runic.
  const Case cases[] = {
      {0, "", true},
      {5, "", false},
      {5, CurrencyHash::For("runic", 5), true},
      {6, CurrencyHash::For("runic", 5), false},
      {5, CurrencyHash::For("enderPearls", 5), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CurrencyHash::Vouches(c.hash, "runic", c.balance), c.valid) << c.balance << " " << c.hash;
  }
}

TEST_F(PremiumCurrencies, AnEditedBalanceIsResetToZeroWithAFreshHash) {
  int updates = 0;
  RunicDust::OnCurrencyUpdated += Callback<>::Unowned([&] { ++updates; });
  save.runic = 500;
  save.enderPearls = 40;
  // The hash belongs to 4 while the balance says 40, so a hash that is present but wrong is
  // covered as well as the absent one above.
  save.enderPearlHash = CurrencyHash::For("enderPearls", 4);

  // UIinteger gives the stored number unchecked, while GetCount checks the hash and resets. It has
  // to be read first, as GetCount leaves 0 behind.
  EXPECT_EQ(RunicDust::Instance()->UIinteger(), 500);
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 0);
  EXPECT_EQ(save.runic, 0);
  EXPECT_TRUE(CurrencyHash::Vouches(save.runicHash, "runic", 0));
  // An empty hash would also vouch for 0, so this check is what proves that a new one was written.
  EXPECT_FALSE(save.runicHash.empty());
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(EnderPearls::Instance()->GetCount(), 0);
}

TEST_F(PremiumCurrencies, RunicAwardsCountInTheLifetimeAndOriginRecordsAndReportPositiveEarnings) {
  auto& runic = *RunicDust::Instance();
  runic.Award(30, RunicRewardOrigins::FreeChest);
  runic.Award(12, RunicRewardOrigins::DarkMagicPencil);
  // A negative award changes neither balance, record nor log: the count stays 30 + 12 = 42.
  runic.Award(-50, RunicRewardOrigins::IAP);

  EXPECT_EQ(runic.GetCount(), 42);
  EXPECT_EQ(save.GetIntRecord(Record::LifetimeRunic), 42);
  EXPECT_EQ(save.GetIntRecord(Record::RunicFromChests), 30);
  EXPECT_EQ(save.GetIntRecord(Record::RunicFromOther), 12);
  EXPECT_EQ(save.GetIntRecord(Record::RunicFromIAP), 0);
  const std::string logged = Analytics();
  EXPECT_NE(logged.find(R"("contentType":"FreeChest")"), std::string::npos) << logged;
  EXPECT_NE(logged.find(R"("contentType":"DarkMagicPencil")"), std::string::npos);
  EXPECT_EQ(logged.find("IAP"), std::string::npos);
}

TEST_F(PremiumCurrencies, SpendReportsItsSinkWhileTheBareSpendReportsNothing) {
  RunicDust::SetBalance(100);
  auto& runic = *RunicDust::Instance();

  EXPECT_TRUE(runic._spend(10));
  EXPECT_EQ(Analytics(), "");
  EXPECT_TRUE(runic.Spend(20, "chestOpen:gold"));
  const std::string logged = Analytics();
  EXPECT_NE(logged.find(R"("event":"runicSpend")"), std::string::npos) << logged;
  // The sink's text is split at the colon: "chestOpen" becomes the content type and "gold" the
  // content.
  EXPECT_NE(logged.find(R"("content":"gold","contentType":"chestOpen","contentValue":20.0)"), std::string::npos)
      << logged;
  EXPECT_EQ(runic.GetCount(), 70);
  // Both payments charge the runic pickaxe.
  EXPECT_EQ(save.RunicBuildUpForPickaxeExplosion, 30);
}

// Dust spent is heard, one of the removal sounds a spend; a refused or free spend and the bare spend are silent.
TEST_F(PremiumCurrencies, ASpendOfSomeDustIsHeard) {
  GameObject::Create("AudioManager").AddComponent<AudioManager>();
  Frames::Run(2);
  // Counts the audio sources in use. The tests compare it before and after a spend, because
  // earlier sounds may still hold sources.
  const auto busy = [] { return AudioManager::AUDIO_SOURCE_POOL_COUNT - AudioManager::FreeSources(); };
  RunicDust::SetBalance(100);
  auto& runic = *RunicDust::Instance();
  // Of the 100 dust the first row takes 5, so 500 is beyond the 95 left; 0 and -1 cover the free
  // and the negative price.
  for (const auto& [cost, heard] : {std::pair{5, 1u}, {0, 0u}, {500, 0u}, {-1, 0u}}) {
    const size_t before = busy();
    runic.Spend(cost, "wheelSpin");
    EXPECT_EQ(busy() - before, heard) << cost;
  }
  const size_t before = busy();
  EXPECT_TRUE(runic._spend(5));
  EXPECT_EQ(busy(), before);
}

TEST_F(PremiumCurrencies, ANegativeOrUnaffordablePriceIsRefusedWithNothingChanged) {
  RunicDust::SetBalance(10);
  EnderPearls::SetBalance(10);
  ArtifactDust::SetBalance(10);
  int updates = 0;
  // Subscribed after the balances are set, so only updates caused by the refused spends would
  // count.
  RunicDust::OnCurrencyUpdated += Callback<>::Unowned([&] { ++updates; });

  EXPECT_FALSE(RunicDust::Instance()->Spend(-5, "wheelSpin"));
  // One more than the balance of 10, the smallest price that must be refused.
  EXPECT_FALSE(RunicDust::Instance()->Spend(11, "wheelSpin"));
  EXPECT_FALSE(EnderPearls::Instance()->Spend(-5, "abilitySlot"));
  EXPECT_FALSE(EnderPearls::Instance()->_spend(11));
  EXPECT_FALSE(ArtifactDust::Instance()->_spend(-5));
  EXPECT_FALSE(ArtifactDust::Instance()->_spend(11));

  EXPECT_EQ(RunicDust::Instance()->GetCount(), 10);
  EXPECT_EQ(EnderPearls::Instance()->GetCount(), 10);
  EXPECT_EQ(ArtifactDust::Instance()->GetCount(), 10);
  EXPECT_EQ(save.RunicBuildUpForPickaxeExplosion, 0);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(Analytics(), "");
}

TEST_F(PremiumCurrencies, PearlsAndDustCountWhatWasEarnedAsEveryCurrencyDoesAndSpendToExactlyZero) {
  EnderPearls::Instance()->Award(25);
  EnderPearls::Instance()->Award(-3);
  ArtifactDust::Instance()->Award(7);

  EXPECT_EQ(save.GetIntRecord(Record::EnderPearlsEarned), 25);
  EXPECT_EQ(save.GetIntRecord(Record::ArtifactDustEarned), 7);
  RunicDust::Instance()->Award(10, RunicRewardOrigins::FreeChest);
  // 25 + 7 + 10 = 42, with the negative pearl award leaving no trace in the total.
  EXPECT_EQ(save.recordDoubleDictionary[Record::LifetimeBlocks], 42)
      << "every currency awarded counts among the blocks";
  // The price equals the whole balance, the largest spend that still succeeds.
  EXPECT_TRUE(EnderPearls::Instance()->Spend(25, "abilitySlot"));
  EXPECT_TRUE(ArtifactDust::Instance()->_spend(7));
  EXPECT_EQ(EnderPearls::Instance()->GetCount(), 0);
  EXPECT_EQ(ArtifactDust::Instance()->GetCount(), 0);
  EXPECT_NE(Analytics().find(R"("event":"pearlSpend")"), std::string::npos);
}

TEST_F(PremiumCurrencies, ARunicAwardStopsAtTheLargestBalance) {
  // One below the int32_t maximum, so adding 10 would overflow; the balance stops at the maximum
  // instead.
  RunicDust::SetBalance(std::numeric_limits<int32_t>::max() - 1);
  RunicDust::Instance()->Award(10, RunicRewardOrigins::IAP);
  EXPECT_EQ(RunicDust::Instance()->GetCount(), std::numeric_limits<int32_t>::max());
}

}  // namespace
