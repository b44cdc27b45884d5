#include <gtest/gtest.h>

#include "activities/ActivitiesFeature.h"
#include "activities/ActivitySaveData.h"
#include "activities/picksync/PickSyncController.h"
#include "activities/picksync/ui/UIBlockSyncTab.h"
#include "chests_bosses/chests/ChestController.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/host/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "foundation/FEntityManager.h"
#include "foundation/QuorvelTime.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/ProgressionMenus.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/hud/UIPickCount.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Room.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Toast.h"

namespace {

constexpr int64_t HOUR = 3600;

/// A new player in the plains, where a block costs 10 picks, with picks to spend.
class PickSyncTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareProgressionMenus();
    RegisterActivityTemplates();
    BiomeController::Instance()->Setup();
    SaveData::Instance().currentPicks = 1e6;
    Frames::Step();
  }

  PickSyncController& Store() { return *PickSyncController::Instance(); }
  PickSyncSaveData& Saved() { return *SaveData::Instance().pickSyncSaveData; }
  const BlockData& Dirt() { return *FEntityManager::Get<BlockData>("dirt"); }
  int64_t DirtHeld() { return SaveData::Instance().blockSaveDatas["dirt"].amount.GetDecrypted(); }

  TemporaryDataDirectory folder;
};

TEST_F(PickSyncTest, EachRateBuysItsBlocksAtTenPicksAndTheStockBoundsIt) {
  struct Case {
    PickSpendRate rate;
    double stock;
    bool bought;
    double picksSpent;
  };
  const Case cases[] = {
      {PickSpendRate::Single, 50, true, 10},
      {PickSpendRate::Five, 50, true, 50},
      {PickSpendRate::Max, 50, true, 250},
      {PickSpendRate::TwentyFive, 20, false, 0},
      // Max buys what is left when fewer than 25 are.
      {PickSpendRate::Max, 20, true, 200},
      {PickSpendRate::Five, 5, true, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.rate));
    Store().ResetPickStore(false);
    Saved().pickSinkBlocksLeft = c.stock;
    Store().s_spendRate = c.rate;
    const double before = SaveData::Instance().currentPicks;
    EXPECT_EQ(Store().BuyBlock(Dirt()), c.bought);
    EXPECT_DOUBLE_EQ(before - SaveData::Instance().currentPicks, c.picksSpent);
  }
  // The last purchase emptied the stock and closed the store, stamping the time.
  EXPECT_TRUE(Store().IsPickStoreClosed());
  EXPECT_EQ(Saved().pickSinkLastBlockEmpty, QuorvelTime::ToUnixTime(Clock::UnbiasedUtc()));

  // And what the picks on hand pay for.
  SaveData::Instance().currentPicks = 35;
  Store().ResetPickStore(false);
  Store().s_spendRate = PickSpendRate::Max;
  EXPECT_TRUE(Store().BuyBlock(Dirt()));
  EXPECT_DOUBLE_EQ(SaveData::Instance().currentPicks, 5);

  Store().ResetPickStore(false);
  Store().s_spendRate = PickSpendRate::Single;
  EXPECT_FALSE(Store().BuyBlock(Dirt()));
  EXPECT_DOUBLE_EQ(Saved().pickSinkBlocksLeft, 50);
}

TEST_F(PickSyncTest, TheIncomeSumFollowsTheGearOwnedEachTimeItIsAsked) {
  const BiomeData& plains = *BiomeController::TopBiomeUnlocked();
  const PPSItem* gear = nullptr;
  for (const auto& chain : PPSEquipmentManagerData::Instance()->ppsEquipmentDataCollection) {
    for (const auto& item : chain.Get()->ppsEquipments) {
      if (!gear && item.Get() && item.Get()->biomeData.Get() == &plains) gear = item.Get();
    }
  }
  ASSERT_NE(gear, nullptr);
  const double none = Store().TotalAccumulatedPPSForBiome(plains);
  // Bought, levelled and sold again between two asks, as a block broken after each would ask.
  for (const int32_t level : {1, 4, 0}) {
    SCOPED_TRACE(level);
    gear->GetPPSItemSaveData(true)->level = level;
    EXPECT_DOUBLE_EQ(Store().TotalAccumulatedPPSForBiome(plains),
                     none + (level > 0 ? gear->GetPPSItemValueForLevel(level) : 0));
  }
}

TEST_F(PickSyncTest, AnEmptyStoreRefillsAfterTwelveHoursOrForRunicDustPricedByTheTimeLeft) {
  Saved().pickSinkBlocksLeft = 1;
  Store().BuyBlock(Dirt());
  ASSERT_TRUE(Store().IsPickStoreClosed());
  Clock::Advance(12 * HOUR - 1);
  Store().UpdateController();
  EXPECT_TRUE(Store().IsPickStoreClosed());
  Clock::Advance(1);
  Store().UpdateController();
  EXPECT_FALSE(Store().IsPickStoreClosed());
  EXPECT_DOUBLE_EQ(Saved().pickSinkBlocksLeft, 50);

  // The first three runic refills are free; then one dust a 24 minutes left, from 1 to 30.
  Saved().pickSinkFreeRefills = 2;
  EXPECT_EQ(Store().GetRunicResetCost(), 0);
  Store().ResetWithRunic();
  EXPECT_EQ(Saved().pickSinkFreeRefills, 3);
  const int64_t now = QuorvelTime::ToUnixTime(Clock::UnbiasedUtc());
  const std::pair<int64_t, int32_t> left[] = {{6 * HOUR, 15}, {60, 1}, {30 * HOUR, 30}};
  for (const auto& [seconds, dust] : left) {
    Saved().pickSinkLastBlockEmpty = now - 12 * HOUR + seconds;
    EXPECT_EQ(Store().GetRunicResetCost(), dust) << seconds;
  }
  // Without the dust the refill offers more, but only where it can be bought.
  Application::SetOffline(true);
  Store().ResetWithRunic();
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>(), nullptr);
  Application::SetOffline(false);
  Store().ResetWithRunic();
  EXPECT_NE(UIScreenManager::Instance()->GetActiveScreen<UISimplePopup>(), nullptr);
  UIScreenManager::Instance()->DestroyAllScreens();
  // Picks never refill for less than an hour of income.
  GameData::Instance()->picksPS = 100;
  Saved().pickSinkLastBlockEmpty = now - 12 * HOUR + 1;
  EXPECT_DOUBLE_EQ(Store().GetPickResetCost(), 360000);
}

TEST_F(PickSyncTest, TheFirstTutorialsHideThePanelAndThePickStoreTutorialFillsItsChestSooner) {
  Resources::Instantiate(UIBlockSyncTab::TEMPLATE);
  Frames::Step();
  UIBlockSyncTab& panel = *UIBlockSyncTab::Instance();
  const CanvasGroup& group = *GameObject::FindAnywhere("BlockSyncArea")->GetComponent<CanvasGroup>();
  EXPECT_EQ(group.Alpha(), 0);
  EXPECT_FALSE(group.BlocksRaycasts()) << "a new player cannot touch the panel";
  SaveData::Instance().tutorialsCompleted = {"fte1_swing", "fte2_buy", "fte11_fire"};
  panel.CheckFTE();
  EXPECT_EQ(group.Alpha(), 1);
  EXPECT_TRUE(group.BlocksRaycasts());
  EXPECT_EQ(Store().GetPickSinkBlocksForChest(), GameBalance::gameBalance().tutBlocksRequiredForChest);
  SaveData::Instance().tutorialsCompleted.push_back("fte6_pickstore");
  EXPECT_EQ(Store().GetPickSinkBlocksForChest(), GameBalance::gameBalance().pickSyncBlocksPerChest);
}

TEST_F(PickSyncTest, ThePanelBuysUntilItsChestIsClaimed) {
  SaveData::Instance().tutorialsCompleted = {"fte1_swing", "fte2_buy", "fte11_fire", "fte6_pickstore"};
  Resources::Instantiate(UIBlockSyncTab::TEMPLATE);
  Frames::Step();
  UIBlockSyncTab& panel = *UIBlockSyncTab::Instance();
  panel.OnMoveButton();
  ASSERT_TRUE(panel.IsOpen());
  ASSERT_FALSE(panel.Buttons().empty());
  panel.On25xButton();
  int buys = 0;
  while (SaveData::Instance().pickSyncSaveData->pickSyncPicks < 100 && buys < 10) {
    if (Store().IsPickStoreClosed()) panel.OnResetRunicButton();  // the first refills are free
    panel.OnBuyButton();
    ++buys;
  }
  EXPECT_DOUBLE_EQ(Saved().pickSyncPicks, 100);
  EXPECT_EQ(Saved().pickSinkFreeRefills, 1);
  ChestController::CreateSingleton();
  const int32_t opened = SaveData::Instance().chestsOpened;
  panel.OnClaimChest();
  EXPECT_DOUBLE_EQ(Saved().pickSyncPicks, 0);
  EXPECT_EQ(SaveData::Instance().chestsOpened, opened + 1);
  panel.CloseMenu();
  EXPECT_FALSE(panel.IsOpen());
}

// The blocks on offer are pictures alone: the tap that chooses one names it beside it, with how many are held.
TEST_F(PickSyncTest, ATapOnABlockChoosesItAndNamesIt) {
  SaveData::Instance().tutorialsCompleted = {"fte1_swing", "fte2_buy", "fte11_fire", "fte6_pickstore"};
  Resources::Instantiate(UIBlockSyncTab::TEMPLATE);
  Frames::Step();
  UIBlockSyncTab& panel = *UIBlockSyncTab::Instance();
  panel.OnMoveButton();
  ASSERT_FALSE(panel.Buttons().empty());
  UIBlockSyncButton& last = *panel.Buttons().back();
  last.OnClick();
  Frames::Step();
  const kit::Toast* toast = panel.Object().GetComponentInChildren<kit::Toast>();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->Object().GetComponentInChildren<Label>()->Text(),
            last.selectedBlock->NameLocalized() + ": " +
                std::to_string(GameData::GetInventoryCount(*last.selectedBlock)) + " held");
}

// The runic refill is free only a few times in a whole game, and the empty panel says how many of those are left.
TEST_F(PickSyncTest, TheEmptyPanelSaysHowManyFreeRefillsAreLeftWhileAnyIs) {
  SaveData::Instance().tutorialsCompleted = {"fte1_swing", "fte2_buy", "fte11_fire", "fte6_pickstore"};
  Resources::Instantiate(UIBlockSyncTab::TEMPLATE);
  Frames::Step();
  UIBlockSyncTab& panel = *UIBlockSyncTab::Instance();
  panel.OnMoveButton();
  Saved().pickSinkBlocksLeft = 1;
  panel.OnBuyButton();
  ASSERT_TRUE(Store().IsPickStoreClosed());
  const GameObject* note = GameObject::FindAnywhere("BlockSyncFreeRefills");
  ASSERT_NE(note, nullptr);
  struct Case {
    int32_t used;
    std::string shown;
  };
  // A free refill can always be taken; one for dust looks payable only while the dust is there, as every price does.
  const auto* refill = GameObject::FindAnywhere("BlockSyncRefillRunic")->GetComponent<kit::PriceButton>();
  ASSERT_NE(refill, nullptr);
  RunicDust::CreateSingleton();
  RunicDust::SetBalance(0);
  for (const Case& c : {Case{0, "3 of 3"}, Case{2, "1 of 3"}, Case{3, ""}}) {
    Saved().pickSinkFreeRefills = c.used;
    Clock::Advance(1);
    Frames::Step();
    EXPECT_EQ(note->ActiveInHierarchy(), !c.shown.empty()) << c.used;
    if (!c.shown.empty()) EXPECT_NE(note->GetComponent<Label>()->Text().find(c.shown), std::string::npos) << c.used;
    EXPECT_EQ(refill->IsAffordable(), !c.shown.empty()) << c.used;
  }
  RunicDust::SetBalance(Store().GetRunicResetCost());
  Frames::Step();
  EXPECT_TRUE(refill->IsAffordable());
}

// The pull tab is a button, not a label on the card, and the open panel keeps it and its chest meter within the screen
// whichever way it is turned: sideways, too short for the whole panel, the tab stands at its top and the line that
// says what the panel is for gives way; upright the tab hangs under the panel and every line shows.
TEST_F(PickSyncTest, TheOpenPanelKeepsItsCloseButtonAndItsMeterOnScreenEitherWay) {
  SaveData::Instance().tutorialsCompleted = {"fte1_swing", "fte2_buy", "fte11_fire", "fte6_pickstore"};
  GameObject& root = *Resources::Instantiate(UIBlockSyncTab::TEMPLATE);
  Frames::Step();
  UIBlockSyncTab::Instance()->OnMoveButton();
  const auto named = [&root](std::string_view name) {
    std::vector<GameObject*> open{&root};
    while (!open.empty()) {
      GameObject* part = open.back();
      open.pop_back();
      if (part->Name() == name) return part;
      for (GameObject* child : part->Children()) open.push_back(child);
    }
    return static_cast<GameObject*>(nullptr);
  };
  for (const Vec2& screen : {Vec2(1280, 720), Vec2(960, 540), Vec2(1920, 1080), Vec2(720, 1280)}) {
    Canvases::SetScreenSize(screen);
    Frames::Run(4);
    const bool sideways = screen.x > screen.y;
    GameObject* close = named("BlockSyncPull");
    GameObject* claim = named("BlockSyncClaim");
    GameObject* meter = claim ? claim->Parent() : nullptr;
    GameObject* explain = named("BlockSyncExplain");
    ASSERT_TRUE(close && meter && explain);
    EXPECT_NE(close->GetComponent<Image>()->GetColor(), Theme::Of(Tone::Card)) << "a face of its own";
    const Rect shown{0, 0, screen.x, screen.y};
    for (GameObject* part : {close, meter}) {
      const Rect rect = kit::ScreenRectOf(RectOf(*part));
      EXPECT_GE(rect.y, shown.y - 0.5f) << part->Name() << " at " << screen.x << "x" << screen.y;
      EXPECT_LE(rect.y + rect.height, shown.height + 0.5f) << part->Name() << " at " << screen.x;
    }
    const Rect tab = kit::ScreenRectOf(RectOf(*close));
    const Rect bar = kit::ScreenRectOf(RectOf(*meter));
    EXPECT_EQ(tab.y > bar.y, sideways) << "the tab stands over the meter sideways only, at " << screen.x;
    // With no furnace lit, the light beside the tab gives its room up: the tab lines up with the rows of the panel.
    EXPECT_NEAR(tab.x, bar.x, 1) << "the tab lined up with the meter, at " << screen.x;
    if (!sideways) EXPECT_TRUE(explain->ActiveSelf());
  }
}

// The meter stops at a chest's worth: a purchase it cannot take whole says so before it is made, and a full meter
// says so until its chest is claimed.
TEST_F(PickSyncTest, AMeterThatCannotTakeAWholePurchaseSaysSoUntilItsChestIsClaimed) {
  SaveData::Instance().tutorialsCompleted = {"fte1_swing", "fte2_buy", "fte11_fire", "fte6_pickstore"};
  Resources::Instantiate(UIBlockSyncTab::TEMPLATE);
  Frames::Step();
  UIBlockSyncTab& panel = *UIBlockSyncTab::Instance();
  panel.OnMoveButton();
  ASSERT_TRUE(panel.IsOpen());
  Saved().pickSyncPicks = 98;
  panel.On5xButton();
  const GameObject* shown = GameObject::FindAnywhere("BlockSyncMeterNote");
  ASSERT_NE(shown, nullptr);
  const Label& note = *shown->GetComponent<Label>();
  EXPECT_EQ(note.Term(), "BLOCK_SYNC/MeterRoom");
  EXPECT_EQ(note.Text(), "Only 2 of these 5 blocks fill the chest meter: the rest go to your bag.");
  Saved().pickSyncPicks = 99;
  panel.On5xButton();
  EXPECT_NE(note.Text().find("Only 1 of these 5 blocks fills"), std::string::npos) << note.Text();
  Saved().pickSyncPicks = 98;
  panel.On1xButton();
  EXPECT_FALSE(note.Object().ActiveSelf()) << "one more block fits";
  panel.On5xButton();
  panel.OnBuyButton();
  EXPECT_DOUBLE_EQ(Saved().pickSyncPicks, 100);
  EXPECT_EQ(note.Term(), "BLOCK_SYNC/MeterFull");
  ChestController::CreateSingleton();
  panel.OnClaimChest();
  EXPECT_FALSE(note.Object().ActiveSelf()) << "claimed: the next chest's meter has room";
}

TEST_F(PickSyncTest, APurchaseGlowsThePicksRedAndAShortStockPopsItsText) {
  SaveData::Instance().tutorialsCompleted = {"fte1_swing", "fte2_buy", "fte11_fire", "fte6_pickstore"};
  Resources::Instantiate(UIBlockSyncTab::TEMPLATE);
  Frames::Step();
  UIBlockSyncTab& panel = *UIBlockSyncTab::Instance();
  panel.OnMoveButton();
  ASSERT_TRUE(panel.IsOpen());
  EXPECT_FALSE(panel.latestBiomeAnimation->Object().ActiveSelf()) << "no hint in the newest biome";
  panel.OnBuyButton();
  EXPECT_TRUE(UIPickCount::PPSRedPulse);
  Frames::RunFor(0.6);
  EXPECT_FALSE(UIPickCount::PPSRedPulse) << "the glow lasts half a second";

  SaveData::Instance().pickSyncSaveData->pickSinkBlocksLeft = 3;
  panel.On25xButton();
  panel.OnBuyButton();
  Frames::RunFor(0.05);
  EXPECT_GT(panel.blocksLeftErrorAni->GetTransform().LocalScale().x, 1) << "the stock text swells";
  // A refused buy says why beside the button: too few blocks left, or too few picks.
  const auto said = [&panel] {
    const kit::Toast* toast = panel.Object().Root().GetComponentInChildren<kit::Toast>();
    const Label* words = toast ? toast->Object().GetComponentInChildren<Label>() : nullptr;
    return words ? words->Term() : std::string();
  };
  EXPECT_EQ(said(), "BLOCK_SYNC/TooFewLeft");
  panel.OnMaxButton();
  SaveData::Instance().currentPicks = 0;
  panel.OnBuyButton();
  Frames::Step();
  EXPECT_EQ(said(), "BLOCK_SYNC/TooFewPicks");
}

}  // namespace
