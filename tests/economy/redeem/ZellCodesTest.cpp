/*
 * Redeems typed codes against a fresh data folder and a virtual clock, and checks both the result
 * returned and its effect: runic paid into the balance, or an ended event opened again. Codes need
 * the Desert unlocked in the save, so both tests set that flag before expecting one to be
 * accepted.
 */
#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "economy/redeem/ZellCodes.h"
#include "engine/core/Clock.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "mining/BiomeData.h"
#include "platform/QuorvelCoreData.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

namespace {

TEST(ZellCodes, ACodePaysOncePerSaveFromTheDesertOn) {
  TemporaryDataDirectory folder;
  Frames::UseVirtualClock();
  ContentLoader::RegisterContent();
  using Result = ZellCodes::Result;
  EXPECT_EQ(ZellCodes::Redeem("DIGDEEP"), Result::Locked);
  SaveData::Instance().biomeSaveDatas[BiomeData::Desert()->id].unlocked = true;

  // The steps share one save, and runic is the running balance. The accepted "  digdeep " shows
  // that case and outer spaces are ignored, and it uses up DIGDEEP for the next step.
  const struct {
    const char* code;
    Result result;
    int32_t runic;
  } steps[] = {
      {"nothing", Result::Unknown, 0},
      {"  digdeep ", Result::Accepted, 50},
      {"DIGDEEP", Result::AlreadyUsed, 50},
      {"", Result::Unknown, 50},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(ZellCodes::Redeem(step.code), step.result) << step.code;
    EXPECT_EQ(RunicDust::Instance()->GetCount(), step.runic) << step.code;
  }
}

// A hidden word re-opens the last ended event for two days.
TEST(ZellCodes, AHiddenWordReopensTheLastEndedEvent) {
  TemporaryDataDirectory folder;
  Frames::UseVirtualClock();
  ContentLoader::RegisterContent();
  SaveData::Instance().biomeSaveDatas[BiomeData::Desert()->id].unlocked = true;
  // With no event ended yet, the word has nothing to re-open and says so rather than claiming success.
  EXPECT_EQ(ZellCodes::Redeem("event encore"), ZellCodes::Result::Refused);
  const int64_t now = static_cast<int64_t>(Clock::Utc());
  // The event ran from a day ago until a minute ago, and asks for the current app version so that
  // the version does not rule it out.
  EventController::ApplyReceivedSchedule(
      R"({"eventPayloadList":[{"eventName":"winter","eventMonthYear":1,"eventStart":)" + std::to_string(now - 86400) +
      R"(,"eventEnd":)" + std::to_string(now - 60) + R"(,"minAppVersion":{"minAppVersion":")" +
      QuorvelCoreData::Get().AppVersion + R"("}}]})");
  EventController::Instance()->ProcessEventPayload(false);
  ASSERT_EQ(EventController::Instance()->ACTIVE_SEASON, nullptr);

  EXPECT_EQ(ZellCodes::Redeem("event encore"), ZellCodes::Result::Accepted);
  EXPECT_EQ(EventController::Instance()->ACTIVE_SEASON, SeasonEntity::WinterSeasonEntity());
  // Two days, 172800 seconds, counted from the redeeming. The match is exact because no frames run
  // in between.
  EXPECT_EQ(EventController::Instance()->SecondsTillEventExpires(), 2 * 86400);
}

}  // namespace
