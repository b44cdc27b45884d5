/*
 * Checks the helper that puts a block price on a button and takes the payment when the button is
 * pressed. The tests set a block and a cost, change the holdings through GameData or RunicDust,
 * and then read the label, the holdings and the two purchase events. Ordinary blocks are paid
 * during the press, while runic dust waits for a popup to be accepted.
 */
#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "game/GameData.h"
#include "game/items/ItemCostHelper.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Screens.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"
#include "ui/kit/PriceButton.h"
#include "ui/kit/Stack.h"
#include "ui/kit/Theme.h"

namespace {

// Builds one price button with a helper attached and logs its events: bought keeps the amount of
// each successful purchase, refused counts the failed attempts.
class ItemCostHelperTest : public testing::Test {
 protected:
  void SetUp() override {
    PrepareScreens();
    ContentLoader::RegisterContent();
    GameData::Instance();
    button = &kit::Column(kit::MakeCanvas("Screen")).PriceButton({}, nullptr);
    helper = &ItemCostHelper::On(*button);
    helper->OnSuccessPurchase += Callback<int32_t>::Unowned([this](int32_t paid) { bought.push_back(paid); });
    helper->OnFailAttemptPurchase += Callback<>::Unowned([this] { ++refused; });
  }

  static const BlockData& Dirt() { return *BlockManagerData::Instance()->dirt.Get(); }
  static const BlockData& Runic() { return *BlockManagerData::Instance()->Runic.Get(); }
  const Label& Price() const { return *helper->blockCostText; }

  TemporaryDataDirectory folder;
  kit::PriceButton* button = nullptr;
  ItemCostHelper* helper = nullptr;
  std::vector<int32_t> bought;
  int refused = 0;
};

TEST_F(ItemCostHelperTest, APriceShowsTheHoldingsInRedWhileShortAndFollowsTheBlocksAsTheyComeIn) {
  GameData::AddBlockToInventory(Dirt(), 800);
  helper->SetBlock(&Dirt(), 12'345);
  EXPECT_EQ(Price().Text(), "800 / 12.3 K");
  EXPECT_EQ(Price().Style().color, Theme::Unaffordable(Tone::Edge)) << "red that reads on the button's quiet face";
  EXPECT_FALSE(button->IsAffordable());
  helper->ShouldShowSingleRedTextOnly = true;
  // Draws the label again with the flag set, which drops the "800 / " in front of the price.
  helper->UpdateBlockCost();
  EXPECT_EQ(Price().Text(), "12.3 K");

  // The helper is not called here. Holdings rise to 20,800, above the price of 12,345, and the
  // label's colour and the button's state follow by themselves.
  GameData::AddBlockToInventory(Dirt(), 20'000);
  EXPECT_EQ(Price().Text(), "12.3 K") << "redrawn as the blocks came in";
  EXPECT_EQ(Price().Style().color, Theme::Of(Tone::Text));
  EXPECT_TRUE(button->IsAffordable());
  helper->SetBlockCost(1'300);
  EXPECT_EQ(Price().Text(), "1,300") << "grouped as a count short of it would be";

  helper->SetBlockCost(0);
  EXPECT_EQ(Price().Text(), "Free");
  // The button turns green itself, so the word takes the colour that reads on it.
  EXPECT_EQ(Price().Style().color, Theme::Of(Theme::TextOn(Tone::Go)));
}

TEST_F(ItemCostHelperTest, APressPaysAndGivesWhatItSellsOrChangesNothingWhenShortOrMaxed) {
  const BlockData& oak = *BlockManagerData::Instance()->oak.Get();
  helper->SetBlock(&Dirt(), 30);
  helper->ShouldAwardBlock = true;
  helper->blockDataAward = &oak;
  helper->blockAwardAmount = 5;
  GameData::AddBlockToInventory(Dirt(), 40);

  // Pays 30 of the 40 dirt and awards 5 oak; the label then shows the 10 that remain.
  button->OnClick();
  EXPECT_EQ(bought, std::vector<int32_t>{30});
  EXPECT_EQ(GameData::GetInventoryCount(Dirt()), 10);
  EXPECT_EQ(GameData::GetInventoryCount(oak), 5);
  EXPECT_EQ(Price().Text(), "10 / 30");

  button->OnClick();
  EXPECT_EQ(refused, 1) << "too few blocks";
  helper->isCurrentlyMaxed = true;
  GameData::AddBlockToInventory(Dirt(), 100);
  button->OnClick();
  EXPECT_EQ(refused, 2) << "maxed, though it could be paid";
  // The 10 left after the purchase plus the 100 added: neither refused press took anything.
  EXPECT_EQ(GameData::GetInventoryCount(Dirt()), 110);
  EXPECT_EQ(Price().Text(), "Max");
  EXPECT_EQ(bought.size(), 1u);
}

TEST_F(ItemCostHelperTest, RunicDustIsPaidOnlyOnceTheConfirmationIsAccepted) {
  // Runic dust is priced through a block like dirt, but its holdings are read from RunicDust and
  // not from the block inventory.
  RunicDust::Instance()->Award(50, RunicRewardOrigins::FreeChest);
  helper->SetBlock(&Runic(), 20);
  helper->ItemTerm = "ITEMS/powerup_giftofpicks";
  button->OnClick();
  // Lets a frame pass after the press before the popup is looked up.
  Frames::Step();
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 50) << "nothing paid before the answer";
  auto* popup =
      dynamic_cast<UISimplePopup*>(UIScreenManager::Instance()->GetActiveScreen(UISimplePopup::DefaultScreen));
  ASSERT_NE(popup, nullptr);
  // Accepting completes the purchase: 50 - 20 = 30 dust is left, and the success event reports the
  // 20 paid.
  popup->OnOkayButton();
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 30);
  EXPECT_EQ(bought, std::vector<int32_t>{20});
}

}  // namespace
