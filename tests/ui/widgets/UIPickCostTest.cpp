/*
 * Checks that a price button turns green when the balance covers the price and goes back when it
 * does not, for picks and for runic dust. Each test sets a balance, attaches the cost component to
 * a fresh button and gives it a price. Setting a price recolours the button at once, whereas a
 * change of balance is seen after the next Frames::Step.
 */
#include <gtest/gtest.h>

#include "economy/currencies/PremiumCurrencies.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "game/GameData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"
#include "ui/kit/Parts.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"
#include "ui/widgets/UIPickCost.h"

namespace {

class UIPickCostTest : public testing::Test {
 protected:
  void SetUp() override { Frames::UseVirtualClock(); }

  kit::PriceButton& NewPriceButton() { return kit::Column(canvas).PriceButton({}, nullptr); }
  // Compares the colour of the button's own image with the theme's, so it holds only for an exact
  // match.
  static bool IsGreen(const kit::PriceButton& button) {
    return button.Object().GetComponent<Image>()->GetColor() == Theme::Of(Tone::Go);
  }

  // Declared before the canvas, so it is set up first and taken down last.
  TemporaryDataDirectory folder;
  GameObject& canvas = kit::MakeCanvas("Screen");
};

TEST_F(UIPickCostTest, APicksPriceIsSuffixedAndRedWhileThePicksFallShortThenGreenOnceTheyArriveThatFrame) {
  // One short of the price, to test the edge: a balance equal to the price is enough.
  GameData::Instance()->SetCurrentPicks(14999);
  UIPickCost& cost = UIPickCost::On(NewPriceButton());
  cost.SetPicksCost(15000);
  EXPECT_EQ(cost.Button().Amount().Text(), "15.0 K");
  EXPECT_EQ(cost.PicksCost(), 15000);
  EXPECT_FALSE(IsGreen(cost.Button()));
  EXPECT_EQ(cost.Button().Amount().Style().color, Theme::Unaffordable(Tone::Edge));

  GameData::Instance()->SetCurrentPicks(15000);
  Frames::Step();
  EXPECT_TRUE(IsGreen(cost.Button()));
  EXPECT_EQ(cost.Button().Amount().Style().color, Theme::Of(Theme::TextOn(Tone::Go)));

  // A dearer price set while the button is green turns it back at once.
  cost.SetPicksCost(2e6);
  EXPECT_EQ(cost.Button().Amount().Text(), "2.0 M");
  EXPECT_FALSE(IsGreen(cost.Button()));
  EXPECT_EQ(cost.Button().Amount().Style().color, Theme::Unaffordable(Tone::Edge));
}

TEST_F(UIPickCostTest, ARunicPriceIsGreenOnlyWhileTheDustSuffices) {
  RunicDust::Instance();
  RunicDust::SetBalance(30);
  UIRunicCost& cost = UIRunicCost::On(NewPriceButton());
  cost.SetRunicCost(40);
  EXPECT_EQ(cost.Button().Amount().Text(), "40");
  EXPECT_EQ(cost.RunicCost(), 40);
  EXPECT_FALSE(IsGreen(cost.Button()));
  // Equal to the price, which counts as enough here too.
  RunicDust::SetBalance(40);
  Frames::Step();
  EXPECT_TRUE(IsGreen(cost.Button()));
}

}  // namespace
