/*
 * Checks what the analytics events write, by logging through the installed sink and reading its
 * file back as text. Each test installs a fresh sink on a file in the fixture's folder and removes
 * it afterwards. Reading back flushes first and returns the whole file so far, so a test that logs
 * several events keeps the earlier text and looks only past its length.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>

#include "game/GameData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "platform/AgeGate.h"
#include "platform/analytics/PlexaAnalyticsEvent.h"
#include "save/SaveSystem.h"
#include "services/phone/AnalyticsSink.h"
#include "tests/online/OnlineFixture.h"

namespace {

class PlexaAnalyticsEventTest : public OnlineTest {
 protected:
  void SetUp() override { PlexaAnalyticsEvent::Install(std::make_shared<AnalyticsSink>(File())); }
  void TearDown() override { PlexaAnalyticsEvent::Install(nullptr); }

  std::filesystem::path File() const { return folder.Path() / "analytics.jsonl"; }
  std::string Recorded() const {
    PlexaAnalyticsEvent::Flush();
    std::ostringstream text;
    // A missing file and an empty one both read as "", so a test can expect "" when nothing was
    // logged.
    text << std::ifstream(File()).rdbuf();
    return text.str();
  }
};

TEST_F(PlexaAnalyticsEventTest, OnlyTheAscensionCrystalsOfTheBlockCurrenciesAreReported) {
  const BlockManagerData& blocks = *BlockManagerData::Instance();
  PlexaAnalyticsEvent::LogBlockCurrencySpend(*blocks.dirt.Get(), "shopItem:lantern", 12);
  EXPECT_EQ(Recorded(), "");

  PlexaAnalyticsEvent::LogBlockCurrencySpend(*blocks.ascensionBlockData.Get(), "shopItem:lantern", 12);
  const std::string line = Recorded();
  EXPECT_NE(line.find(R"("event":"crystalSpend")"), std::string::npos) << line;
  EXPECT_NE(line.find(R"("lantern")"), std::string::npos) << line;
}

TEST_F(PlexaAnalyticsEventTest, AdvertsAndPurchasesGoOutAsTheirStandardEvents) {
  // Empty placement names and ids are expected as "unknown". The revenue is for one impression and
  // the eCPM for a thousand: 0.002 * 1000 = 2.0.
  PlexaAnalyticsEvent::LogRewardedAdImpression("", "", "", 0.002);
  std::string line = Recorded();
  EXPECT_NE(line.find(R"("event":"adImpression")"), std::string::npos) << line;
  EXPECT_NE(line.find(R"("placementName":"unknown","placementId":"unknown")"), std::string::npos) << line;
  EXPECT_NE(line.find(R"("ecpmUsd":2.0)"), std::string::npos) << line;
  EXPECT_EQ(line.find("pfId"), std::string::npos) << "no common fields";

  PlexaAnalyticsEvent::LogRewardedAdImpression("AdBoost", "unit", "", std::numeric_limits<double>::quiet_NaN());
  const std::string advert = Recorded().substr(line.size());
  EXPECT_EQ(advert.find("ecpmUsd"), std::string::npos) << "a revenue that is not a number is left out: " << advert;

  // Read again so that the next substr starts after the second advert, not after the first.
  line = Recorded();
  PlexaAnalyticsEvent::LogStoreTransaction("runic_pack_1", "order-7", 0);
  const std::string purchase = Recorded().substr(line.size());
  EXPECT_NE(purchase.find(R"("productId":"runic_pack_1","transactionId":"order-7")"), std::string::npos) << purchase;
  EXPECT_NE(purchase.find(R"("currency":"USD","amountInCents":0)"), std::string::npos) << purchase;
}

TEST_F(PlexaAnalyticsEventTest, EveryEventTellsOfTheAccountAFailedHashCheckAndAChild) {
  GameData::playfabID = "A1B2";
  PlexaAnalyticsEvent::LogFteStep("tap_wall");
  std::string line = Recorded();
  EXPECT_NE(line.find(R"("event":"fteStep")"), std::string::npos) << line;
  EXPECT_NE(line.find(R"("content":"tap_wall")"), std::string::npos) << line;
  EXPECT_NE(line.find(R"("pfId":"A1B2")"), std::string::npos) << line;
  EXPECT_NE(line.find(R"("fFlags":0)"), std::string::npos) << line;

  SaveSystem::OnLoadFailure(SaveStatus::ParseError, "");
  PlexaAnalyticsEvent::LogFteStep("later");
  // The search starts at line.size() because the first event also holds "fFlags":0 and would match
  // by itself.
  EXPECT_NE(Recorded().find(R"("fFlags":0)", line.size()), std::string::npos) << "only a hash failure is flagged";
  SaveSystem::OnLoadFailure(SaveStatus::HashFailure, "");
  AgeGate::Record(12);
  line = Recorded();
  PlexaAnalyticsEvent::LogFteStep("after");
  // The hash failure and the recorded age of 12 are both in force here, so 40 covers the two
  // together.
  EXPECT_NE(Recorded().find(R"("fFlags":40)", line.size()), std::string::npos) << Recorded().substr(line.size());

  // Both causes have to be undone before the flags can read 0 again.
  PlexaAnalyticsEvent::ResetState();
  AgeGate::DebugClear();
  line = Recorded();
  PlexaAnalyticsEvent::LogFteStep("restarted");
  EXPECT_NE(Recorded().find(R"("fFlags":0)", line.size()), std::string::npos) << "a new start forgets the failure";
  // The id is static and outlives the test, so it is emptied by hand.
  GameData::playfabID.clear();
}

}  // namespace
