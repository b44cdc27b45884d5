#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "events/EventController.h"
#include "events/EventSaveData.h"
#include "events/SeasonEntity.h"
#include "online/versioncheck/PFVersionCheck.h"
#include "platform/QuorvelCoreData.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

namespace {

constexpr int64_t NOW = 1'800'000'000;
constexpr int64_t DAY = 86400;

/// A run in the schedule's JSON form, for the app version of the game unless told otherwise.
std::string Scheduled(const std::string& name, int run, int64_t start, int64_t end, const char* version = "") {
  const std::string required = version ? (*version ? version : QuorvelCoreData::Get().AppVersion) : "";
  return R"({"eventName":")" + name + R"(","eventMonthYear":)" + std::to_string(run) + R"(,"eventStart":)" +
         std::to_string(start) + R"(,"eventEnd":)" + std::to_string(end) +
         (version ? R"(,"minAppVersion":{"minAppVersion":")" + required + R"("})" : "") + "}";
}

std::string Schedule(const std::vector<std::string>& runs) {
  std::string list;
  for (const std::string& run : runs) list += (list.empty() ? "" : ",") + run;
  return R"({"eventPayloadList":[)" + list + "]}";
}

/// The real seasons, the device clock at `NOW`, and no server time.
class EventControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock(static_cast<double>(NOW));
    ContentLoader::RegisterContent();
  }

  EventController& Events() { return *EventController::Instance(); }
  void Receive(const std::vector<std::string>& runs) {
    EventController::ApplyReceivedSchedule(Schedule(runs));
    Events().ProcessEventPayload(PFVersionCheck::isNewEvent);
  }

  TemporaryDataDirectory folder;
};

TEST_F(EventControllerTest, TheFirstValidRunningRunIsActiveAndTheEarliestFutureOneIsNext) {
  int news = 0;
  Events().OnSpecialEventNew += Callback<>::Unowned([&] { ++news; });
  Receive({Scheduled("WINTER", 1223, NOW - DAY, NOW + DAY), Scheduled("spooky", 1023, NOW - DAY, NOW + 2 * DAY),
           Scheduled("harvest", 1123, NOW + 5 * DAY, NOW + 9 * DAY),
           Scheduled("lucky", 1, NOW + 5 * DAY, NOW + 6 * DAY)});
  EXPECT_EQ(Events().ACTIVE_SEASON, SeasonEntity::WinterSeasonEntity());
  EXPECT_EQ(SaveData::Instance().lastEventUniqueId, "WINTER-1223");
  EXPECT_EQ(news, 1);
  // Four runs to come or running: the three that start first are kept, the server's order deciding a tie.
  ASSERT_EQ(SaveData::Instance().specialEventPayloadBundle->eventPayloadList.size(), 3u);
  ASSERT_NE(Events().NextUpcomingEvent(), nullptr);
  EXPECT_EQ(Events().NextUpcomingEvent()->eventName, "harvest");
  EXPECT_EQ(Events().SecondsTillEventExpires(), DAY);

  // The same run again is no new run.
  Events().ProcessEventPayload(false);
  EXPECT_EQ(news, 1);
}

TEST_F(EventControllerTest, ARunEndsAtItsEndAndTheNextStartsAtItsStart) {
  Receive({Scheduled("winter", 1, NOW - DAY, NOW + 10), Scheduled("spooky", 2, NOW + 20, NOW + DAY)});
  ASSERT_EQ(Events().ACTIVE_SEASON, SeasonEntity::WinterSeasonEntity());
  Clock::Advance(10);  // now = its end: over
  Events().EventExpireCheck();
  EXPECT_EQ(Events().ACTIVE_SEASON, nullptr);
  EXPECT_EQ(Events().SecondsTillNextEvent(), 10);
  Clock::Advance(10);
  Events().EventExpireCheck();
  EXPECT_EQ(Events().ACTIVE_SEASON, SeasonEntity::SpookySeasonEntity());
}

TEST_F(EventControllerTest, RunsWithoutAMetVersionNeverSwitchOnAndTheLastEndedRunCanBeReopened) {
  Receive(
      {Scheduled("winter", 1, NOW - DAY, NOW + DAY, nullptr), Scheduled("spooky", 2, NOW - DAY, NOW + DAY, "99.0")});
  EXPECT_EQ(Events().ACTIVE_SEASON, nullptr);

  Receive({Scheduled("garden", 7, NOW - 3 * DAY, NOW - DAY)});
  EXPECT_EQ(Events().ACTIVE_SEASON, nullptr);
  ASSERT_NE(Events().LastSeasonPayload(), nullptr);  // only ended runs: kept whole
  Events().ExtendEndedEvent(4 * 3600);
  EXPECT_EQ(Events().ACTIVE_SEASON, SeasonEntity::GardenSeasonEntity());
  EXPECT_TRUE(Events().IsEventOverriden());
  EXPECT_EQ(SaveData::Instance().specialEventPayloadBundle->eventPayloadList[0].eventEnd, NOW + 4 * 3600);
  EXPECT_EQ(Events().SecondsTillEventExpires(), 4 * 3600);
}

TEST(AppVersionRequirement, ComparesNumbersPartByPart) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"1.10", "1.9", true},       {"1.2", "1.2.0", false},          {"1.2.0", "1.2", true},
      {"1.2.3.4.5", "1.2", false}, {"1.2.3.4.5", "1.2.3.4.5", true}, {"2.0", "", false},
      {"1.x", "1.0", false},
  };
  for (const auto& [app, minimum, met] : cases) {
    EXPECT_EQ(EventPayloads::IsMet(AppVersionRequirement{minimum}, app), met) << app << " against " << minimum;
  }
}

TEST(SeasonManagerData, FindsASeasonByItsCodeInAnyCaseAndByItsOldNumber) {
  ContentLoader::RegisterContent();
  for (const char* code : {"WINTER", "Winter", "winter"}) {
    EXPECT_EQ(SeasonManagerData::GetSeasonEntityForServerCode(code), SeasonEntity::WinterSeasonEntity());
  }
  EXPECT_EQ(SeasonManagerData::GetSeasonEntityForServerCode("summer"), nullptr);
  EXPECT_EQ(SeasonManagerData::seasonEntities().size(), 15u);
  EXPECT_EQ(SeasonManagerData::GetSeasonEntityForOldEnum(SpecialEvent::Halloween), SeasonEntity::SpookySeasonEntity());
  EXPECT_EQ(SeasonManagerData::GetSeasonEntityForOldEnum(SpecialEvent::None), nullptr);
  // Pinned, so that a seed stays the same on every device and release.
  EXPECT_EQ(StableStringHash("a"), static_cast<int32_t>(0xe40c292cu));
  EXPECT_NE(StableStringHash("winter-1223player"), StableStringHash("winter-1224player"));
}

}  // namespace
