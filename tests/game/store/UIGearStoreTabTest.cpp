/*
 * Plays the store screen as a player does, in a whole running game: it opens the menu, finds lines
 * and buttons by object name, taps them and lets frames pass. Names join the two sides, since a
 * line is called "GearRow-" and its button "Buy-" followed by the id of the item on offer. The
 * tests check that a purchase leaves the open list steady, that reopening it drops sold-out lines
 * and sorts the rest anew, and that prices in runic dust follow the balance. Pointers to lines are
 * kept across purchases and reopenings on purpose, to tell a line that was kept from one that was
 * rebuilt.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "economy/currencies/PremiumCurrencies.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Controls.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/data/Terms.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "game/store/GearStoreItem.h"
#include "game/store/GearStoreManager.h"
#include "game/store/UIGearStoreTab.h"
#include "mining/BlockData.h"
#include "tests/support/MainGame.h"
#include "ui/UISimplePopup.h"
#include "ui/UITabbedWindow.h"
#include "ui/kit/ListRow.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Theme.h"
#include "ui/kit/Toast.h"
#include "ui/legacy/InventoryPop.h"

namespace {

/// The words of the toasts up on the menu's screen.
std::vector<std::string> Said(GameObject& menu) {
  std::vector<std::string> said;
  // The search starts at the root because a toast need not sit under the menu itself. It collects
  // term keys, not displayed text, so the checks do not depend on the language.
  for (const kit::Toast* toast : menu.Root().GetComponentsInChildren<kit::Toast>()) {
    for (const Label* words : toast->Object().GetComponentsInChildren<Label>()) said.push_back(words->Term());
  }
  return said;
}

TEST(UIGearStoreTabTest, ABoughtRowStaysWhereItWasAndOffersItsNextPiece) {
  MainGame game;
  GameObject& menu = game.OpenMenu("StoreScreen", 0);
  const PPSItem& tutorial = *PPSItemManagerData::Instance()->ppsItemForTutorial.Get();
  GameObject* row = nullptr;
  for (kit::ListRow* line : menu.GetComponentsInChildren<kit::ListRow>()) {
    // The pointer is kept from here on, because the line takes another name once it offers the
    // next piece.
    if (line->Object().Name() == "GearRow-" + tutorial.id) row = &line->Object();
  }
  ASSERT_NE(row, nullptr);
  GameObject* list = row->Parent();
  // Compares addresses, not names, so it follows the same line through its renaming and gives -1
  // if that line has left the list.
  const auto indexOf = [list](const GameObject* line) {
    for (int index = 0; index < list->ChildCount(); ++index) {
      if (&list->Child(index) == line) return index;
    }
    return -1;
  };
  const int before = indexOf(row);
  const int lines = list->ChildCount();
  // Pay for it, and for nothing else, so that it would sort below the rows the player can pay for.
  GearStoreItem* model = nullptr;
  for (const auto& each : GearStoreManager::Instance()->GearStoreItemList) {
    if (each->ppsItemModel && each->ppsItemModel->ppsItem == &tutorial) model = each.get();
  }
  ASSERT_NE(model, nullptr);
  // Exactly the price and no more, so the purchase leaves none of these blocks over from the
  // payment.
  GameData::AddBlockToInventory(*model->iCost->currencyBlockData, static_cast<int64_t>(model->iCost->cost()));
  // Gives the open list a frame to take in the new balance before the button is tapped.
  Frames::Step();
  Button* buy = nullptr;
  for (Button* button : row->GetComponentsInChildren<Button>()) {
    if (button->Object().Name() == "Buy-" + tutorial.id) buy = button;
  }
  ASSERT_NE(buy, nullptr);
  buy->OnClick();
  Frames::Run(3);
  // The count is asserted before the position, since an index means little if lines were added or
  // removed.
  ASSERT_EQ(list->ChildCount(), lines) << "the bought row is still on sale";
  EXPECT_EQ(indexOf(row), before) << "and still where the player tapped it";
  EXPECT_FALSE(row->IsDoomed());
  EXPECT_NE(row->Name(), "GearRow-" + tutorial.id) << "it names the piece it offers now";
  // The piece bought flies into the items button, as every picture of a thing gained does.
  ASSERT_NE(ResourceManager::inventoryPop.Get(), nullptr);
  int flying = 0;
  // A picture counts only if it is active and carries the sprite of the piece just bought, so idle
  // pictures and those of other things are left out.
  for (const Image* image : ResourceManager::inventoryPop->Object().GetComponentsInChildren<Image>()) {
    if (image->Object().Name().starts_with("InventoryPopPicture") && image->Object().ActiveInHierarchy() &&
        image->GetSprite() == kit::PictureOf(tutorial.itemSprite.Name())) {
      ++flying;
    }
  }
  EXPECT_EQ(flying, 1);
  EXPECT_TRUE(Said(menu).empty()) << "the lesson's piece has the lesson's words";
}

/// Buys down the list, paying each row's price in full, until some row has sold its last piece; gives that row's line,
/// sold out, or none when no row was for sale.
GameObject* SellOutARow(GameObject& menu) {
  // Looks for a line marked as sold out. One that is doomed can still be found in the tree for a
  // while, so it is passed over.
  const auto leaving = [&menu]() -> GameObject* {
    for (kit::ListRow* line : menu.GetComponentsInChildren<kit::ListRow>()) {
      if (line->Object().Name().starts_with("GearRowBought-") && !line->Object().IsDoomed()) return &line->Object();
    }
    return nullptr;
  };
  // Each round buys one level, and the limit keeps the test from running forever if no chain comes
  // to an end. Running out of rounds gives null, which the callers assert against.
  for (int round = 0; round < 200; ++round) {
    bool bought = false;
    for (const auto& row : GearStoreManager::Instance()->GearStoreItemList) {
      // Rows paid in runic dust are left out because their button asks for confirmation instead of
      // selling at once.
      if (row->skipped || !row->iCost || !row->iCost->currencyBlockData || row->isRunicCurrency()) continue;
      const std::string name = "Buy-" + row->ppsItemModel->ppsItem->id;
      for (Button* button : menu.GetComponentsInChildren<Button>()) {
        if (button->Object().Name() != name) continue;
        GameData::AddBlockToInventory(*row->iCost->currencyBlockData, static_cast<int64_t>(row->iCost->cost()) + 1);
        Frames::Step();
        button->OnClick();
        Frames::Run(2);
        bought = true;
        // The tap can change both the lines and the store's rows, so both loops are left after a
        // purchase and the next round looks everything up again.
        break;
      }
      if (bought) break;
    }
    if (!bought) {
      // Records the failure without stopping, so the caller still gets null and can add its own
      // message.
      ADD_FAILURE() << "no row is for sale";
      return nullptr;
    }
    if (GameObject* gone = leaving()) return gone;
  }
  return nullptr;
}

TEST(UIGearStoreTabTest, ARowWithNothingLeftToSellReadsBoughtWhereItStoodUntilTheListIsNextOpened) {
  MainGame game;
  GameObject& menu = game.OpenMenu("StoreScreen", 0);
  GameObject* gone = SellOutARow(menu);
  ASSERT_NE(gone, nullptr) << "some gear chain ends";
  // A word says what was bought and where it is kept.
  const std::vector<std::string> said = Said(menu);
  EXPECT_EQ(std::ranges::count(said, "GEAR/BoughtWhere"), 1) << testing::PrintToString(said);
  // Unlike the raw pointer, this reference can be tested after the line is destroyed: it then
  // reads as false, which the checks after reopening rely on.
  const Ref<GameObject> line = *gone;
  GameObject* list = gone->Parent();
  const int lines = list->ChildCount();
  int at = -1;
  // The place is remembered as an index so that the same slot can be looked at again after time
  // has passed.
  for (int index = 0; index < lines; ++index) {
    if (&list->Child(index) == gone) at = index;
  }
  ASSERT_GE(at, 0);
  for (Button* button : gone->GetComponentsInChildren<Button>()) {
    EXPECT_FALSE(button->Object().Name().starts_with("Buy-")) << "nothing on it reads as for sale";
  }
  Frames::Step();
  const auto* done = gone->GetComponentInChildren<kit::PriceButton>();
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->Object().GetComponentInChildren<Label>()->Term(), "GEAR/ROW_BOUGHT");
  EXPECT_NE(done->Object().GetComponent<Image>()->GetColor(), Theme::Of(Tone::Go)) << "\"Bought\" is no go button";
  const CanvasGroup* group = gone->GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(group->Interactable()) << "a second tap on the spot buys nothing";
  // The rows keep their places under the player's thumb for as long as the list stays open.
  const auto places = [list] {
    std::vector<std::pair<float, float>> found;
    for (int index = 0; index < list->ChildCount(); ++index) {
      const RectTransform& rect = RectOf(list->Child(index));
      found.emplace_back(rect.AnchoredPosition().y, rect.Size().y);
    }
    return found;
  };
  const auto before = places();
  // Long enough for a delayed removal or a slide to show itself, if there were one.
  Frames::RunFor(3);
  EXPECT_EQ(list->ChildCount(), lines);
  EXPECT_TRUE(line && &list->Child(at) == gone) << "it stays where it was";
  EXPECT_EQ(places(), before) << "and nothing moves";
  // The store closed and opened again, or turned to another tab and back, shows its list afresh, without it.
  const auto soldOut = [list] {
    int bought = 0;
    for (int index = 0; index < list->ChildCount(); ++index) {
      bought += list->Child(index).Name().starts_with("GearRowBought-") && !list->Child(index).IsDoomed() ? 1 : 0;
    }
    return bought;
  };
  UIScreenManager::Instance()->RemoveAllPersistentUIScreen();
  // Lets the closing of the screen play out before it is opened again.
  Frames::Run(30);
  game.OpenMenu("StoreScreen", 0);
  Frames::Run(2);
  EXPECT_FALSE(line) << "it went with the old list";
  EXPECT_EQ(soldOut(), 0);
  EXPECT_GT(list->ChildCount(), 0) << "the new list stands";
  // A second row is sold out because the first line is gone, and the switch between tabs needs one
  // of its own to clear away.
  GameObject* again = SellOutARow(menu);
  ASSERT_NE(again, nullptr);
  const Ref<GameObject> second = *again;
  auto& window = *menu.GetComponent<UITabbedWindow>();
  // No frame passes between the two switches, so turning back to the tab must itself drop the old
  // line. The frames after that let it be destroyed.
  window.ShowTabIndex(1);
  window.ShowTabIndex(0);
  Frames::Run(2);
  EXPECT_FALSE(second);
  EXPECT_EQ(soldOut(), 0);
}

TEST(UIGearStoreTabTest, ReopeningKeepsTheLinesOfRowsStillOfferedInTheStoresNewOrder) {
  MainGame game;
  GameObject& menu = game.OpenMenu("StoreScreen", 0);
  // Gives the gear lines in the order they stand in the tree, without sold-out or doomed ones. It
  // is called before and after the reopening so that the two lists can be compared.
  const auto lines = [&menu] {
    std::vector<GameObject*> found;
    for (kit::ListRow* line : menu.GetComponentsInChildren<kit::ListRow>()) {
      if (line->Object().Name().starts_with("GearRow-") && !line->Object().IsDoomed()) found.push_back(&line->Object());
    }
    return found;
  };
  const std::vector<GameObject*> first = lines();
  ASSERT_GE(first.size(), 2u);
  // The price of the lowest line paid in blocks is paid while the tab is closed, so that it sorts higher on the next
  // opening.
  GameObject* paid = nullptr;
  GearStoreItem* row = nullptr;
  std::string id;
  // Goes from the bottom up and stops at the first line whose row is paid in blocks and cannot be
  // afforded yet, as that one has the most room to rise.
  for (auto line = first.rbegin(); line != first.rend() && !row; ++line) {
    // Cuts off the prefix to get the item id back: "GearRow-abc" gives "abc".
    id = (*line)->Name().substr(std::string_view("GearRow-").size());
    for (const auto& each : GearStoreManager::Instance()->GearStoreItemList) {
      if (each->skipped || !each->ppsItemModel || each->ppsItemModel->ppsItem->id != id) continue;
      if (!each->iCost || !each->iCost->currencyBlockData || each->isRunicCurrency() || each->affordable()) continue;
      row = each.get();
      paid = *line;
    }
  }
  ASSERT_NE(row, nullptr) << "a row paid in blocks the player cannot pay yet";
  // A line already at the top could not move up, and the order check at the end would have nothing
  // to show.
  ASSERT_NE(paid, first.front());
  const int lowerThan = static_cast<int>(std::find(first.begin(), first.end(), paid) - first.begin());
  // The opening rebuilds the store's rows: the item stays.
  const PPSItem& item = *row->ppsItemModel->ppsItem;
  auto& window = *menu.GetComponent<UITabbedWindow>();
  window.ShowTabIndex(1);
  // The last use of the row pointer, made while the tab is still closed. After the reopening the
  // test works with the item, the id and the line instead.
  GameData::AddBlockToInventory(*row->iCost->currencyBlockData, static_cast<int64_t>(row->iCost->cost()));
  window.ShowTabIndex(0);
  Frames::Step();
  const std::vector<GameObject*> second = lines();
  ASSERT_EQ(second.size(), first.size());
  for (size_t index = 0; index < first.size(); ++index) {
    // Looks for the same objects, not merely the same names, so a line destroyed and built again
    // would fail even if it looked identical.
    EXPECT_NE(std::find(second.begin(), second.end(), first[index]), second.end()) << "line " << index << " is kept";
  }
  // The lines stand in the order of the store's rows as they are now.
  std::vector<std::string> shown, standing;
  for (const GearStoreItem* each : GearStoreManager::Instance()->ShownRows()) {
    if (each->ppsItemModel) shown.push_back("GearRow-" + each->ppsItemModel->ppsItem->id);
  }
  for (const GameObject* line : second) standing.push_back(line->Name());
  // Comparing whole lists of names checks the order and also that no row lacks a line and no line
  // lacks a row.
  EXPECT_EQ(standing, shown);
  EXPECT_LT(std::find(second.begin(), second.end(), paid) - second.begin(), lowerThan)
      << "what the player can pay for now comes before what they cannot";
  // A kept line buys what it shows now, from the store's new rows.
  const int level = item.GetLevel();
  // The button is looked up on the kept line by the same id as before, which shows that the line
  // still offers the same item. The level then proves that its tap reaches the rebuilt rows.
  for (Button* button : paid->GetComponentsInChildren<Button>()) {
    if (button->Object().Name() == "Buy-" + id) button->OnClick();
  }
  Frames::Run(2);
  EXPECT_GT(item.GetLevel(), level);
}

TEST(UIGearStoreTabTest, APowerUpTooDearForTheDustHeldOffersAPackAndOneWithinReachAsksFirst) {
  MainGame game;
  GameObject& menu = game.OpenMenu("StoreScreen", 0);
  // Reports whether a button was found, so a wrong or missing name fails the assertion at the call
  // instead of passing as a tap with no effect.
  const auto press = [&menu](const std::string& name) {
    for (Button* button : menu.GetComponentsInChildren<Button>()) {
      if (button->Object().Name() == name) {
        button->OnClick();
        Frames::Run(2);
        return true;
      }
    }
    return false;
  };
  // Asks for the active screen at each call, since a different popup may be up by then. The cast
  // gives null when the screen there is not a simple popup.
  const auto popup = [] {
    return dynamic_cast<UISimplePopup*>(UIScreenManager::Instance()->GetActiveScreen(UISimplePopup::DefaultScreen));
  };
  std::string gift;
  for (const auto& row : GearStoreManager::Instance()->GearStoreItemList) {
    if (row->iType == ItemType::StorePowerup &&
        row->ppsItemModel->ppsItem->storePowerUp == StorePowerups::GiftOfPicks) {
      gift = "Buy-" + row->ppsItemModel->ppsItem->id;
    }
  }
  // Below the gift's price of 25, so the tap should lead to the offer of a pack.
  RunicDust::SetBalance(10);
  ASSERT_TRUE(press(gift));
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->titleText().Text(), Terms::Get("UI_POPUP/NOT_ENOUGH_RUNIC_TITLE"));
  EXPECT_EQ(popup()->messageText().Text().find(Terms::Get("UI_POPUP/RUNIC_CONFIRM_ERROR_BODY")), std::string::npos)
      << "not a dead end: a pack is offered";
  // The first popup is dismissed before the second tap. Otherwise the later checks could find this
  // one still open and take it for the confirmation.
  popup()->OnCancelButton();
  Frames::Run(3);
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 10);

  RunicDust::SetBalance(100);
  ASSERT_TRUE(press(gift));
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 100) << "nothing is paid before the player says yes";
  ASSERT_NE(popup(), nullptr) << "the spend confirmation";
  // With enough dust the title must be a different one, which tells the confirmation from the
  // offer seen before.
  EXPECT_NE(popup()->titleText().Text(), Terms::Get("UI_POPUP/NOT_ENOUGH_RUNIC_TITLE"));
}

}  // namespace

// A price in runic dust is lit only while the dust is held, and lights up as soon as it is, with the list left open.
TEST(UIGearStoreTabTest, ARunicPriceIsLitOnlyWhileTheDustIsHeld) {
  MainGame game;
  // Set before the store opens, so the buttons are built with no dust held and have to start
  // unlit.
  RunicDust::SetBalance(0);
  GameObject& menu = game.OpenMenu("StoreScreen", 0);
  std::vector<kit::PriceButton*> runic;
  // A price button does not say what it is paid in, so it is matched by name to a shown row, and
  // the row tells whether that is runic dust.
  for (auto* price : menu.GetComponentsInChildren<kit::PriceButton>()) {
    for (const auto& row : GearStoreManager::Instance()->GearStoreItemList) {
      if (row->isRunicCurrency() && !row->skipped && row->ppsItemModel &&
          price->Object().Name() == "Buy-" + row->ppsItemModel->ppsItem->id) {
        runic.push_back(price);
      }
    }
  }
  // With no buttons found, both loops below would pass without checking anything.
  ASSERT_FALSE(runic.empty()) << "the store sells power-ups for dust";
  for (const auto* price : runic) EXPECT_FALSE(price->IsAffordable()) << price->Object().Name() << " with no dust";
  RunicDust::SetBalance(100000);
  // The store is not reopened and the same button pointers are read again, so the lit state has to
  // change on the existing buttons within these frames.
  Frames::Run(2);
  for (const auto* price : runic) EXPECT_TRUE(price->IsAffordable()) << price->Object().Name() << " with dust held";
}
