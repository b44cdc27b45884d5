/*
 * Checks the question that asks for a price in picks, a currency held as a floating-point number.
 * Each case sets the balance, opens the question, looks at the colour of its yes button, presses
 * it twice and compares callback count and balance. Unlike the blocks question, it does open for a
 * price that cannot be paid, but unlit, and a press then leads to a second popup.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "economy/EconomyFeature.h"
#include "economy/store/ui/UISpendPicksPopup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/data/Terms.h"
#include "game/GameData.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "tests/support/Screens.h"
#include "ui/UISimplePopup.h"
#include "ui/kit/Theme.h"

namespace {

class SpendPicksTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareScreens();
    RegisterEconomyTemplates();
    UIScreenManager::Instance();
  }
  static UISimplePopup* Popup() {
    return dynamic_cast<UISimplePopup*>(UIScreenManager::Instance()->GetActiveScreen(UISimplePopup::DefaultScreen));
  }
  static void CloseAll() {
    while (UISimplePopup* popup = Popup()) {
      // The frame lets the removal take effect before the loop looks for another popup.
      popup->RemoveSelf();
      Frames::Step();
    }
  }
  TemporaryDataDirectory folder;
};

TEST_F(SpendPicksTest, AConfirmedPricePaysOnceAndAPriceThatCannotBePaidPaysNothing) {
  struct Case {
    double held;
    double cost;
    double left;
    int bought;
  };
  // Exactly 500 is payable and 501 is not. The other rows get past simple comparisons: -50 is less
  // than 500, and taking it away would raise the balance to 550, while every ordering test against
  // NaN is false.
  const Case cases[] = {
      {500, 200, 300, 1},          {500, 500, 0, 1},
      {500, 501, 500, 0},          {500, -50, 500, 0},
      {500, std::nan(""), 500, 0}, {500, std::numeric_limits<double>::infinity(), 500, 0},
  };
  for (const Case& c : cases) {
    GameData::Instance()->SetCurrentPicks(c.held);
    int bought = 0;
    UISpendPicksPopup::CreateModal("UI_POPUP/BOSS_TIMER_RESET_TITLE", "UI_POPUP/BOSS_TIMER_RESET_BODY_PICKS", "Test",
                                   c.cost, Callback<>::Unowned([&] { ++bought; }), "", true);
    UISimplePopup* popup = Popup();
    ASSERT_NE(popup, nullptr) << c.cost;
    // Only a price that can be paid is drawn as a go button.
    EXPECT_EQ(popup->OkButton().Object().GetComponent<Image>()->GetColor() == Theme::Of(Tone::Go), c.bought == 1)
        << c.cost;
    popup->OnOkayButton();
    // The repeat comes before a frame has passed, so a price of 200 must leave 300 and not 100.
    popup->OnOkayButton();
    EXPECT_EQ(bought, c.bought) << c.cost;
    EXPECT_EQ(GameData::Instance()->currentPicks(), c.left) << c.cost;
    Frames::Step();
    if (c.bought == 0) {
      ASSERT_NE(Popup(), nullptr) << c.cost;
      EXPECT_EQ(Popup()->titleText().Text(), Terms::Get("UI_POPUP/NOT_ENOUGH_PICKS_TITLE")) << c.cost;
      EXPECT_EQ(Popup()->OkButton().Object().GetComponent<Image>()->GetColor(), Theme::Of(Tone::Go))
          << "the next question's yes is lit again";
    }
    CloseAll();
  }
}

}  // namespace
