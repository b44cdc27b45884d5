/*
 * Opens the map menu on its quest tab and checks which rows show, what their counts, prices and
 * switches say, and how clicks, events, saved flags and server time change them. A test usually
 * writes the save, balances or boss timer first and then calls Open(), so that the tab starts from
 * that state. The save, the controllers and the dust balance are singletons shared by test and
 * tab, so later changes reach the open tab through them, an event or a refresh. Frames are stepped
 * by hand wherever layout, tweens or prices need time to catch up.
 */
#include <gtest/gtest.h>

#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/chests/ChestDiscoverController.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/ScrollView.h"
#include "events/EventsFeature.h"
#include "events/quests/ui/UIQuestTab.h"
#include "game/GameBalance.h"
#include "online/servertime/PFServerTime.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/ProgressionMenus.h"
#include "ui/GUIUtil.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/kit/Bar.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Room.h"
#include "ui/kit/Switch.h"
#include "ui/kit/TabStrip.h"
#include "ui/kit/Theme.h"

namespace {

/// The map menu on its quest tab.
class UIQuestTabTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareProgressionMenus();
    RegisterEventTemplates();
    Frames::Step();
  }

  // Tab 1 of the strip is the quest tab. The frames after Show let the tab come up before its
  // static Instance is dereferenced, so the reference is good only once they have run.
  UIQuestTab& Open() {
    GameObject& menu = OpenMenu("BiomeScreen");
    menu.GetComponentInChildren<kit::TabStrip>(true)->Show(1);
    Frames::Run(3);
    return *UIQuestTab::Instance;
  }

  SaveData& Save() { return SaveData::Instance(); }
  // A fixture member is built before SetUp and destroyed after TearDown, so the directory is in
  // place for the whole test.
  TemporaryDataDirectory folder;
};

TEST_F(UIQuestTabTest, TheChestQuestWaitsForChestHuntingToOpen) {
  UIQuestTab& tab = Open();
  EXPECT_FALSE(tab.chestQuest->Object().ActiveSelf()) << "a new player does not hunt chests yet";
  // The level changes while the tab is off; switching it on again is what makes the chest row look
  // at the save anew.
  tab.SetActiveState(false);
  Save().prestigeLevel = 1;
  tab.SetActiveState(true);
  EXPECT_TRUE(tab.chestQuest->Object().ActiveSelf());
  const Label* count = tab.chestQuest->progressBar->Object().GetComponentInChildren<Label>(true);
  ASSERT_NE(count, nullptr);
  // An invisible zero-width space (U+200B) sits between the number and the words and is part of
  // the expected ending.
  EXPECT_TRUE(count->Text().ends_with("\u200b blocks")) << "counted as the tracker counts it: " << count->Text();
}

/// Shown for the first time, the list's rows take the width its view has now, not the none it had while hidden.
TEST_F(UIQuestTabTest, ARowFirstShownFillsTheWidthOfTheList) {
  // The map looked at on another tab first, closed, and opened again on this one.
  OpenMenu("BiomeScreen").GetComponentInChildren<kit::TabStrip>(true)->Show(2);
  Frames::RunFor(1);
  // Going back to the root closes the menu, so that Open() below shows it a second time, with the
  // quest rows still never shown.
  UIScreenManager::Instance()->BackToRoot();
  Frames::RunFor(1);
  UIQuestTab& tab = Open();
  GameObject& row = tab.bossQuest->Object();
  ASSERT_TRUE(row.ActiveInHierarchy());
  const auto corners = [](GameObject& object) { return RectOf(object).WorldCorners(); };
  // The row's parent holds the rows, and the parent of that is the view they have to fit.
  GameObject& view = *row.Parent()->Parent();
  const auto inside = corners(view), card = corners(row);
  // Corners run bottom left, top left, top right, bottom right.
  EXPECT_GE(card[0].x, inside[0].x - 0.5f) << "the row's left edge is in view";
  EXPECT_LE(card[2].x, inside[2].x + 0.5f) << "and its right edge";
  // The two edge checks alone would pass for a row of no width in the middle of the view, so the
  // width is compared as well.
  EXPECT_NEAR(card[2].x - card[0].x, inside[2].x - inside[0].x, 1) << "it fills the list's width";
}

// Sideways the column is low: at rest the count of tracked quests folds and the Track switches keep to a finger's
// height, so that the chest and the boss quests show with their switches whole; upright each switch has its height.
TEST_F(UIQuestTabTest, SidewaysTheFirstTwoQuestsShowWithTheirSwitchesAtRest) {
  Save().prestigeLevel = 1;
  // The full height of a switch when the screen is upright; sideways the same switch has to come
  // out lower.
  const float upright = Theme::ButtonHeight + 8;
  for (const Vec2& size : {Vec2(960, 540), Vec2(540, 960)}) {
    SCOPED_TRACE(size.x);
    Canvases::SetScreenSize(size);
    // The menu is closed after each change of size, so that Open() shows it afresh at the new one
    // instead of returning to a screen already at rest.
    UIScreenManager::Instance()->BackToRoot();
    Frames::RunFor(1);
    UIQuestTab& tab = Open();
    Frames::RunFor(1);
    const ScrollView& list = *tab.chestQuest->Object().GetComponentInParent<ScrollView>();
    const Rect view = kit::ScreenRectOf(list.Viewport());
    // The two rows have different types, and an initializer list needs a single one, hence the
    // casts to the base they share.
    for (const UIQuestRow* row :
         {static_cast<const UIQuestRow*>(tab.chestQuest.Get()), static_cast<const UIQuestRow*>(tab.bossQuest.Get())}) {
      ASSERT_TRUE(row->Object().ActiveInHierarchy());
      const Rect shown = kit::ScreenRectOf(RectOf(row->trackingSwitch->Object()));
      // What is left of the switch after cutting it to the viewport has the full height only if
      // nothing is lost above or below.
      EXPECT_EQ(shown.Intersection(view).height, shown.height) << row->Object().Name() << "'s switch shows whole";
    }
    const float height = RectOf(tab.bossQuest->trackingSwitch->Object()).Size().y;
    if (size.x > size.y) {
      EXPECT_LT(height, upright);
    } else {
      EXPECT_FLOAT_EQ(height, upright);
    }
  }
}

TEST_F(UIQuestTabTest, TheChestAndBossQuestsPopWhenWallsBreakWhereTheyDoNotCount) {
  // Without prestige the chest row stays hidden, and there would be no picture to watch.
  Save().prestigeLevel = 1;
  Event<>& wallsElsewhere = ChestDiscoverController::Instance()->OnDiscoverProgressWrongBiome;
  Event<>& blocksElsewhere = BossControllerNew::Instance()->OnBossProgressWrongBiome;
  UIQuestTab& tab = Open();
  ASSERT_TRUE(tab.chestQuest->Object().ActiveSelf());
  // Each row is paired with the event that must move it. The test raises the event itself, so no
  // wall has to be broken.
  const std::pair<UIQuestRow*, Event<>*> rows[] = {{tab.chestQuest.Get(), &wallsElsewhere},
                                                   {tab.bossQuest.Get(), &blocksElsewhere}};
  for (const auto& [row, wrongBiome] : rows) {
    SCOPED_TRACE(row->Object().Name());
    Transform& icon = row->questIcon->GetTransform();
    (*wrongBiome)();
    // A tenth of a second lands in the middle of the pop. A second later the scale must be exactly
    // 1 again, so that repeated pops cannot add up.
    Frames::RunFor(0.1);
    EXPECT_GT(icon.LocalScale().x, 1.1f) << "the picture swells";
    Frames::RunFor(1);
    EXPECT_EQ(icon.LocalScale(), Vec3(1, 1, 1)) << "and settles back";
  }
}

TEST_F(UIQuestTabTest, TheRowsKeepThePlayersSavedChoiceAndTheLastTrackedQuestStays) {
  Save().prestigeLevel = 1;
  // The choice is saved before the tab opens, because the check is that opening leaves it alone.
  Save().chestQuestTracked = true;
  Save().bossQuestTracked = false;
  UIQuestTab& tab = Open();
  // Starting the rows must not track them again.
  EXPECT_FALSE(tab.bossQuest->currentlyTracked);
  EXPECT_FALSE(Save().bossQuestTracked);
  EXPECT_EQ(tab.TrackedQuestCount(), 1);

  tab.chestQuest->QuestClicked();  // the only one tracked: refused
  EXPECT_TRUE(Save().chestQuestTracked);
  // The order matters: tracking the boss quest first brings the count to two, and only then may
  // the chest quest be dropped, which leaves one of three.
  tab.bossQuest->QuestClicked();
  tab.chestQuest->QuestClicked();
  EXPECT_FALSE(Save().chestQuestTracked);
  EXPECT_TRUE(Save().bossQuestTracked);
  EXPECT_EQ(tab.trackingText->Text(), "Tracked on the main screen: 1 / 3");
}

TEST_F(UIQuestTabTest, WithNothingTrackedTheChestQuestIsAndAFullSummonOffersTheBoss) {
  // With all three flags off, opening the tab has to switch the chest quest on, so that at least
  // one quest is tracked.
  Save().chestQuestTracked = Save().bossQuestTracked = Save().seasonalBossQuestTracked = false;
  Save().bossBlocks = 120;
  BossControllerNew::CreateSingleton();
  UIQuestTab& tab = Open();
  EXPECT_TRUE(Save().chestQuestTracked);
  // The requirement is read from the controller, as it varies. Both sides of the count are
  // expected to be this number, not the 120 blocks saved, so a surplus does not show.
  const int32_t need = BossControllerNew::BossBlockRequirement();  // lower while the boss tutorial is to come
  // The count says it counts blocks, in the words of the tracker on the main screen.
  EXPECT_EQ(tab.bossQuest->progressBar->Object().GetComponentInChildren<Label>()->Text(),
            fmt::format("{} / {}\u200b blocks", need, need));
  EXPECT_EQ(tab.bossQuest->progressBar->barImage->GetTone(), Tone::Go) << "a full bar in the full colour";
  EXPECT_TRUE(tab.bossQuest->summonBossButton->Object().ActiveSelf());
  const BossData* next = BossControllerNew::GetBossData(BossControllerNew::Instance()->GetNextBossType());
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(tab.bossQuest->questIcon->GetSprite(), kit::PictureOf(next->BossIcon.Name())) << "the next boss's face";
}

TEST_F(UIQuestTabTest, DuringTheWaitEachSkipShowsItsPriceAndLooksPayableOnlyWhileItCanBePaid) {
  BossControllerNew::CreateSingleton();
  RunicDust::CreateSingleton();
  RunicDust::SetBalance(0);
  // A running timer of 600 puts the boss row into its wait, which is when the two skip buttons
  // show.
  BossControllerNew::Instance()->SetTimer(600);
  UIQuestTab& tab = Open();
  kit::PriceButton& runic = *tab.bossQuest->resetBossTimerRoot;
  kit::PriceButton& picks = *tab.bossQuest->resetBossTimerPicksRoot;
  ASSERT_TRUE(runic.Object().ActiveInHierarchy());
  EXPECT_EQ(runic.Amount().Text(), std::to_string(GameBalance::gameBalance().BossRunicResetCost));
  EXPECT_EQ(picks.Amount().Text(), GUIUtil::Price(BossControllerNew::GetBossResetPickCost()));
  EXPECT_FALSE(runic.IsAffordable());
  // The balance is set to exactly the price: equal has to count as enough, and the open button
  // must notice within one frame, without a refresh of the tab.
  RunicDust::SetBalance(GameBalance::gameBalance().BossRunicResetCost);
  Frames::Step();
  EXPECT_TRUE(runic.IsAffordable());
}

TEST_F(UIQuestTabTest, TheSeasonalBossQuestPaysOnceAndHidesOnceItsSeasonEnded) {
  // The server clock is set by hand, so that the season's end can be placed an hour ahead here and
  // one second back further down.
  PFServerTime::SetupServerTime(1'800'000'000);
  Save().lastSeasonalBossActive = true;
  Save().lastSeasonalBossName = "witch";
  Save().lastBossSeasonEndTime = PFServerTime::CurrentEstimatedServerUnixTime() + 3600;
  // The kills already stand at the goal, so merely opening the tab completes the quest, pays the
  // reward and clears the active flag.
  Save().BossSeasonKills = GameBalance::gameBalance().SeasonalBossKillQuest;
  UIQuestTab& tab = Open();
  ASSERT_FALSE(Save().lastSeasonalBossActive);
  const int32_t paid = RunicDust::Instance()->GetCount();
  EXPECT_EQ(paid, GameBalance::gameBalance().SeasonalBossQuestReward);
  // Another refresh must not pay again, so the balance has to stay at what the first one gave.
  tab.UpdateViews();
  EXPECT_EQ(RunicDust::Instance()->GetCount(), paid);

  // The flag is raised again with an end that has just passed; setting up the quest has to lower
  // it and hide the row by itself.
  Save().lastSeasonalBossActive = true;
  Save().lastBossSeasonEndTime = PFServerTime::CurrentEstimatedServerUnixTime() - 1;
  tab.seasonalBossQuest->SetupQuest(BossType::Witch);
  EXPECT_FALSE(Save().lastSeasonalBossActive);
  EXPECT_FALSE(tab.seasonalBossQuest->Object().ActiveSelf());
}

TEST_F(UIQuestTabTest, ANewBossSeasonStartsTheQuestAgainstTheBossTheDefaultRotationLacks) {
  PFServerTime::SetupServerTime(1'800'000'000);
  const int64_t end = PFServerTime::CurrentEstimatedServerUnixTime() + 3600;
  UIQuestTab& tab = Open();
  BossControllerNew& bosses = *BossControllerNew::Instance();
  bosses.BossDefaultRotationList = {BossType::BoleMole, BossType::Sono};
  bosses.BossRotationList = bosses.BossDefaultRotationList;
  // The rotation equals the default list, so there is no boss to build a quest on and the flag
  // stays off.
  bosses.UpdateSeasonalBossQuest(end, 7);
  EXPECT_FALSE(Save().lastSeasonalBossActive) << "a rotation of default bosses has no seasonal boss";

  // Witch and GORG are both missing from the default list; of the two, GORG, which stands later,
  // is the one expected.
  bosses.BossRotationList = {BossType::Witch, BossType::BoleMole, BossType::GORG, BossType::Sono};
  Save().BossSeasonKills = 12;
  // The call above already passed 7 without finding a boss, and the quest still starts here, so a
  // fruitless call does not use the number up. Starting sets the 12 kills back to 0.
  bosses.UpdateSeasonalBossQuest(end, 7);
  EXPECT_TRUE(Save().lastSeasonalBossActive);
  EXPECT_EQ(Save().lastSeasonalBossName, "GORG");
  EXPECT_EQ(Save().lastBossSeasonEndTime, end);
  EXPECT_EQ(Save().BossSeasonKills, 0);
  EXPECT_EQ(tab.seasonalBossQuest->boss, BossType::GORG) << "the open tab shows the new quest";

  Save().BossSeasonKills = 12;
  // The end moves an hour on while the second argument stays 7: a changed end time alone must not
  // wipe the player's kills.
  bosses.UpdateSeasonalBossQuest(end + 3600, 7);
  EXPECT_EQ(Save().BossSeasonKills, 12) << "the same season does not start again";
}

}  // namespace
