#include "platform/analytics/PlexaAnalyticsEvent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "services/phone/AnalyticsSink.h"
#include "tests/online/OnlineFixture.h"

namespace {

class PlexaAnalyticsEventTest : public OnlineTest {
 protected:
  void SetUp() override { PlexaAnalyticsEvent::Install(std::make_shared<AnalyticsSink>(File())); }
  void TearDown() override { PlexaAnalyticsEvent::Install(nullptr); }

  std::filesystem::path File() const { return folder.Path() / "analytics.jsonl"; }
  std::string Recorded() const {
    std::ostringstream text;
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

}  // namespace
