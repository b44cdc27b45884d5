/*
 * Opens the pickaxe store and inventory in a launched game, calls their click handlers directly
 * and then checks two sides: what the game data now holds, and what the screens show. The tests
 * share the game's singletons, so the order matters: unlocks, blocks and prestige are put in
 * place, a menu is opened or redrawn, the handler runs, and frames are stepped before anything
 * that moves or opens over time is read. Several tests end by running the same action under the
 * opposite condition, which shows that the condition alone made the difference.
 */
#include <gtest/gtest.h>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/Layout.h"
#include "engine/data/Terms.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "game/items/ItemCost.h"
#include "game/store/StoreItemAvailablePip.h"
#include "mining/BlockData.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "pickaxes/ui/UIPickaxeInventoryTab.h"
#include "pickaxes/ui/UIPickaxePopups.h"
#include "pickaxes/ui/UIPickaxeStoreTab.h"
#include "save/SaveData.h"
#include "tests/support/MainGame.h"
#include "ui/kit/IconCell.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Room.h"
#include "ui/kit/Toast.h"
#include "ui/legacy/FlybyPopup.h"
#include "ui/legacy/PopupViewController.h"

namespace {

/// A launched game with the pickaxe screens at hand.
class PickaxeScreensTest : public testing::Test {
 protected:
  // Opens the screen on every call rather than looking up one already open. A test therefore keeps
  // the reference it gets, and calls this again only when it means to reopen the store.
  UIPickaxeStoreTab& Store() {
    return *game.OpenMenu("StoreScreen", 1).GetComponentInChildren<UIPickaxeStoreTab>(true);
  }
  UIPickaxeInventoryTab& Inventory() {
    return *game.OpenMenu("InventoryMenu", 1).GetComponentInChildren<UIPickaxeInventoryTab>(true);
  }
  // Matches by the address of the data, not by id. The row stays owned by the store, and null
  // means the store does not list the pickaxe, which is itself an expected result after a
  // purchase.
  static const PickaxeStoreRow* RowOf(const UIPickaxeStoreTab& store, const PickaxeData& pickaxe) {
    for (const auto& row : store.Rows()) {
      if (row->pick == &pickaxe) return row.get();
    }
    return nullptr;
  }
  // Matches by address as RowOf does, and gives null when the tab has no cell for the pickaxe.
  static UIPickaxeInventoryItem* ItemOf(const UIPickaxeInventoryTab& tab, const PickaxeData& pickaxe) {
    for (const auto& item : tab.Items()) {
      if (item->pickaxeData == &pickaxe) return item.Get();
    }
    return nullptr;
  }
  // Compares the name of the topmost screen's object, and is false when no screen is open at all.
  static bool TopIs(const std::string& screen) {
    const UIScreen* top = UIScreenManager::Instance()->GetActiveScreen();
    return top && top->Object().Name() == screen;
  }

  // GoogleTest builds a new fixture for each test, so the game is launched before each test body
  // and torn down after it.
  MainGame game;
};

// Follows one purchase through its whole life: the row moves to the front, is bought, stays in
// place as a bought line, the store closes, and a reopened store no longer lists it.
TEST_F(PickaxeScreensTest, AStoreRowPaidExactlyIsAffordableFirstAndBuysThePickaxe) {
  PickaxeData& clay = *PickaxeData::ClayPickaxe();
  UIPickaxeStoreTab& store = Store();
  const PickaxeStoreRow* row = RowOf(store, clay);
  ASSERT_NE(row, nullptr);
  ASSERT_FALSE(row->skipped);
  const int32_t price = row->iCost.cost();
  // Grants the price to the block, so a count of 0 after the purchase shows both that the payment
  // was taken in full and that nothing else was held.
  GameData::AddBlockToInventory(*row->iCost.currencyBlockData, price);
  // The order of the rows is checked only after this redraw, since the blocks arrived after the
  // store was opened. The row pointer was taken earlier and is used again below, so a redraw has
  // to keep the row objects alive.
  store.UpdateView();
  // Skipped rows remain in the list, so the leading row is the first one that is not skipped, not
  // simply the first element.
  const auto first = std::ranges::find_if(store.Rows(), [](const auto& r) { return !r->skipped; });
  EXPECT_EQ(first->get(), row) << "the one row the player can pay leads";
  EXPECT_TRUE(row->IsAffordable());

  // The line's object is named after the pickaxe's id. Its prefix changes from PickaxeRow- to
  // PickaxeRowBought- with the purchase, so the two lookups in this test tell the two states
  // apart.
  GameObject* buy = store.Object().Find("Scroll/PickaxeStoreList/PickaxeRow-" + clay.id);
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->GetComponentInChildren<kit::PriceButton>()->Amount().Text(), std::to_string(price));
  // Remembered before the purchase, because both later checks compare the bought line against this
  // place.
  const int place = buy->SiblingIndex();
  // Rows() gives read-only rows, while the handler takes one it may change: skipped is false
  // before this call and true after it.
  store.OnBuyButton(const_cast<PickaxeStoreRow&>(*row));
  EXPECT_TRUE(PickaxeController::IsUnlocked(clay));
  EXPECT_EQ(GameData::GetInventoryCount(*row->iCost.currencyBlockData), 0);
  EXPECT_TRUE(row->skipped);
  // The line stays where it stood and says it was bought, and a word names what was bought.
  GameObject* bought = store.Object().Find("Scroll/PickaxeStoreList/PickaxeRowBought-" + clay.id);
  ASSERT_NE(bought, nullptr);
  EXPECT_TRUE(bought->ActiveSelf());
  // Paid for, it is no longer affordable, but it does not fall behind the rows the player cannot pay.
  EXPECT_EQ(bought->SiblingIndex(), place);
  store.UpdateView();
  EXPECT_EQ(bought->SiblingIndex(), place) << "a redraw leaves the bought line where it stood";
  const kit::PriceButton& sold = *bought->GetComponentInChildren<kit::PriceButton>();
  EXPECT_EQ(sold.Amount().Term(), "PICKAXE_SCREENS/ROW_BOUGHT");
  EXPECT_FALSE(sold.GetButton().IsInteractable());
  // Searches the whole world instead of the store's own objects, so the same check still works
  // once the store is gone. It compares the label's term and not its text, which keeps it
  // independent of the language, and a toast counts only while it is active in the hierarchy.
  const auto named = [] {
    for (const kit::Toast* toast : World::Get().FindAll<kit::Toast>()) {
      const Label* words = toast->Object().GetComponentInChildren<Label>();
      if (toast->Object().ActiveInHierarchy() && words && words->Term() == "PICKAXE_SCREENS/BoughtInHand") return true;
    }
    return false;
  };
  EXPECT_TRUE(named()) << "the purchase says what was bought, and that it is in hand";
  Frames::Step();
  EXPECT_FALSE(TopIs("StoreScreen")) << "a purchase returns to the wall";
  // Upright the store closes with the purchase; the word stays on the wall for its moment.
  Frames::RunFor(0.5);
  EXPECT_TRUE(named()) << "the word outlives the store it was bought in";
  // Opened again, once it has closed, the store no longer lists it.
  Frames::RunFor(1.0);
  UIPickaxeStoreTab& again = Store();
  Frames::Step();
  EXPECT_EQ(again.Object().Find("Scroll/PickaxeStoreList/PickaxeRowBought-" + clay.id), nullptr);
  EXPECT_EQ(RowOf(again, clay), nullptr);
  // The word told the truth: once it has spun in, the bought pickaxe is the one held.
  Frames::RunFor(3.0);
  EXPECT_EQ(PickaxeController::ActivePickaxe(), &clay);
}

// Sideways a menu always stands beside the wall: a purchase takes the screens back to their start there too, and the
// items stand where the store stood while the new pickaxe spins in on the wall, the word of it on the wall.
TEST_F(PickaxeScreensTest, SidewaysAPurchaseTakesTheStoreAwayAndTheItemsStandBesideTheWall) {
  // The window is turned sideways and given three frames before the store opens, so the purchase
  // happens in the sideways arrangement from the start.
  Canvases::SetScreenSize({960, 540});
  Input::Resize({960, 540});
  Input::NextFrame();
  Frames::Run(3);
  PickaxeData& clay = *PickaxeData::ClayPickaxe();
  UIPickaxeStoreTab& store = Store();
  ASSERT_TRUE(TopIs("StoreScreen"));
  const PickaxeStoreRow* row = RowOf(store, clay);
  ASSERT_NE(row, nullptr);
  GameData::AddBlockToInventory(*row->iCost.currencyBlockData, row->iCost.cost());
  store.UpdateView();
  store.OnBuyButton(const_cast<PickaxeStoreRow&>(*row));
  EXPECT_TRUE(PickaxeController::IsUnlocked(clay));
  Frames::Run(3);
  // Asks for the store by name, because a false TopIs would also fit a store that is merely
  // covered by another screen.
  EXPECT_EQ(UIScreenManager::Instance()->GetActiveScreen("StoreScreen"), nullptr) << "the store is gone";
  EXPECT_TRUE(TopIs("InventoryMenu")) << "and the items stand beside the wall";
  const auto named = [] {
    for (const kit::Toast* toast : World::Get().FindAll<kit::Toast>()) {
      const Label* words = toast->Object().GetComponentInChildren<Label>();
      if (toast->Object().ActiveInHierarchy() && words && words->Term() == "PICKAXE_SCREENS/BoughtInHand") return true;
    }
    return false;
  };
  EXPECT_TRUE(named()) << "the word of the purchase stands on the wall, not in the store that went";
  Frames::RunFor(5.0);
  EXPECT_EQ(PickaxeController::ActivePickaxe(), &clay);
}

// Takes the pip through its four cases: nothing to pay with, payable but too far off, payable and
// on offer, and already owned.
TEST_F(PickaxeScreensTest, TheStorePipLightsForALockedPickaxeOfAnOpenBiomeThePlayerCanPay) {
  GameObject& marker = GameObject::Create("Pip");
  auto& pip = GameObject::Create("Button").AddComponent<StoreItemAvailablePip>();
  // With the gear check off and the pickaxe check on, only a pickaxe can light the marker.
  pip.useGearBuy = false;
  pip.usePickaxeBuy = true;
  pip.targetObject = marker;
  // Tops the block up to exactly the price instead of adding the whole price. With a price of 50
  // and 20 blocks held it adds 30, so blocks held already never leave the player with more than
  // intended.
  const auto pay = [](const PickaxeData& pickaxe) {
    const BlockData& block = *PickaxeController::GetPurchaseBlock(pickaxe);
    const int32_t price = ItemCost(&block, PickaxeController::GetBlockCost(pickaxe), true, true).cost();
    GameData::AddBlockToInventory(block, price - GameData::GetInventoryCount(block));
  };
  // Runs the pip's check by hand before reading the marker, so each answer reflects the state at
  // that moment and no frames need to pass.
  const auto lit = [&] {
    pip.CheckToSetTargetActive();
    return marker.ActiveSelf();
  };
  EXPECT_FALSE(lit());
  pay(*PickaxeData::GlowstonePickaxe());
  EXPECT_FALSE(lit()) << "the nether is still far off";
  PickaxeData& clay = *PickaxeData::ClayPickaxe();
  pay(clay);
  EXPECT_TRUE(lit());
  PickaxeController::Instance()->UnlockPickaxe(clay, false);
  EXPECT_FALSE(lit()) << "an owned pickaxe is no longer on sale";
}

TEST_F(PickaxeScreensTest, EveryPickaxeChangeIsRefusedWhileThePowerIsActive) {
  PickaxeData& clay = *PickaxeData::ClayPickaxe();
  PickaxeController::Instance()->UnlockPickaxe(clay, false);
  // Leaves room for levels above the first, so the refused upgrade further down cannot be put down
  // to the prestige's level limit.
  SaveData::Instance().prestigeLevel = 3;
  UIPickaxeInventoryTab& tab = Inventory();
  // A drawn pickaxe is refused as an ordinary one is.
  CustomPickaxeData drawn;
  drawn.id = "Drawn";
  drawn.isCustomPickaxe = true;
  // Borrows the clay pickaxe's sprites, so the drawn pickaxe has pictures without anything being
  // painted.
  drawn.pickaxeLevelSprites = clay.pickaxeLevelSprites;
  GameObject& holder = GameObject::Create("DrawnItem");
  auto& custom = holder.AddComponent<UICustomPickaxeInventoryItem>();
  custom.Setup(drawn);
  // Something is drawn, so that a tap equips it rather than opening the creator.
  custom.pickaxeCreatorSaveData.emplace();
  UIPickaxeInventoryItem* ordinary = ItemOf(tab, clay);
  ASSERT_NE(ordinary, nullptr);
  PickaxeData* before = PickaxeController::ActivePickaxe();
  GameData::AddBlockToInventory(*PickaxeController::GetPurchaseBlock(*before), 100);

  PickaxePowerController::SetState(PowerState::Active);
  ASSERT_TRUE(PickaxePowerController::IsActive());
  // A braced list needs a single element type, hence the cast of the custom item to the base class
  // that both items share.
  for (UIPickaxeInventoryItem* item : {ordinary, static_cast<UIPickaxeInventoryItem*>(&custom)}) {
    item->OnPickAxeClick();
    // Thirty frames give a wrongly accepted tap time to take effect, so an unchanged pickaxe means
    // more than it would directly after the click.
    Frames::Run(30);
    EXPECT_EQ(PickaxeController::ActivePickaxe(), before) << item->Object().Name();
    EXPECT_TRUE(TopIs("SimplePopup")) << item->Object().Name();
    // Clears the popup before the next item is tapped; otherwise the second check could pass on
    // the popup left by the first.
    UIScreenManager::Instance()->BackToRoot();
    Frames::Step();
  }
  const int32_t level = PickaxeController::GetLevel(*before);
  // These two calls go past the screens straight to the game data, which has to refuse on its own
  // and leave the level as it was.
  EXPECT_FALSE(GameData::Instance()->upgradePickaxeWithBlock(*before, 1));
  EXPECT_FALSE(GameData::Instance()->purchasePickaxeWithBlock(*PickaxeData::FlowerPickaxe(), {}));
  EXPECT_EQ(PickaxeController::GetLevel(*before), level);

  // The counter-check: with the power ended, the same tap on the same item equips the pickaxe, so
  // the power was what stopped it before.
  PickaxePowerController::SetState(PowerState::End);
  UIScreenManager::Instance()->BackToRoot();
  ordinary->OnPickAxeClick();
  Frames::Run(120);
  EXPECT_EQ(PickaxeController::ActivePickaxe(), &clay);
}

TEST_F(PickaxeScreensTest, TheUpgradeOffersAsManyLevelsAsThePriceAndThePrestigeAllow) {
  PickaxeData& clay = *PickaxeData::ClayPickaxe();
  PickaxeController::Instance()->UnlockPickaxe(clay, false);
  SaveData::Instance().prestigeLevel = 4;  // levels up to 5: four more
  const int64_t cost = PickaxeController::GetBlockCost(clay);
  // The table below needs a price above 1. At a price of 1 its third case would hold 1 * 2 + 1 = 3
  // blocks, enough for three levels instead of the two expected.
  ASSERT_GT(cost, 1);
  struct Case {
    int64_t held;
    int32_t levels;
  };
  // Every level costs the same number of blocks here. At a price of 10, holding 9 buys no level,
  // 10 buys one and 21 buys two with one block left over, while 400 would pay for forty but stops
  // at the four the prestige allows.
  for (const Case& c : {Case{cost - 1, 0}, Case{cost, 1}, Case{cost * 2 + 1, 2}, Case{cost * 40, 4}}) {
    EXPECT_EQ(UIPickaxeInventoryTab::AffordableBlockLevels(clay, c.held), c.levels) << c.held;
  }

  const std::vector<PickaxeData*> all = PickaxeController::GetAllPickaxeDatas();
  // Picks a pickaxe by its properties instead of by name: the first one priced in a runic block
  // that is not a vanity one. The double dereference goes from iterator to pointer to object, so
  // the content must hold at least one such pickaxe.
  PickaxeData& runic = **std::ranges::find_if(
      all, [](PickaxeData* p) { return PickaxeController::IsRunicBlock(p->currencyBlockData.Get()) && !p->isVanity; });
  PickaxeController::Instance()->UnlockPickaxe(runic, false);
  ASSERT_TRUE(PickaxeController::CanUpgradeWithPicks(runic));
  const int32_t level = PickaxeController::GetLevel(runic);
  // Picks are priced level by level, so the cost of two levels is the sum of two lookups and not
  // twice the first. With prices of 100 and 150, 250 picks buy two levels and 249 only one.
  const double first = PickaxeController::PickUpgradeCost(runic, level);
  const double second = PickaxeController::PickUpgradeCost(runic, level + 1);
  EXPECT_EQ(UIPickaxeInventoryTab::AffordablePickLevels(runic, first + second), 2);
  EXPECT_EQ(UIPickaxeInventoryTab::AffordablePickLevels(runic, first + second - 1), 1);
  EXPECT_EQ(UIPickaxeInventoryTab::AffordablePickLevels(clay, 1e300), 0) << "block pickaxes take no picks";
}

TEST_F(PickaxeScreensTest, ABlockUpgradeRaisesTheEquippedPickaxeAndTheSixthShortfallShowsTheMessage) {
  PickaxeData& clay = *PickaxeData::ClayPickaxe();
  PickaxeController::Instance()->UnlockPickaxe(clay, false);
  SaveData::Instance().prestigeLevel = 4;
  // The tab's upgrade buttons act on the equipped pickaxe, so clay is equipped before the
  // inventory opens.
  ASSERT_TRUE(PickaxeController::setActivePickaxe(clay));
  UIPickaxeInventoryTab& tab = Inventory();
  const BlockData& block = *PickaxeController::GetPurchaseBlock(clay);
  // Pays for exactly one level. The first click uses it all up, and each click after that is a
  // shortfall.
  GameData::AddBlockToInventory(block, PickaxeController::GetBlockCost(clay));
  tab.OnBlockUpgradeClick();
  EXPECT_EQ(PickaxeController::GetLevel(clay), 2);
  EXPECT_EQ(GameData::GetInventoryCount(block), 0);

  // Stops one short of the limit: with a limit of six it clicks five times and sees the count go
  // from 1 to 5. The click after the loop is the one that reaches the limit and resets the count
  // to 0.
  for (int failure = 1; failure < UIPickaxeInventoryTab::ErrorsBeforeMessage; ++failure) {
    tab.OnBlockUpgradeClick();
    EXPECT_EQ(tab.ErrorCount(), failure);
  }
  tab.OnBlockUpgradeClick();
  EXPECT_EQ(tab.ErrorCount(), 0) << "the sixth shortfall shows the message and starts counting again";
  // The cast gives null when the current view is not a flyby, so the assertion below covers both a
  // missing popup and one of another kind.
  const auto* flyby = dynamic_cast<const FlybyPopup*>(ResourceManager::PopupViewController->CurrentView());
  ASSERT_NE(flyby, nullptr);
  // The expected title comes from a popup built for the same block, so the test does not repeat
  // its wording.
  EXPECT_EQ(flyby->Title(), FlybyPopup(block, 1).Title()) << "the block's own message";
  EXPECT_EQ(flyby->Duration(), 2.5f);
  EXPECT_EQ(PickaxeController::GetLevel(clay), 2);
}

TEST_F(PickaxeScreensTest, TooLittleRunicDustForALevelFliesByAndOpensTheStore) {
  PickaxeData& boss = *PickaxeData::BroomPickaxe();
  PickaxeController::Instance()->UnlockPickaxe(boss, false);
  SaveData::Instance().prestigeLevel = 4;
  ASSERT_TRUE(PickaxeController::setActivePickaxe(boss));
  // Guards the premise: the runic path is only tested if this pickaxe is in fact paid for in a
  // runic block. No dust is granted, so the click falls short.
  ASSERT_TRUE(PickaxeController::IsRunicBlock(PickaxeController::GetPurchaseBlock(boss)));
  UIPickaxeInventoryTab& tab = Inventory();
  tab.OnRunicUpgradeClick();
  const auto* flyby = dynamic_cast<const FlybyPopup*>(ResourceManager::PopupViewController->CurrentView());
  ASSERT_NE(flyby, nullptr);
  EXPECT_EQ(flyby->Title(), "Oh noes!");
  EXPECT_EQ(flyby->Message(), "Need more Runic!");
  EXPECT_EQ(flyby->Duration(), 1);
  // The flyby is there straight after the click, while the screen is checked one frame later. That
  // screen is UIStoreScreen, not the StoreScreen that Store() opens.
  Frames::Step();
  EXPECT_TRUE(TopIs("UIStoreScreen"));
  EXPECT_EQ(tab.ErrorCount(), 0) << "runic shortfalls are not counted";
}

TEST_F(PickaxeScreensTest, TheUpgradePanelSlidesOpenOnceThePickaxeCanBeUpgradedAndShutAgain) {
  PickaxeData& clay = *PickaxeData::ClayPickaxe();
  PickaxeController::Instance()->UnlockPickaxe(clay, false);
  // The highest level is one above the prestige, so at prestige 0 a level 1 pickaxe is already at
  // its limit.
  SaveData::Instance().prestigeLevel = 0;
  ASSERT_TRUE(PickaxeController::setActivePickaxe(clay));
  UIPickaxeInventoryTab& tab = Inventory();
  GameObject& panel = *tab.upgradeRoot;
  ASSERT_FALSE(panel.ActiveSelf()) << "a pickaxe at the prestige's level cannot be upgraded";

  SaveData::Instance().prestigeLevel = 4;
  // The prestige is written directly into the save, so the event is raised by hand to make the tab
  // look at it again.
  GameData::Instance()->OnPickaxeUpgradeEvent();
  // Lands inside the slide, where alpha is strictly between 0 and 1. The further 0.3 seconds below
  // bring the total to 0.5, by which time the slide must be over.
  Frames::RunFor(0.2);
  ASSERT_TRUE(panel.ActiveSelf());
  const float alpha = panel.GetComponent<CanvasGroup>()->Alpha();
  EXPECT_GT(alpha, 0);
  EXPECT_LT(alpha, 1) << "halfway through the slide";
  // During the slide the panel asks for a height of its own. A negative value afterwards means
  // that it no longer asks for one, and its content decides.
  const float height = panel.GetComponent<LayoutElement>()->PreferredHeight();
  EXPECT_GT(height, 0);
  Frames::RunFor(0.3);
  EXPECT_EQ(panel.GetComponent<CanvasGroup>()->Alpha(), 1);
  EXPECT_LT(panel.GetComponent<LayoutElement>()->PreferredHeight(), 0) << "the card is left to its own height";
  EXPECT_TRUE(panel.GetComponent<CanvasGroup>()->Interactable());

  SaveData::Instance().prestigeLevel = 0;
  GameData::Instance()->OnPickaxeUpgradeEvent();
  // Read with no frame in between: taps are cut off at once, although the panel stays active until
  // it has slid shut.
  EXPECT_FALSE(panel.GetComponent<CanvasGroup>()->Interactable()) << "a closing panel takes no more taps";
  Frames::RunFor(0.5);
  EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(PickaxeScreensTest, ALockedPickaxeExplainsItselfAndTheInfoPopupShowsTheEquippedOne) {
  UIPickaxeInventoryTab& tab = Inventory();
  PickaxeData& flower = *PickaxeData::FlowerPickaxe();
  ItemOf(tab, flower)->OnPickAxeClick();
  Frames::Step();
  auto* locked = UIScreenManager::Instance()->GetActiveScreen<UIPickaxeLockedPopup>();
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ(locked->Pickaxe(), &flower);
  EXPECT_EQ(locked->reasonText->Text(), Terms::Get("UI_POPUP/PICKAXE_LOCKED_STORE")) << "a pickaxe of the open plains";
  // Tapping a locked pickaxe only explains it; the starting pickaxe stays equipped.
  EXPECT_EQ(PickaxeController::ActivePickaxe(), PickaxeController::WoodPickaxe());
  UIScreenManager::Instance()->BackToRoot();
  tab.OnInfoButton();
  Frames::Step();
  auto* info = UIScreenManager::Instance()->GetActiveScreen<UIPickaxeInfoPopup>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Pickaxe(), PickaxeController::ActivePickaxe());
  EXPECT_FALSE(info->CrossPromoButton->ActiveSelf());
  // Feeds new data to the popup that is already open. Going on to Larkspin and back to wood shows
  // that the button is switched both ways and does not stay on from the previous pickaxe.
  info->SetData(*PickaxeData::LarkspinPickaxe());
  EXPECT_TRUE(info->CrossPromoButton->ActiveSelf()) << "the other game's hero points to it";
  info->SetData(*PickaxeController::WoodPickaxe());
  EXPECT_FALSE(info->CrossPromoButton->ActiveSelf());
}

// An owned pickaxe's cell has a star of its own: a tap on it marks the pickaxe a favourite without equipping it, moves
// it into the favourites and back; a locked pickaxe has none.
TEST_F(PickaxeScreensTest, TheStarOnACellMarksItsPickaxeAFavouriteWithoutEquippingIt) {
  PickaxeData& clay = *PickaxeData::ClayPickaxe();
  PickaxeController::Instance()->UnlockPickaxe(clay, false);
  UIPickaxeInventoryTab& tab = Inventory();
  UIPickaxeInventoryItem& item = *ItemOf(tab, clay);
  ASSERT_NE(item.favoriteStar.Get(), nullptr);
  // favoriteStar is only the picture; the button that takes the tap sits on its parent, which is
  // also the object hidden for a locked pickaxe.
  Button* star = item.favoriteStar->Object().Parent()->GetComponent<Button>();
  ASSERT_NE(star, nullptr);
  EXPECT_TRUE(star->Object().ActiveInHierarchy());
  EXPECT_FALSE(ItemOf(tab, *PickaxeData::FlowerPickaxe())->favoriteStar->Object().Parent()->ActiveSelf())
      << "a locked pickaxe has no star";
  // The cell itself is moved between grids, so its parent tells where it is. The main grid is
  // remembered here to recognise the return.
  GameObject* mainGrid = item.Object().Parent();

  star->Press();
  EXPECT_TRUE(PickaxeController::IsFavorited(clay));
  EXPECT_EQ(PickaxeController::ActivePickaxe(), PickaxeController::WoodPickaxe());
  EXPECT_NE(item.Object().Parent(), mainGrid) << "in the favourites now";

  star->Press();
  EXPECT_FALSE(PickaxeController::IsFavorited(clay));
  EXPECT_EQ(item.Object().Parent(), mainGrid);

  // The equipped pickaxe's own button wears the same full or hollow star.
  const Image& top = *tab.favouriteTop->Object().Find("Picture")->GetComponent<Image>();
  EXPECT_EQ(top.GetSprite(), kit::PictureOf("ui/star_empty"));
  // This button works on the equipped pickaxe, which is still the wooden one, so the presses on
  // clay's star have no bearing on it.
  tab.OnTopPickaxeFavoriteButton();
  EXPECT_EQ(top.GetSprite(), kit::PictureOf("ui/star"));
}

// A cell's star takes a thumb's reach of taps, but only inside the list that clips it: at no window size does its tap
// area reach past the list's view, where a tap meant for what lies beside the list would land on it, nor over the
// cell's middle.
TEST_F(PickaxeScreensTest, EveryStarsTapAreaStaysInsideThePickaxeList) {
  // Two owned pickaxes guarantee at least two stars to measure, which the count at the end relies
  // on.
  for (PickaxeData* pickaxe : {PickaxeData::ClayPickaxe(), PickaxeController::WoodPickaxe()})
    PickaxeController::Instance()->UnlockPickaxe(*pickaxe, false);
  for (const Vec2i& size : {Vec2i(540, 960), Vec2i(1024, 768), Vec2i(1280, 720), Vec2i(1920, 1080), Vec2i(768, 1024)}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    Input::Resize(size);
    Input::NextFrame();
    Frames::RunFor(1);
    UIPickaxeInventoryTab& tab = Inventory();
    Frames::Run(3);
    // Brings the layout up to date before the rectangles are read, so they belong to the current
    // window size.
    Canvases::UpdateLayout();
    int stars = 0;
    for (const auto& item : tab.Items()) {
      if (!item->favoriteStar || !item->favoriteStar->Object().ActiveInHierarchy()) continue;
      // The star's parent is measured, since it is the tap area, and not the smaller picture
      // inside it.
      GameObject& corner = *item->favoriteStar->Object().Parent();
      // Climbs to the nearest ancestor that clips its children. Without one the loop ends in null,
      // and the assertion reports it.
      GameObject* list = corner.Parent();
      while (list && !list->GetComponent<RectClip>()) list = list->Parent();
      ASSERT_TRUE(list);
      const Rect view = kit::ScreenRectOf(RectOf(*list));
      const Rect tap = kit::ScreenRectOf(RectOf(corner));
      ++stars;
      // The 0.01 allows for rounding in the float coordinates.
      EXPECT_GE(tap.x, view.x - 0.01f) << item->pickaxeData->id;
      EXPECT_LE(tap.Max().x, view.Max().x + 0.01f) << item->pickaxeData->id;
      const Rect cell = kit::ScreenRectOf(RectOf(item->Object()));
      // The tap area has to lie wholly beyond the cell's middle in height and wholly before it in
      // width. For a cell at x 20 and y 100, 60 wide and 80 high, it must begin above y 140 and
      // end by x 50.
      EXPECT_GT(tap.y, cell.y + cell.height / 2) << "the cell's middle, which equips, is clear of the star";
      EXPECT_LE(tap.Max().x, cell.x + cell.width / 2 + 0.01f) << "so is its middle column, for a cell at the fold";
    }
    // Without this count the loop would pass even if no star were shown.
    EXPECT_GE(stars, 2);
    UIScreenManager::Instance()->BackToRoot();
    Frames::Run(3);
  }
}

}  // namespace
