/*
 * Checks the question that asks for a price in blocks, with real content loaded so that a carrot
 * block exists to pay with. A test sets the exact number held, opens the question, presses yes and
 * reads back the callback count and the inventory. A price that can't be a count must not open a
 * question at all.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/ContentLoader.h"
#include "economy/EconomyFeature.h"
#include "economy/store/ui/UISpendBlocksPopup.h"
#include "engine/canvas/Label.h"
#include "game/GameData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "tests/support/Screens.h"
#include "ui/UISimplePopup.h"

namespace {

class SpendBlocksTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareScreens();
    ContentLoader::RegisterContent();
    RegisterEconomyTemplates();
    UIScreenManager::Instance();
  }
  static UISimplePopup* Popup() {
    return dynamic_cast<UISimplePopup*>(UIScreenManager::Instance()->GetActiveScreen(UISimplePopup::DefaultScreen));
  }
  static void CloseAll() {
    // Takes popups down one by one, with a frame after each so that the removal has taken effect
    // before the next look. A refused payment leaves a second popup, so one removal may not be
    // enough.
    while (UISimplePopup* popup = Popup()) {
      popup->RemoveSelf();
      Frames::Step();
    }
  }
  static const BlockData& Carrot() { return *BlockManagerData::Instance()->Carrot.Get(); }
  // Empties the stock before adding, so the count is exact and not added to what the previous case
  // left.
  static void Hold(int64_t count) {
    GameData::RemoveBlockFromInventory(Carrot(), GameData::GetInventoryCount(Carrot()));
    GameData::AddBlockToInventory(Carrot(), count);
  }
  TemporaryDataDirectory folder;
};

TEST_F(SpendBlocksTest, AConfirmedPriceTakesTheBlocksOnceAndAShortfallSaysHowManyAreMissing) {
  struct Case {
    int64_t held;
    double cost;
    bool payInCallback;
    int64_t left;
    int bought;
  };
  // The price is 50 throughout. Holding 60 leaves 10, exactly 50 leaves none, and 49 keeps all and
  // is told that 1 is missing. In the last row the callback does the paying, so it runs even with
  // nothing held and the popup takes nothing.
  const Case cases[] = {
      {60, 50, false, 10, 1},
      {50, 50, false, 0, 1},
      {49, 50, false, 49, 0},
      {0, 50, true, 0, 1},
  };
  for (const Case& c : cases) {
    Hold(c.held);
    int bought = 0;
    UISpendBlocksPopup::CreateModal("UI_POPUP/BOSS_TIMER_RESET_TITLE", "UI_POPUP/BOSS_TIMER_RESET_BODY_CARROT", "Test",
                                    c.cost, Callback<>::Unowned([&] { ++bought; }), Carrot(), "", c.payInCallback);
    UISimplePopup* popup = Popup();
    ASSERT_NE(popup, nullptr) << c.held;
    EXPECT_EQ(popup->messageText().Text(), "End the wait for 50 carrots? Then break blocks to call the next boss.");
    popup->OnOkayButton();
    popup->OnOkayButton();
    EXPECT_EQ(bought, c.bought) << c.held;
    EXPECT_EQ(GameData::GetInventoryCount(Carrot()), c.left) << c.held;
    Frames::Step();
    if (c.bought == 0) {
      ASSERT_NE(Popup(), nullptr) << c.held;
      EXPECT_EQ(Popup()->messageText().Text(),
                Carrot().NameLocalized() + ": 1 more needed. Dig some up and come back.");
    }
    CloseAll();
  }
}

TEST_F(SpendBlocksTest, APriceThatIsNoCountIsNeverAsked) {
  Hold(100);
  // A negative price, one that is not a number, and one far too large. The callback can be null
  // because no popup may come up to call it.
  for (const double cost : {-5.0, std::nan(""), 1e12}) {
    UISpendBlocksPopup::CreateModal("UI_POPUP/BOSS_TIMER_RESET_TITLE", "UI_POPUP/BOSS_TIMER_RESET_BODY_CARROT", "Test",
                                    cost, nullptr, Carrot());
    EXPECT_EQ(Popup(), nullptr) << cost;
  }
  EXPECT_EQ(GameData::GetInventoryCount(Carrot()), 100);
}

}  // namespace
