/*
 * Checks the scroll hunt: the seeded shuffle, the audit that picks a player's hiding places, and
 * what a tap on a scroll pays and remembers. The fixture starts a run through the schedule, after
 * which the controller holds the active places. A test takes an id from there, opens the screen
 * that id names and works with the helper found in it. The schedule can be replaced and the audit
 * rerun within a test, to see what changes and what holds.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/scene/Resources.h"
#include "events/EventController.h"
#include "events/scrolls/ScrollEventController.h"
#include "game/SceneController.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "online/versioncheck/PFVersionCheck.h"
#include "platform/QuorvelCoreData.h"
#include "save/SaveData.h"
#include "tests/support/Frames.h"
#include "tests/support/MainGame.h"
#include "ui/UISimplePopup.h"

namespace {

constexpr int64_t NOW = 1'800'000'000;
constexpr int64_t DAY = 86400;

// The ids all differ, so counting the distinct ones after a shuffle shows whether one was lost or
// doubled.
std::vector<std::string> Ids(int count) {
  std::vector<std::string> ids;
  for (int i = 0; i < count; ++i) ids.push_back("Screen/" + std::to_string(i));
  return ids;
}

TEST(ScrollShuffle, TheSameSeedGivesTheSameOrderAndAnotherSeedAnother) {
  std::vector<std::string> first = Ids(50), again = Ids(50), other = Ids(50);
  // The shuffle works in place on equal lists, so the seed alone accounts for a difference.
  ScrollEventController::Shuffle(first, 1234);
  ScrollEventController::Shuffle(again, 1234);
  ScrollEventController::Shuffle(other, 98765);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 50u) << "a shuffle keeps every id";
}

/// The game in a scroll hunt of its own, past the tutorials that keep the scrolls away.
class ScrollEventTest : public testing::Test {
 protected:
  void SetUp() override {
    SaveData::Instance().biomeSaveDatas["desert"].unlockedAmount = 1;
    Schedule("scroll", 926);
  }

  // Replaces the schedule with a single run of `name` that began a day ago, then gives the game
  // two frames to react. A second call in a test puts its season in place of the first.
  static void Schedule(const std::string& name, int number) {
    const std::string run = R"({"eventName":")" + name + R"(","eventMonthYear":)" + std::to_string(number) +
                            R"(,"eventStart":)" + std::to_string(NOW - DAY) + R"(,"eventEnd":)" +
                            std::to_string(NOW + 10 * DAY) + R"(,"minAppVersion":{"minAppVersion":")" +
                            QuorvelCoreData::Get().AppVersion + R"("}})";
    EventController::ApplyReceivedSchedule(R"({"eventPayloadList":[)" + run + "]}");
    EventController::Instance()->ProcessEventPayload(PFVersionCheck::isNewEvent);
    Frames::Run(2);
  }

  static ScrollEventController& Scrolls() { return *ScrollEventController::Instance(); }

  /// The scroll of `id`, in its screen shown now.
  static ScrollHiddenHelper* ShowScrollOf(const std::string& id) {
    UIScreen* screen = UIScreenManager::Instance()->Show(ScrollHidingPlaces::ScreenOf(id));
    if (!screen) return nullptr;
    Frames::Run(3);
    // Inactive objects are searched too, so a caller can tell a scroll that is hidden from a place
    // that is missing.
    for (ScrollHiddenHelper* helper : screen->Object().GetComponentsInChildren<ScrollHiddenHelper>(true)) {
      if (helper->scrollId == id) return helper;
    }
    return nullptr;
  }

  MainGame game;
};

// Of the shipped places a player gets 35, the same after a restart of the audit; every place names a screen.
TEST_F(ScrollEventTest, APlayerGetsThirtyFiveOfThePlacesTheSameEachTime) {
  const auto& all = ScrollEventData::Instance()->placementIDs;
  ASSERT_GT(all.size(), 35u);
  for (const std::string& id : all) {
    EXPECT_TRUE(Resources::HasTemplate(UIScreenManager::PREFAB_LOCATION + ScrollHidingPlaces::ScreenOf(id))) << id;
  }
  // A copy, since the audit writes to the list this is compared with.
  const std::vector<std::string> active = Scrolls().placementIDsActivated;
  EXPECT_EQ(active.size(), 35u);
  Scrolls().AuditPlacementSpots();
  EXPECT_EQ(Scrolls().placementIDsActivated, active);
  // A share of 100 is larger than the shipped list, so the pick has to stop at the list's size.
  Scrolls().amountOfScrollsToActivate = 100;
  Scrolls().AuditPlacementSpots();
  EXPECT_EQ(Scrolls().placementIDsActivated.size(), all.size()) << "with fewer places than the share, all are active";
}

// A tapped scroll pays a scroll, counts its place, tells the count and stays found; a faded one takes no tap.
TEST_F(ScrollEventTest, AFoundScrollPaysCountsAndStaysFound) {
  const std::string id = Scrolls().placementIDsActivated.front();
  ScrollHiddenHelper* helper = ShowScrollOf(id);
  ASSERT_NE(helper, nullptr) << id;
  ASSERT_TRUE(helper->scroll->ActiveSelf());

  auto& group = helper->Object().AddComponent<CanvasGroup>();
  // The handler is called directly, so the refusal has to come from WhenTapScroll itself and not
  // from the canvas holding back the tap.
  group.SetAlpha(0);
  helper->WhenTapScroll();
  EXPECT_TRUE(ScrollEventController::placementsFound().empty()) << "a faded scroll cannot be tapped";
  group.SetAlpha(1);

  BlockSaveData& scrolls = SaveData::Instance().blockSaveDatas[BlockManagerData::Instance()->Scroll->id];
  const int64_t before = static_cast<int64_t>(scrolls.amount);
  helper->WhenTapScroll();
  Frames::Run(3);
  EXPECT_EQ(static_cast<int64_t>(scrolls.amount), before + 1);
  EXPECT_EQ(ScrollEventController::placementsFound(), std::vector<std::string>{id});
  auto* popup = UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>();
  ASSERT_NE(popup, nullptr);
  // The space after the 1 rules out counts such as 10 or 12.
  EXPECT_EQ(popup->messageText().Text().substr(0, 2), "1 ");

  // Leaving and showing the screen again tests that the place is empty on a later visit, not just
  // after the tap.
  UIScreenManager::Instance()->BackToRoot();
  Frames::Run(3);
  ScrollHiddenHelper* again = ShowScrollOf(id);
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->scroll->ActiveSelf()) << "a found place stays empty for the rest of the run";
}

// The id is taken while the hunt still runs, before winter replaces it. Either outcome will do: no
// helper found, or a helper whose scroll is inactive.
TEST_F(ScrollEventTest, NoScrollShowsOutsideTheScrollHunt) {
  const std::string id = Scrolls().placementIDsActivated.front();
  Schedule("winter", 1226);
  ScrollHiddenHelper* helper = ShowScrollOf(id);
  EXPECT_TRUE(!helper || !helper->scroll->ActiveSelf());
}

// Fault: the controller outlives a reload, the schedule's controller does not. Its audit follows the new one.
TEST_F(ScrollEventTest, TheAuditFollowsTheScheduleAfterAReload) {
  SceneController::Instance->ReloadWithLoadingScene();
  Frames::Run(20);
  ASSERT_TRUE(SceneController::IsMainScene());
  // Emptied so that the 35 can only come from an audit after the reload, not be left over from
  // before it.
  Scrolls().placementIDsActivated.clear();
  EventController::Instance()->OnSpecialEventUpdate();
  EXPECT_EQ(Scrolls().placementIDsActivated.size(), 35u);
}

}  // namespace
