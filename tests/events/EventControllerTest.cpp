/*
 * Drives the event controller with schedules built as JSON text and checks which season runs, what
 * is kept in the save and what follows from a run starting or ending. The fixture freezes time at
 * a fixed moment and registers the content; a test then hands over runs placed before, around or
 * after that moment and moves the clock to cross their edges. Controllers and save data are
 * reached through shared instances, so steps within a test build on what earlier ones stored.
 * Further tests cover version comparison, season lookup, countdown labels and the boss rotation,
 * which has payloads of its own beside the event schedule.
 */
#include <gtest/gtest.h>

#include "chests_bosses/BossDataStructVO.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "content/ContentLoader.h"
#include "engine/canvas/Label.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "events/EventController.h"
#include "events/EventSaveData.h"
#include "events/SeasonEntity.h"
#include "events/SeasonManager.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "mining/BlockData.h"
#include "mining/wall/BlockLevelManager.h"
#include "online/versioncheck/PFVersionCheck.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "platform/QuorvelCoreData.h"
#include "progression/AchievementEntity.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "ui/widgets/UITextCountdownHelper.h"

namespace {

// Seconds, like every start and end below, so a run from NOW - DAY to NOW + DAY is halfway through
// when the test begins.
constexpr int64_t NOW = 1'800'000'000;
constexpr int64_t DAY = 86400;

/// A run in the schedule's JSON form, for the app version of the game unless told otherwise.
std::string Scheduled(const std::string& name, int run, int64_t start, int64_t end, const char* version = "") {
  // Three cases: a null pointer leaves the whole minAppVersion object out of the JSON, an empty
  // string asks for the game's own version and is therefore met, and other text is used as it
  // stands, such as "99.0" for a requirement the game can't meet.
  const std::string required = version ? (*version ? version : QuorvelCoreData::Get().AppVersion) : "";
  return R"({"eventName":")" + name + R"(","eventMonthYear":)" + std::to_string(run) + R"(,"eventStart":)" +
         std::to_string(start) + R"(,"eventEnd":)" + std::to_string(end) +
         (version ? R"(,"minAppVersion":{"minAppVersion":")" + required + R"("})" : "") + "}";
}

// The order of the runs is kept, which matters because the controller's choice between runs that
// start together depends on it.
std::string Schedule(const std::vector<std::string>& runs) {
  std::string list;
  for (const std::string& run : runs) list += (list.empty() ? "" : ",") + run;
  return R"({"eventPayloadList":[)" + list + "]}";
}

/// The real seasons, the device clock at `NOW`, and no server time.
class EventControllerTest : public testing::Test {
 protected:
  // The clock is set before anything reads the time, so all later comparisons start from exactly
  // NOW and move only when a test advances the clock or runs frames.
  void SetUp() override {
    Frames::UseVirtualClock(static_cast<double>(NOW));
    ContentLoader::RegisterContent();
  }

  EventController& Events() { return *EventController::Instance(); }
  // Goes the way of a received schedule in two steps: the JSON is applied first, then processed to
  // pick the active season. Processing alone, as some tests do afterwards, works on what is
  // already stored.
  void Receive(const std::vector<std::string>& runs) {
    EventController::ApplyReceivedSchedule(Schedule(runs));
    Events().ProcessEventPayload(PFVersionCheck::isNewEvent);
  }

  // A member of the fixture, so it is built before SetUp runs and outlives the test body; every
  // test gets a fresh one.
  TemporaryDataDirectory folder;
};

TEST_F(EventControllerTest, TheFirstValidRunningRunIsActiveAndTheEarliestFutureOneIsNext) {
  int news = 0;
  // Counts announcements of a new run. The handler refers to a local variable, so it may fire only
  // while this test is still running.
  Events().OnSpecialEventNew += Callback<>::Unowned([&] { ++news; });
  // Winter and spooky both run now, and harvest and lucky both start in five days, so each choice
  // has a tie that list order must settle. The upper-case code also has to find its season, while
  // the stored id keeps the spelling it came with.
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
  // The schedule last asked about is the one received, whole, and still readable after the stored one changed.
  ASSERT_NE(EventController::LatestBundle, nullptr);
  // Four here against three in the save: trimming the stored schedule must not reach into the
  // received one.
  EXPECT_EQ(EventController::LatestBundle->eventPayloadList.size(), 4u);

  // The same run again is no new run.
  Events().ProcessEventPayload(false);
  EXPECT_EQ(news, 1);
}

// A run includes its start second and excludes its end second. Winter ends at NOW + 10 and spooky
// starts at NOW + 20, which leaves a gap of ten seconds with no season; the second advance lands
// exactly on spooky's start.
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
  // Both runs cover the present moment, so the version alone keeps them off: winter states no
  // requirement at all, spooky one that is too high.
  Receive(
      {Scheduled("winter", 1, NOW - DAY, NOW + DAY, nullptr), Scheduled("spooky", 2, NOW - DAY, NOW + DAY, "99.0")});
  EXPECT_EQ(Events().ACTIVE_SEASON, nullptr);

  Receive({Scheduled("garden", 7, NOW - 3 * DAY, NOW - DAY)});
  EXPECT_EQ(Events().ACTIVE_SEASON, nullptr);
  ASSERT_NE(Events().LastSeasonPayload(), nullptr);  // only ended runs: kept whole
  // The extension counts from now and not from the old end: garden ended a day ago, yet its new
  // end is NOW + 14400. Counted from the old end, it would still be over.
  Events().ExtendEndedEvent(4 * 3600);
  EXPECT_EQ(Events().ACTIVE_SEASON, SeasonEntity::GardenSeasonEntity());
  EXPECT_TRUE(Events().IsEventOverriden());
  const EventPayload* stored = SaveData::Instance().specialEventPayloadBundle->eventPayloadList[0].get();
  EXPECT_EQ(stored->eventEnd, NOW + 4 * 3600);
  // Compares addresses, not contents. Were the two separate objects, a later change to one would
  // leave the other behind.
  EXPECT_EQ(SaveData::Instance().eventOverride.get(), stored) << "the extension is the stored run itself";
  EXPECT_EQ(Events().LastSeasonPayload(), stored);
  EXPECT_EQ(Events().SecondsTillEventExpires(), 4 * 3600);

  // A loaded save brings the two back as copies; the next start makes them one again.
  auto& saved = SaveData::Instance();
  // Imitates a load by building a second object with equal fields, which breaks the shared
  // identity on purpose. Setup has to recognise the run by its contents and join the two again.
  saved.eventOverride = std::make_shared<EventPayload>();
  saved.eventOverride->eventName = stored->eventName;
  saved.eventOverride->eventMonthYear = stored->eventMonthYear;
  saved.eventOverride->eventStart = stored->eventStart;
  saved.eventOverride->eventEnd = stored->eventEnd;
  Events().Setup();
  EXPECT_EQ(saved.eventOverride.get(), saved.specialEventPayloadBundle->eventPayloadList[0].get());
  EXPECT_EQ(Events().ACTIVE_SEASON, SeasonEntity::GardenSeasonEntity());
}

// The backend sends the calendar at every start, ended runs with it: the last of them stays in the stored schedule, so
// that it can still be re-opened after a restart, and once re-opened it stays so when the calendar comes again.
TEST_F(EventControllerTest, TheLastEndedRunOutlivesARestartBeforeAndAfterItIsReopened) {
  const std::vector<std::string> calendar = {Scheduled("spooky", 1, NOW - 9 * DAY, NOW - 5 * DAY),
                                             Scheduled("winter", 2, NOW - 4 * DAY, NOW - 3600),
                                             Scheduled("harvest", 3, NOW + 5 * DAY, NOW + 9 * DAY)};
  Receive(calendar);
  // The second delivery meets a schedule that the first has already trimmed. Of the two ended runs
  // winter is kept, having ended last, and spooky goes; with the coming harvest that makes two.
  Receive(calendar);
  ASSERT_NE(Events().LastSeasonPayload(), nullptr);
  EXPECT_EQ(Events().LastSeasonPayload()->eventName, "winter");
  EXPECT_EQ(SaveData::Instance().specialEventPayloadBundle->eventPayloadList.size(), 2u);

  ASSERT_TRUE(Events().ExtendEndedEvent(4 * 3600));
  // The calendar still says winter ended an hour ago. The extension must win over that older end,
  // or a reopened season would close at the next delivery.
  Receive(calendar);
  EXPECT_EQ(Events().ACTIVE_SEASON, SeasonEntity::WinterSeasonEntity());
  EXPECT_EQ(Events().SecondsTillEventExpires(), 4 * 3600);
  EXPECT_EQ(SaveData::Instance().specialEventPayloadBundle->eventPayloadList[0], SaveData::Instance().eventOverride);
}

TEST_F(EventControllerTest, ANewRunGivesItsGiftOnceAndItsBossesUntilItEnds) {
  const BlockData& candy = *BlockData::WinterCandy();
  BossControllerNew::Instance();
  Frames::Step();
  // Taken before any season starts, as a copy, so that the rotation after winter's end can be
  // compared with it.
  const std::vector<BossType> usual = BossControllerNew::Instance()->BossRotationList;
  ASSERT_FALSE(usual.empty());
  // Planted so that both outcomes show: winter has to leave it alone, from start to end, and the
  // scroll run has to clear it.
  SaveData::Instance().scrollsFound = {"cave-1"};

  Receive({Scheduled("winter", 1, NOW - DAY, NOW + 10)});
  EXPECT_EQ(GameData::GetInventoryCount(candy), 25);
  EXPECT_EQ(BossControllerNew::Instance()->BossRotationList,
            (std::vector<BossType>{BossType::Sono, BossType::Riptide, BossType::GORG, BossType::LarkspinSnow}));
  Events().ProcessEventPayload(false);
  EXPECT_EQ(GameData::GetInventoryCount(candy), 25) << "the same run gives nothing again";

  Clock::Advance(10);
  Events().EventExpireCheck();
  EXPECT_EQ(BossControllerNew::Instance()->BossRotationList, usual);
  EXPECT_EQ(SaveData::Instance().scrollsFound.size(), 1u) << "only a scroll hunt forgets the scrolls found";

  // The clock now stands at NOW + 10, well inside this run, so it starts as soon as it is
  // received.
  Receive({Scheduled("scroll", 2, NOW - DAY, NOW + DAY)});
  EXPECT_TRUE(SaveData::Instance().scrollsFound.empty());
}

TEST_F(EventControllerTest, WinterBreaksFindSnowflakesAndTheCandyPickaxeEarnsItsAchievement) {
  // Reports a break straight to the level manager, so no wall has to be dug and the block's type
  // is the one thing that varies.
  auto breakBlock = [](const BlockData* block) { BlockLevelManager::Instance()->OnBlockBreak(block); };
  const PPSItem& snowflake = *PPSItemManagerData::Instance()->snowflake.Get();
  // With the chance set to 1 a single snow break has to give the item, which keeps the test free
  // of luck.
  GameData::Instance()->SNOWFLAKE_CHANCE_SNOWFLAKEPPS = 1;
  PickaxeController::SetActivePickaxe(*PickaxeData::CandyPickaxe());

  // The control case: same blocks, same active pickaxe and same chance, but another season, so any
  // find here would mean the season is not checked.
  Receive({Scheduled("spooky", 1, NOW - DAY, NOW + DAY)});
  breakBlock(BlockData::Snow());
  breakBlock(BlockData::WinterCandy());
  EXPECT_EQ(snowflake.GetLevel(), 0) << "out of winter";
  EXPECT_FALSE(AchievementEntity::Achievement_EventWinterCandy()->IsUnlocked());

  // The snowflake is the last of winter's items the player lacks: finding it earns the season's achievement.
  const SeasonEntity& winter = *SeasonEntity::WinterSeasonEntity();
  // Gives the player all of winter's seasonal items except the snowflake, and the loop after it
  // all of winter's pickaxes, so the one find below completes the set.
  for (const auto& ref : PPSItemManagerData::Instance()->ppsItemCollection) {
    if (ref->isSeasonalItem && ref->seasonEntity.Get() == &winter && ref.Get() != &snowflake) {
      ref->GetPPSItemSaveData(true)->level = 1;
    }
  }
  for (PickaxeData* pickaxe : PickaxeController::GetAllPickaxeDatasForSeason(&winter)) {
    PickaxeController::Instance()->UnlockPickaxe(*pickaxe, false);
  }
  Receive({Scheduled("winter", 2, NOW - DAY, NOW + DAY)});
  breakBlock(BlockData::Snow());
  EXPECT_EQ(snowflake.GetLevel(), 1);
  EXPECT_TRUE(winter.achievementEntityForUnlockingItems.Get()->IsUnlocked());
  // The two achievements are separate: completing the set by breaking snow must not grant the one
  // for breaking candy blocks with the candy pickaxe.
  EXPECT_FALSE(AchievementEntity::Achievement_EventWinterCandy()->IsUnlocked());
  breakBlock(BlockData::WinterCandy());
  EXPECT_TRUE(AchievementEntity::Achievement_EventWinterCandy()->IsUnlocked());
}

TEST_F(EventControllerTest, TheExpiryReminderNamesWholeDaysFromOneToFiveOnce) {
  SaveData::Instance().biomeSaveDatas["desert"].unlockedAmount = 1;  // past the tutorials that keep chests shut
  struct Case {
    double daysLeft;
    bool reminded;
    int32_t shown;
  };
  // Halves go to even: 5.5 is six days, 4.5 and 3.5 are four.
  const Case cases[] = {{5.5, false, 0}, {4.5, true, 4}, {4.4, false, 4},
                        {3.5, false, 4}, {2.6, true, 3}, {0.4, false, 3}};
  // The cases share one save and must stay in this order, since the day last shown carries over.
  // 4.5 rounds to 4 and reminds; 4.4 and 3.5 also give 4 and stay silent; 2.6 gives 3 and reminds
  // again. 5.5 gives 6 and 0.4 gives 0, both outside one to five, so the stored day is left as it
  // was.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.daysLeft);
    const auto end = NOW + static_cast<int64_t>(c.daysLeft * DAY);
    Receive({Scheduled("winter", 1, NOW - DAY, end)});
    EXPECT_EQ(Events().CheckForEventExpireModal(), c.reminded);
    EXPECT_EQ(SaveData::Instance().eventExpiringModalDayShown, c.shown);
  }
}

TEST_F(EventControllerTest, ASeasonsAchievementComesWithTheLastOfItsItemsAndPickaxes) {
  const SeasonEntity& winter = *SeasonEntity::WinterSeasonEntity();
  const AchievementEntity& achievement = *winter.achievementEntityForUnlockingItems.Get();
  PickaxeData& candy = *PickaxeData::CandyPickaxe();
  // Ties the pickaxe to winter here, so that the season surely has a pickaxe to wait for, whatever
  // the content says.
  candy.seasonEntity = {winter.id};
  std::vector<const PPSItem*> items;
  for (const auto& ref : PPSItemManagerData::Instance()->ppsItemCollection) {
    // Seasonal treasures are left out of the list and get no level, so the final check also shows
    // that the achievement doesn't wait for them.
    if (ref->isSeasonalItem && !ref->isSeasonalTreasure && ref->seasonEntity.Get() == &winter)
      items.push_back(ref.Get());
  }
  // Two at least, so that with the last one set back to zero some other item still has a level,
  // and the check is for all items, not for one.
  ASSERT_GE(items.size(), 2u);
  for (const PPSItem* item : items) item->GetPPSItemSaveData(true)->level = 1;
  items.back()->GetPPSItemSaveData(true)->level = 0;
  SeasonManager::CheckForAchievements();
  EXPECT_FALSE(achievement.IsUnlocked()) << "one item has no level yet";

  items.back()->GetPPSItemSaveData(true)->level = 1;
  SeasonManager::CheckForAchievements();
  EXPECT_FALSE(achievement.IsUnlocked()) << "the season's pickaxe is not owned";
  PickaxeController::Instance()->UnlockPickaxe(candy, false);
  SeasonManager::CheckForAchievements();
  EXPECT_TRUE(achievement.IsUnlocked());
}

TEST(AppVersionRequirement, ComparesNumbersPartByPart) {
  // Parts compare as numbers, so 1.10 is above 1.9 although it sorts lower as text. A missing part
  // ranks below a zero: 1.2 fails 1.2.0, but 1.2.0 meets 1.2. Five parts fail against a shorter
  // minimum and pass against the identical text. An empty minimum or a part that is no number is
  // not met.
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

namespace {

TEST_F(EventControllerTest, EventCountdownsCountWhileTheirSeasonRunsAndOneLeavingStopsNoOther) {
  // The expected strings are built from the same terms as the labels, so the terms have to be
  // loaded before any label is made.
  Terms::LoadFolder(Paths::Asset("data/text"));
  const auto label = [](const std::string& name, const SeasonEntity* season) -> UIEventTextCountdownHelper& {
    GameObject& object = GameObject::Create(name);
    Label& text = object.AddComponent<Label>();
    text.SetTerm("CHEST_OPEN/SEASON_ENDS");
    auto& countdown = object.AddComponent<UIEventTextCountdownHelper>();
    countdown.seasonEntity = season;
    countdown.CountdownText = text;
    countdown.shouldUseTimeParam = true;
    countdown.hideSeconds = true;
    countdown.CompleteTerm = "CHEST_OPEN/SEASON_OVER";
    return countdown;
  };
  // Ends 27 hours from now, which is the 1D 3H 0M expected in the first check.
  Receive({Scheduled("winter", 1, NOW - DAY, NOW + DAY + 3 * 3600)});
  UIEventTextCountdownHelper& first = label("First", SeasonEntity::WinterSeasonEntity());
  UIEventTextCountdownHelper& second = label("Second", SeasonEntity::WinterSeasonEntity());
  UIEventTextCountdownHelper& other = label("Other", SeasonEntity::HarvestSeasonEntity());
  Frames::Step();
  EXPECT_EQ(first.CountdownText->Text(), Terms::Get("CHEST_OPEN/SEASON_ENDS", {{"DATE", "1D 3H 0M "}}));
  EXPECT_EQ(other.CountdownText->Text(), Terms::Get("CHEST_OPEN/SEASON_OVER")) << "its season is not running";

  Destroy(first.Object());
  // Gives the removal a frame of its own before time jumps, so the second label is then tested
  // without its neighbour.
  Frames::Step();
  // Two frames of an hour each take the 27 hours left down to 25, hence 1D 1H 0M.
  Frames::Run(2, 3600);
  EXPECT_EQ(second.CountdownText->Text(), Terms::Get("CHEST_OPEN/SEASON_ENDS", {{"DATE", "1D 1H 0M "}}))
      << "the other label goes on counting";

  int ended = 0;
  second.OnTimerComplete += Callback<>::Unowned([&] { ++ended; });
  // 26 more hours against the 25 left, so the end is crossed inside this run and one frame follows
  // it.
  Frames::Run(26, 3600);
  EXPECT_GE(ended, 1);
  EXPECT_EQ(second.CountdownText->Text(), Terms::Get("CHEST_OPEN/SEASON_OVER"));
}

TEST_F(EventControllerTest, AnExtendedSeasonKeepsItsBossesADayAndIsPreferredOverANewerPayload) {
  BossControllerNew::Instance();
  Frames::Step();
  BossControllerNew& bosses = *BossControllerNew::Instance();
  // Makes a payload with a single boss season. Ownership passes to the save on assignment, which
  // also replaces the payload held there before.
  const auto payload = [](int64_t start, int64_t end, std::vector<std::string> rotation) {
    auto made = std::make_unique<BossDataStructVO>();
    made->BossSeason.push_back({7, start, end, std::move(rotation)});
    return made;
  };
  SaveData& save = SaveData::Instance();
  // Ended ten seconds ago, so the update must fall back to the usual rotation; the assertion below
  // makes sure that this differs from the payload's own list, or the later checks would prove
  // nothing.
  save.bossPayload = payload(NOW - DAY, NOW - 10, {"Witch", "Paper"});
  bosses.UpdateBossList();
  const std::vector<BossType> usual = bosses.BossRotationList;
  ASSERT_NE(usual, (std::vector<BossType>{BossType::Witch, BossType::Paper}));

  // As with events, the added time counts from now: the new end is NOW + DAY, not a day after the
  // old end at NOW - 10.
  bosses.ExtendCurrentBossList(DAY);
  ASSERT_NE(save.bossOverride, nullptr);
  EXPECT_EQ(save.bossOverride->BossSeason[0].endTime, NOW + DAY);
  EXPECT_EQ(save.bossPayload->BossSeason[0].endTime, NOW + DAY) << "the backend's payload is extended with it";
  EXPECT_EQ(bosses.BossRotationList, (std::vector<BossType>{BossType::Witch, BossType::Paper}));

  // A newer payload from the backend waits until the extension has run out.
  save.bossPayload = payload(NOW - 10, NOW + 2 * DAY, {"Chronos", "Sono"});
  bosses.UpdateBossList();
  EXPECT_EQ(bosses.BossRotationList, (std::vector<BossType>{BossType::Witch, BossType::Paper}));
  // Lands exactly on the extension's end, which no longer belongs to it, while the newer payload
  // runs for another day and takes over.
  Clock::Advance(DAY);
  bosses.UpdateBossList();
  EXPECT_EQ(bosses.BossRotationList, (std::vector<BossType>{BossType::Chronos, BossType::Sono}));

  // Without any payload an extension only rebuilds the rotation.
  save.bossPayload.reset();
  // Both have to go: a leftover override would make the final null check fail even if the call
  // created nothing.
  save.bossOverride.reset();
  bosses.ExtendCurrentBossList(DAY);
  EXPECT_EQ(save.bossOverride, nullptr);
}

}  // namespace
