#include "activities/picksync/ui/UIBlockSyncTab.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/bosses/BossScript.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestDiscoverController.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "chests_bosses/chests/ui/UIChestDiscover.h"
#include "chests_bosses/chests/ui/UIChestDiscoverAnimation.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "foundation/ResourceManager.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/RecordsController.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "save/SaveData.h"
#include "tests/chests_bosses/BossAndMobFixture.h"
#include "ui/GUIUtil.h"
#include "ui/ScreenTemplates.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/kit/Bar.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Room.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Toast.h"
#include "ui/kit/Words.h"
#include "ui/legacy/InventoryPop.h"
#include "ui/legacy/LegacyGUI.h"

namespace {

class UIChestDiscoverTest : public BossAndMobFixture {
 protected:
  void SetUp() override {
    BossAndMobFixture::SetUp();
    Canvases::SetScreenSize({540, 960});
    Terms::LoadFolder(Paths::Asset("data/text"));
    RegisterScreenTemplates();
    UIScreenManager::CreateSingleton();
    ChestController::CreateSingleton();
    ChestController::Instance()->Init();
    ChestDiscoverController::CreateSingleton();
    // A prestiged player is past the tutorials that keep the tracker and its chest row away.
    SaveData::Instance().prestigeLevel = 1;
  }

  /// The tracker on the main screen, after its slide out has ended.
  UIChestDiscover& Tracker() {
    Resources::Instantiate(UIChestDiscover::TEMPLATE);
    Frames::Run(3);
    UIChestDiscover& tracker = *UIChestDiscover::Instance();
    Frames::Step(tracker.tweenTime + 0.1);
    return tracker;
  }
  static bool Shown(const Ref<GameObject>& object) { return object && object->ActiveSelf(); }
  static UIChestDiscoverAnimation* FoundScreen() {
    return UIScreenManager::Instance()->GetActiveScreen<UIChestDiscoverAnimation>();
  }
  static ChestDiscoveryItem IronFind(bool upgraded, bool enlarged) {
    return {.chestEntity = ChestManagerData::Instance()->ironChestEntity.Get(),
            .isUpgraded = upgraded,
            .isLargeUpgraded = enlarged};
  }
};

TEST_F(UIChestDiscoverTest, ANewPlayerMeetsNoTrackerBeforeTheTutorialsLetBossesIn) {
  SaveData::Instance().prestigeLevel = 0;
  Resources::Instantiate(UIChestDiscover::TEMPLATE);
  Frames::Run(3);
  ASSERT_NE(UIChestDiscover::Instance(), nullptr);
  EXPECT_FALSE(UIChestDiscover::Instance()->Object().ActiveSelf());
}

TEST_F(UIChestDiscoverTest, TheTrackerHangsBelowTheBlockSyncPanelOpenOrClosedSoTheFightStaysInReach) {
  // Its canvas bears the same name and covers the screen; only the card counts.
  GameObject& canvas = GameObject::Create("BlockSyncPanel");
  canvas.AddComponent<RectTransform>().SetSizeDelta({540, 960});
  GameObject& blockSync = GameObject::Create("BlockSyncArea", &canvas);
  GameObject& card = GameObject::Create("BlockSyncPanel", &blockSync);
  RectTransform& panel = card.AddComponent<RectTransform>();
  panel.SetSizeDelta({540, 90});
  UIChestDiscover& tracker = Tracker();
  const RectTransform& rect = RectOf(*tracker.backgroundTransform);
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, -(Theme::HeaderHeight + Theme::Gap + 90));
  panel.SetSizeDelta({540, 400});
  Frames::Run(2);
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, -(Theme::HeaderHeight + Theme::Gap + 400));
  panel.SetSizeDelta({540, 90});
  Frames::Run(2);
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, -(Theme::HeaderHeight + Theme::Gap + 90));
  blockSync.SetActive(false);
  Frames::Run(2);
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, -(Theme::HeaderHeight + Theme::Gap));
}

// Sideways the header stands over the menus and the block-sync panel rises beside the power meter over the wall's
// right: the tracker hangs a gap below the meter while the panel's foot is clear of it, and steps down to a gap below
// the foot of a taller panel over its columns. The closed panel's pull tab keeps clear of its columns. Below a panel
// that leaves it too little room above the ability bar's row it steps out of sight, rather than run off the screen.
TEST_F(UIChestDiscoverTest, SidewaysTheTrackerKeepsAGapBelowTheBlockSyncPanelOverItsColumns) {
  Canvases::SetScreenSize({1280, 720});
  Input::Resize({1280, 720});
  Input::NextFrame();
  UIChestDiscover& tracker = Tracker();
  const RectTransform& rect = RectOf(*tracker.backgroundTransform);
  const float hung = -(Theme::Gap + Theme::IconSize + Theme::Gap);
  const float trackerRight = Theme::LandscapeMenuShare * 960 + UIChestDiscover::PanelWidth;
  EXPECT_GT(Theme::LandscapeMenuShare * 960 +
                (1 - Theme::LandscapeMenuShare) * 960 * UIBlockSyncTab::LandscapePullTabLeftShare + Theme::Gap,
            trackerRight + Theme::Gap)
      << "the pull tab stands a gap right of the tracker on a 16:9 screen";
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, hung);
  // Built on the tracker's own canvas, so that both share its units.
  GameObject& area = kit::MakePart(tracker.Object(), "BlockSyncArea");
  RectOf(area).Fill();
  RectTransform& panel = RectOf(kit::MakePart(area, "BlockSyncPanel"));
  panel.SetAnchors(Vec2(1), Vec2(1));
  panel.SetPivot(Vec2(1));
  panel.SetAnchoredPosition({-Theme::Gap, -Theme::Gap});
  const float scale = kit::ScreenRectOf(rect).height / rect.LocalRect().height;
  struct Case {
    float width, height;
    bool stepsDown, shown;
  };
  for (const Case& c : {Case{400, 60, false, true}, Case{400, 100, true, true}, Case{400, 300, true, false},
                        Case{120, 300, false, true}, Case{400, 60, false, true}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    panel.SetSizeDelta({c.width, c.height});
    for (int frame = 0; frame < 31; ++frame) Frames::Step();
    const Rect card = kit::ScreenRectOf(rect);
    const Rect sync = kit::ScreenRectOf(panel);
    if (c.stepsDown) {
      EXPECT_NEAR(card.y + card.height, sync.y - Theme::Gap * scale, 0.5f) << "a gap below the panel's foot";
    } else {
      EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, hung);
    }
    EXPECT_EQ(tracker.Object().GetComponent<Canvas>()->Enabled(), c.shown);
  }
  Input::Resize({540, 960});
  Input::NextFrame();
}

TEST_F(UIChestDiscoverTest, TheRowsFollowTheSavedTrackingFlagsWithoutTheQuestTab) {
  SaveData::Instance().bossQuestTracked = false;
  UIChestDiscover& tracker = Tracker();
  EXPECT_TRUE(Shown(tracker.chestDiscoverRoot));
  EXPECT_FALSE(Shown(tracker.BossDiscoverRoot));
  SaveData::Instance().chestQuestTracked = false;
  SaveData::Instance().bossQuestTracked = true;
  tracker.UpdateView();
  EXPECT_FALSE(Shown(tracker.chestDiscoverRoot));
  EXPECT_TRUE(Shown(tracker.BossDiscoverRoot));
}

TEST_F(UIChestDiscoverTest, BreaksBeyondALoweredGoalReadFullAndOfferTheFightUntilTheWaitBegins) {
  UIChestDiscover& tracker = Tracker();
  Bosses().ResetTimer();
  SaveData::Instance().bossBlocks = BossControllerNew::BossBlockRequirement() + 50;
  tracker.UpdateView();
  const std::string need = std::to_string(BossControllerNew::BossBlockRequirement());
  EXPECT_EQ(tracker.bossCountText->Text(), need + " / " + need + "\u200b blocks");
  EXPECT_TRUE(Shown(tracker.SummonBossButton));
  EXPECT_FALSE(Shown(tracker.ResetBossTimerRoot));

  // During the fight the row keeps what it showed.
  tracker.SummonBoss();
  ASSERT_TRUE(Bosses().BossActive());
  tracker.UpdateView();
  EXPECT_TRUE(Shown(tracker.SummonBossButton));

  Bosses().GetCurrentBoss()->CleanUpBoss();
  Frames::Run(3);
  Bosses().SetTimer(600);
  tracker.UpdateView();
  EXPECT_FALSE(Shown(tracker.SummonBossButton));
  EXPECT_TRUE(Shown(tracker.ResetBossTimerRoot));
  EXPECT_EQ(tracker.bossCountText->Text(), BossControllerNew::GetSummonTimerString());
}

// Folded, the panel keeps only its tab: a fight waiting for its tap marks the fold's arrow, and nothing else does.
TEST_F(UIChestDiscoverTest, AFoldedTrackerMarksItsArrowWhileAFightWaitsForItsTap) {
  UIChestDiscover& tracker = Tracker();
  const kit::Badge* mark = GameObject::FindAnywhere("ToggleTracker")->GetComponentInChildren<kit::Badge>(true);
  ASSERT_NE(mark, nullptr);
  Bosses().ResetTimer();
  SaveData::Instance().bossBlocks = BossControllerNew::BossBlockRequirement();
  tracker.UpdateView();
  EXPECT_EQ(mark->Count(), 0) << "out, the call shows itself";
  tracker.ToggleShowing();
  Frames::Step(tracker.tweenTime + 0.1);
  ASSERT_FALSE(tracker.Shown());
  EXPECT_NE(mark->Count(), 0);
  tracker.ToggleShowing();
  Frames::Step(tracker.tweenTime + 0.1);
  EXPECT_EQ(mark->Count(), 0);

  tracker.Hide();
  Frames::Step(tracker.tweenTime + 0.1);
  for (const bool waiting : {false, true}) {
    SaveData::Instance().bossBlocks = waiting ? BossControllerNew::BossBlockRequirement() : 1;
    if (waiting) Bosses().SetTimer(600);
    tracker.UpdateView();
    EXPECT_EQ(mark->Count(), 0) << (waiting ? "a summon wait" : "blocks still to break");
  }
}

// The tab's buttons keep to their column at the panel's edge, and nothing of the quests beside them (the Fight button,
// the skips, the bars) runs under them, upright or sideways.
TEST_F(UIChestDiscoverTest, TheTabsButtonsKeepToTheirColumnBesideTheFightAndTheSkipsUprightAndSideways) {
  for (const Vec2& screen : {Vec2(540, 960), Vec2(960, 540)}) {
    Canvases::SetScreenSize(screen);
    Input::Resize(screen);
    UIChestDiscover& tracker = Tracker();
    for (const bool waiting : {false, true}) {
      SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << (waiting ? " waiting" : " ready"));
      Bosses().ResetTimer();
      SaveData::Instance().bossBlocks = BossControllerNew::BossBlockRequirement();
      if (waiting) Bosses().SetTimer(600);
      tracker.UpdateView();
      Frames::Run(2);
      const Rect panel = kit::ScreenRectOf(RectOf(*tracker.backgroundTransform));
      std::vector<Rect> tab;
      for (const char* name : {"ToggleTracker", "QuestTab"}) {
        GameObject* button = tracker.Object().FindAnywhere(name);
        ASSERT_TRUE(button) << name;
        const Rect at = kit::ScreenRectOf(RectOf(*button));
        EXPECT_GE(at.width, Selectable::MinimumTarget - 0.5f) << name;
        EXPECT_LE(at.x + at.width, panel.x + panel.width + 0.5f) << name << " stays on the panel";
        tab.push_back(at);
      }
      for (const Button* control : tracker.Object().GetComponentsInChildren<Button>()) {
        const std::string& name = control->Object().Name();
        if (name == "ToggleTracker" || name == "QuestTab") continue;
        const Rect at = kit::ScreenRectOf(RectOf(control->Object()));
        for (const Rect& button : tab) {
          EXPECT_LE(at.x + at.width, button.x + 0.5f) << name << " runs under the tab's buttons";
        }
      }
      for (const Ref<GameObject>& bar :
           {Ref<GameObject>(tracker.progressBar->Object()), Ref<GameObject>(tracker.bossProgressBar->Object())}) {
        if (!bar->ActiveInHierarchy()) continue;
        const Rect at = kit::ScreenRectOf(RectOf(*bar));
        EXPECT_LE(at.x + at.width, tab.front().x + 0.5f) << bar->Name() << " runs under the tab's buttons";
      }
      // Through the wait the next boss is a picture the player can tell, not a blob: full size beside two prices.
      // Beside the Fight button it keeps the size at which its pixels stand doubled, not a speck.
      const float picture = kit::ScreenRectOf(RectOf(tracker.BossIcon->Object())).width;
      EXPECT_GE(picture, (waiting ? Theme::IconSize : Theme::IconSize * 0.66f) - 0.5f);
    }
    Destroy(tracker.Object());
    Frames::Run(2);
  }
}

TEST_F(UIChestDiscoverTest, CarrotsSkipTheWaitOnlyWhileTheEggHuntRuns) {
  UIChestDiscover& tracker = Tracker();
  Bosses().SetTimer(600);
  tracker.UpdateView();
  EXPECT_TRUE(Shown(tracker.ResetBossTimerRoot));
  EXPECT_TRUE(Shown(tracker.ResetBossTimerRootPicks));
  EXPECT_FALSE(Shown(tracker.ResetBossTimerRootSeasonal));
  // The price keeps the blank before its suffix, as every number on screen does.
  EXPECT_EQ(tracker.resetPicksPrice->Amount().Text(), GUIUtil::Price(BossControllerNew::GetBossResetPickCost()));

  EventController::CreateSingleton();
  EventController::Instance()->ACTIVE_SEASON = SeasonEntity::EggHuntSeasonEntity();
  tracker.UpdateView();
  ASSERT_TRUE(Shown(tracker.ResetBossTimerRootSeasonal));
  // The third price takes its room from the boss's picture, and stays clear of the tab's buttons.
  Frames::Run(2);
  EXPECT_LE(kit::ScreenRectOf(RectOf(*tracker.ResetBossTimerRootSeasonal)).Max().x,
            kit::ScreenRectOf(RectOf(*tracker.Object().FindAnywhere("ToggleTracker"))).x + 0.5f);
  const BlockData& carrot = *BlockManagerData::Instance()->Carrot.Get();
  const int32_t price = GameBalance::gameBalance().bossCarrotResetCost;
  GameData::AddBlockToInventory(carrot, price + 10);
  tracker.PromptBossTimerResetCarrots();
  auto* popup = UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>();
  ASSERT_NE(popup, nullptr);
  popup->OnOkayButton();
  EXPECT_EQ(GameData::GetInventoryCount(carrot), 10);
  EXPECT_LT(BossControllerNew::bossSummonTimerRemaining(), 1);
  EXPECT_FALSE(Shown(tracker.ResetBossTimerRootSeasonal));
}

TEST_F(UIChestDiscoverTest, EachSkipLooksPayableOnlyWhileThePlayerHoldsItsPrice) {
  UIChestDiscover& tracker = Tracker();
  RunicDust::CreateSingleton();
  EventController::CreateSingleton();
  EventController::Instance()->ACTIVE_SEASON = SeasonEntity::EggHuntSeasonEntity();
  Bosses().SetTimer(600);
  tracker.UpdateView();
  const auto looks = [](const Ref<GameObject>& skip) { return skip->GetComponent<kit::PriceButton>()->IsAffordable(); };
  const BlockData& carrot = *BlockManagerData::Instance()->Carrot.Get();
  const double picks = BossControllerNew::GetBossResetPickCost();
  ASSERT_GT(picks, 0);
  RunicDust::SetBalance(0);
  GameData::Instance()->SetCurrentPicks(picks - 1);
  Frames::Step();
  EXPECT_FALSE(looks(tracker.ResetBossTimerRoot));
  EXPECT_FALSE(looks(tracker.ResetBossTimerRootPicks));
  EXPECT_FALSE(looks(tracker.ResetBossTimerRootSeasonal));
  RunicDust::SetBalance(GameBalance::gameBalance().BossRunicResetCost);
  GameData::Instance()->SetCurrentPicks(picks);
  GameData::AddBlockToInventory(carrot, GameBalance::gameBalance().bossCarrotResetCost);
  Frames::Step();
  EXPECT_TRUE(looks(tracker.ResetBossTimerRoot));
  EXPECT_TRUE(looks(tracker.ResetBossTimerRootPicks));
  EXPECT_TRUE(looks(tracker.ResetBossTimerRootSeasonal));
  // A tap on a skip that cannot be paid still asks, so that the question can say what is missing.
  RunicDust::SetBalance(0);
  Frames::Step();
  EXPECT_FALSE(looks(tracker.ResetBossTimerRoot));
  tracker.ResetBossTimerRoot->GetComponent<kit::PriceButton>()->OnClick();
  EXPECT_NE(UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>(), nullptr);
}

TEST_F(UIChestDiscoverTest, ALongSkipPriceStaysOnOneLineBesideItsPicture) {
  UIChestDiscover& tracker = Tracker();
  Bosses().SetTimer(600);
  tracker.UpdateView();
  Label& picks = tracker.resetPicksPrice->Amount();
  picks.SetText("535.6K");
  Frames::Run(2);
  EXPECT_EQ(picks.Laid().lines.size(), 1u);
  // Its figures and the runic price beside it read at one size, never under the floor, both ways up.
  for (const Vec2i& size : {Vec2i(540, 960), Vec2i(960, 540)}) {
    Canvases::SetScreenSize(size);
    Input::Resize(size);
    picks.SetText(GUIUtil::Price(563'400));
    Frames::Run(4);
    Label& runic = *tracker.ResetBossTimerRoot->GetComponentInChildren<Label>();
    const float scale = runic.Object().GetComponentInParent<Canvas>()->ScaleFactor();
    EXPECT_EQ(runic.Laid().size, picks.Laid().size) << size.x;
    EXPECT_GE(picks.Laid().size, Theme::SmallestText * scale - 0.5f) << size.x;
  }
}

/// The boss row's words stand in a narrow column beside the boss and the row's buttons: whichever boss comes next, and
/// in each state of the row (breaking towards it, ready with the Fight button, waiting with the skips), they take two
/// lines at most, upright and sideways.
TEST_F(UIChestDiscoverTest, EveryBossRowsWordsTakeTwoLinesAtMostInEachStateBothWays) {
  const std::vector<BossType> rotation = Bosses().BossDefaultRotationList;
  // Past the first fights, which are always the mole's.
  RecordsController::SetRecord(Record::BossWins, 3);
  for (const Vec2i& size : {Vec2i(540, 960), Vec2i(960, 540)}) {
    Canvases::SetScreenSize(size);
    Input::Resize(size);
    Input::NextFrame();
    UIChestDiscover& tracker = Tracker();
    for (const BossType type : rotation) {
      Bosses().BossRotationList = {type};
      for (const int state : {0, 1, 2}) {
        Bosses().ResetTimer();
        SaveData::Instance().bossBlocks = state == 1 ? BossControllerNew::BossBlockRequirement() : 0;
        if (state == 2) Bosses().SetTimer(600);
        tracker.UpdateView();
        Frames::Run(2);
        EXPECT_LE(tracker.bossGoalText->Laid().lines.size(), 2u)
            << size.x << "x" << size.y << ": " << tracker.bossGoalText->Text();
        // Ready, the words beside the Fight button are all the row says: its count adds no lines of its own.
        if (state == 1) {
          Label& count = *tracker.bossCountText;
          const size_t lines = tracker.bossGoalText->Laid().lines.size() +
                               (count.Object().ActiveInHierarchy() ? count.Laid().lines.size() : 0);
          EXPECT_LE(lines, 2u) << size.x << "x" << size.y << ": " << count.Text();
        }
      }
    }
    Destroy(tracker.Object());
    Frames::Run(2);
  }
  Input::Resize({540, 960});
  Input::NextFrame();
}

TEST_F(UIChestDiscoverTest, EachRowSaysWhatItAsksAndTheBossRowNamesTheBossThatComesNext) {
  UIChestDiscover& tracker = Tracker();
  Bosses().ResetTimer();
  tracker.UpdateView();
  const BossData* next = BossControllerNew::GetBossData(Bosses().GetNextBossType());
  ASSERT_TRUE(next && !next->localizedName.empty());
  ASSERT_TRUE(tracker.bossGoalText);
  EXPECT_EQ(tracker.bossGoalText->Text(), "Break blocks to summon " + next->localizedName);
  Bosses().SetTimer(600);
  tracker.UpdateView();
  EXPECT_EQ(tracker.bossGoalText->Text(), next->localizedName + " comes in");
  const auto* chestGoal = tracker.chestDiscoverRoot->GetComponentInChildren<Label>();
  ASSERT_TRUE(chestGoal);
  EXPECT_EQ(chestGoal->Text(), "Break blocks to find a chest");
}

// Each count says what it counts, and a tap on a quest says what its bar fills towards, from where it stands: blocks
// still to break, a fight waiting for its tap, a summon wait, a full chest meter waiting for a slot.
TEST_F(UIChestDiscoverTest, ATapOnAQuestSaysWhatItsCountCountsAndWhatItsBarFillsTowards) {
  UIChestDiscover& tracker = Tracker();
  const auto told = [&tracker](void (UIChestDiscover::*tap)()) {
    for (kit::Toast* toast : tracker.Object().GetComponentsInChildren<kit::Toast>()) DestroyImmediate(toast->Object());
    (tracker.*tap)();
    Frames::Step();
    const kit::Toast* toast = tracker.Object().GetComponentInChildren<kit::Toast>();
    return toast ? toast->Object().GetComponentInChildren<Label>()->Text() : std::string("nothing");
  };
  const int32_t need = BossControllerNew::BossBlockRequirement();
  const std::string name = BossControllerNew::GetBossData(Bosses().GetNextBossType())->localizedName;
  Bosses().ResetTimer();
  SaveData::Instance().bossBlocks = need - 3;
  tracker.UpdateView();
  EXPECT_EQ(tracker.bossCountText->Text(), std::to_string(need - 3) + " / " + std::to_string(need) + "\u200b blocks");
  EXPECT_EQ(told(&UIChestDiscover::TellBossQuest),
            "The bar fills with blocks broken in your newest biome: 3 more to summon " + name);
  SaveData::Instance().bossBlocks = need;
  EXPECT_EQ(told(&UIChestDiscover::TellBossQuest), "The bar is full: tap Fight to take on " + name);
  Bosses().SetTimer(600);
  EXPECT_EQ(told(&UIChestDiscover::TellBossQuest),
            name + " comes back when the countdown ends, or skip the wait with a price below");

  const int32_t goal = ChestDiscoverController::Instance()->wallBrokenRequired();
  SaveData::Instance().chestDiscoverProgress = goal - 10;
  tracker.UpdateView();
  EXPECT_EQ(tracker.countText->Text(), GUIUtil::OutOf(goal - 10, goal) + "\u200b blocks");
  EXPECT_EQ(told(&UIChestDiscover::TellChestQuest),
            "The bar fills with blocks broken in your newest biome: 10 more to find a chest");
  SaveData::Instance().chestDiscoverProgress = goal;
  EXPECT_EQ(told(&UIChestDiscover::TellChestQuest), "The bar is full: a chest is found once a chest slot is free");
}

TEST_F(UIChestDiscoverTest, AFindWhileThePanelIsInSlidesItOutShowsTheChestAndTucksItBack) {
  UIChestDiscover& tracker = Tracker();
  tracker.Hide();
  Frames::Step(tracker.tweenTime + 0.1);
  ASSERT_FALSE(tracker.Shown());

  ChestDiscoverController::Instance()->OnChestDiscovered(IronFind(true, true));
  EXPECT_EQ(FoundScreen(), nullptr);
  Frames::Step(tracker.tweenTime + 0.05);
  UIChestDiscoverAnimation* found = FoundScreen();
  ASSERT_NE(found, nullptr);
  EXPECT_TRUE(tracker.Shown());
  Frames::Step(UIChestDiscoverAnimation::BADGE_DELAY);
  EXPECT_TRUE(Shown(found->upgradedBadge));
  EXPECT_TRUE(Shown(found->enlargedBadge));
  Frames::Step(tracker.stallBeforeHide);
  Frames::Step(tracker.tweenTime);
  EXPECT_FALSE(tracker.Shown());
}

TEST_F(UIChestDiscoverTest, ATapEndsTheFoundChestScreenOnceItIsUpAndTheLaterEndingDoesNothingMore) {
  LegacyGUI::RegisterTemplates();
  LegacyGUI::Build();
  Frames::Step();
  const auto flying = [] {
    std::vector<const Image*> pictures;
    for (const Image* image : ResourceManager::inventoryPop->Object().GetComponentsInChildren<Image>()) {
      if (image->Object().Name().starts_with("InventoryPopPicture")) pictures.push_back(image);
    }
    return pictures;
  };
  UIChestDiscoverAnimation* found = UIChestDiscoverAnimation::Present(IronFind(false, false));
  ASSERT_NE(found, nullptr);
  Frames::Step(0.2);
  found->FinishEarly();  // a tap meant for the wall
  Frames::Step();
  ASSERT_EQ(FoundScreen(), found);
  Frames::Step(0.5);
  const SpritePtr chest = found->chestIcon->GetSprite();
  found->FinishEarly();
  Frames::Step();
  EXPECT_EQ(FoundScreen(), nullptr);
  const auto pictures = flying();
  ASSERT_EQ(pictures.size(), 1u) << "the found chest flies into its button";
  EXPECT_EQ(pictures.front()->GetSprite(), chest);
  Frames::Step(UIChestDiscoverAnimation::SHOW_SECONDS);
  EXPECT_EQ(FoundScreen(), nullptr);
  Frames::Step(UIChestDiscoverAnimation::FLY_SECONDS + 1);
  EXPECT_TRUE(flying().empty()) << "the flying chest lands and goes";
}

}  // namespace
