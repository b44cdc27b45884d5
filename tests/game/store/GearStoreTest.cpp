/*
 * Exercises the gear store from its list of rows down to the payment, the item's level and the
 * picks per second that follow. A row points at an item model and holds a price, and both change
 * as levels are saved, blocks are gained, biomes open or the prestige level rises. Tests therefore
 * change the save data or the inventory first, then refresh the row or ask for the shown rows, and
 * only then read it. Other tests cover tier colours, the pip that signals an affordable row and
 * the hint after repeated failures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "activities/machines/MythicalBlockController.h"
#include "content/ContentLoader.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "engine/scene/GameObject.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/PPSItemManagerData.h"
#include "game/PPSItemSaveData.h"
#include "game/StatController.h"
#include "game/items/GearItem.h"
#include "game/items/PPSItemManager.h"
#include "game/store/GearStoreManager.h"
#include "game/store/StoreItemAvailablePip.h"
#include "game/store/UIGearStoreTab.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/BiomeController.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Gear.h"

namespace {

class GearStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    // Gear is prepared before the store sets up its list, so the tests below find rows ready in
    // GearStoreItemList.
    PrepareGear();
    GearStoreManager::Instance()->InitGearData();
  }
  GearStoreManager& Store() { return *GearStoreManager::Instance(); }
  // Finds the row by the item it sells at this moment. Once the first piece is bought the row
  // moves on and this no longer finds it, so tests take the pointer before they buy.
  GearStoreItem* TutorialRow() {
    for (const auto& row : Store().GearStoreItemList) {
      if (row->ppsItemModel->ppsItem == PPSItemManagerData::Instance()->ppsItemForTutorial.Get()) return row.get();
    }
    return nullptr;
  }

  // Looks the model up by item rather than through a row, so it still gives the chain's first
  // piece after the row has moved on.
  PPSItemModel* TutorialItemModel() {
    return PPSItemManager::Instance()->ModelFor(*PPSItemManagerData::Instance()->ppsItemForTutorial.Get());
  }

  TemporaryDataDirectory folder;
};

TEST_F(GearStoreTest, TheTutorialItemLeadsAndBuyingItEarnsPicksPerSecond) {
  GearStoreItem* tutorial = TutorialRow();
  ASSERT_NE(tutorial, nullptr);
  // The tests pay with exactly 10 blocks, so a dearer tutorial item would make their purchases
  // fail for the wrong reason.
  ASSERT_LE(tutorial->iCost->cost(), 10);
  const std::vector<GearStoreItem*> shown = Store().ShownRows();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), tutorial);
  EXPECT_FALSE(tutorial->AttemptPurchase(false)) << "nothing to pay with";

  GameData::AddBlockToInventory(*tutorial->iCost->currencyBlockData, 10);
  EXPECT_TRUE(tutorial->AttemptPurchase(false));
  EXPECT_GE(GameData::Instance()->picksPS, 1);
  // The item sells one level before a prestige, so the row moves on to the next piece of the same chain.
  EXPECT_EQ(tutorial->ppsItemModel->ppsItemSaveData->level, 0);
  // The same parent with a different model means that the row advanced within its chain and did
  // not jump to another one.
  EXPECT_EQ(tutorial->ppsItemModel->parentPPSEquipment, TutorialItemModel()->parentPPSEquipment);
  EXPECT_NE(tutorial->ppsItemModel, TutorialItemModel());
}

// Boosts of picks per second add their shares: two that each read x2 on their own (a beaten boss's and an advert's)
// pay three times the rate together, not four.
TEST_F(GearStoreTest, TwoBoostsOfPicksPerSecondAddTheirSharesRatherThanMultiply) {
  GearStoreItem* tutorial = TutorialRow();
  ASSERT_NE(tutorial, nullptr);
  GameData::AddBlockToInventory(*tutorial->iCost->currencyBlockData, 10);
  ASSERT_TRUE(tutorial->AttemptPurchase(false));
  const double rate = GameData::Instance()->picksPS;
  // With a rate of zero, the doubled and tripled rates below would also be zero and prove nothing.
  ASSERT_GT(rate, 0);
  StatController::UpdatePlayerStat(Stat::TempPPSBoostPercent, "boss", 100, true);
  EXPECT_NEAR(GameData::Instance()->picksPS, 2 * rate, 0.01);
  StatController::UpdatePlayerStat(Stat::TempPPSBoostPercent, "advert", 100, true);
  // Shares of 100% and 100% on top of the base give 1 + 1 + 1 = 3 times the rate, where
  // multiplying would give 2 x 2 = 4.
  EXPECT_NEAR(GameData::Instance()->picksPS, 3 * rate, 0.01);
  EXPECT_DOUBLE_EQ(GameData::Instance()->rawPPS(), rate) << "the rate under the boosts is unchanged";
}

// Gear rates come from curves, so their floats carry noise in the last bits; the row shows what a player would read.
TEST_F(GearStoreTest, AGearRowWritesItsRateInTheCompactStyleWithoutFloatNoise) {
  GearStoreItem* tutorial = TutorialRow();
  ASSERT_NE(tutorial, nullptr);
  // The row hands out its item as const. The cast lets the test write exact rates straight into it
  // instead of searching the curves for levels that produce them.
  PPSItem& item = const_cast<PPSItem&>(*tutorial->ppsItemModel->ppsItem);
  struct Case {
    float rate;
    const char* text;
  };
  // The first rate is the next float above 3.179 and must still read 3.18. Trailing zeros go, so
  // 12 has no decimals. Millions are cut rather than rounded: 123,456,789 reads 123.4 M, not 123.5
  // M.
  for (const Case& c :
       {Case{std::nextafter(3.179f, 4.0f), "+3.18 pps"}, Case{5.404301f, "+5.4 pps"}, Case{1.8f, "+1.8 pps"},
        Case{12.0f, "+12 pps"}, Case{0.25f, "+0.25 pps"}, Case{123456789.0f, "+123.4 M pps"}}) {
    item.itemDamage = c.rate;
    // One row serves all the cases, so the flag is set again to send each of them through a first
    // load.
    tutorial->firstLoad = true;
    tutorial->UpdateItem();
    EXPECT_EQ(tutorial->subLabel, c.text) << c.rate;
  }
}

TEST_F(GearStoreTest, OrdersAffordableRowsBeforeUnaffordableOnesThenByListPlace) {
  const std::vector<GearStoreItem*> shown = Store().ShownRows();
  ASSERT_GE(shown.size(), 3u);
  const BlockData* currency = shown[2]->iCost->currencyBlockData;
  // Paying for the third row puts at least one affordable row behind others in the earlier order,
  // unless those share its block and are cheap enough too.
  GameData::AddBlockToInventory(*currency, shown[2]->iCost->cost());
  const std::vector<GearStoreItem*> after = Store().ShownRows();
  // Neighbours are compared both ways round: the earlier must come before the later and not the
  // reverse. A tie would fail the first check, so the order leaves no two neighbours equal.
  for (size_t index = 1; index < after.size(); ++index) {
    EXPECT_TRUE(GearStoreOrder(*after[index - 1], *after[index])) << index;
    EXPECT_FALSE(GearStoreOrder(*after[index], *after[index - 1])) << index;
  }
}

TEST_F(GearStoreTest, ASkippedRowComesBackWithItsOwnItemAndPrice) {
  GearStoreItem* row = TutorialRow();
  ASSERT_NE(row, nullptr);
  PPSItemModel* first = TutorialItemModel();
  const int32_t price = row->iCost->cost();
  // Writes levels straight into the save records, with no purchase involved. The row learns of the
  // change only when the store is next refreshed or asked for its rows.
  const auto setChainLevels = [&](int32_t level) {
    for (PPSItemModel* piece : first->parentPPSEquipment->ppsEquipments) piece->ppsItemSaveData->level = level;
  };
  // Own the first piece, so the row shows the second; then own the whole chain, so the row has nothing to sell.
  first->ppsItemSaveData->level = 1;
  Store().RefreshState();
  ASSERT_NE(row->ppsItemModel, first);
  // One level on every piece is enough to exhaust the chain, because no prestige has raised the
  // limit.
  setChainLevels(1);
  Store().RefreshState();
  ASSERT_TRUE(row->skipped);
  // A reset takes every level back: the row shows the chain's first piece again, at its price, in first place.
  setChainLevels(0);
  // No RefreshState comes between the reset and this call, so ShownRows has to notice by itself
  // that the skipped row has something to sell again.
  const std::vector<GearStoreItem*> shown = Store().ShownRows();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), row);
  EXPECT_EQ(row->ppsItemModel, first);
  EXPECT_EQ(row->iCost->cost(), price);
  // The label reads blocks held, then price. It is checked as well as the cost because a row could
  // recover its price and keep stale text.
  EXPECT_EQ(row->costLabel, "0 / " + std::to_string(price));
}

TEST(ItemTiers, TierColoursStartClearAndCyanAndTurnOnByMoreThanAQuarterEachTier) {
  EXPECT_EQ(ItemTiers::GetTierColor(-1), Color::White);
  // Tier 0 is white with zero alpha, so it is invisible, while tier -1 gives the opaque white
  // constant.
  EXPECT_EQ(ItemTiers::GetTierColor(0), (Color{1, 1, 1, 0}));
  EXPECT_EQ(ItemTiers::GetTierColor(1), (Color{0, 1, 1, 1}));
  const auto expectHsv = [](int32_t tier, Hsv expected) {
    const Hsv hsv = ItemTiers::GetTierColor(tier).ToHsv();
    EXPECT_NEAR(hsv.h, expected.h, 1e-5) << tier;
    EXPECT_NEAR(hsv.s, expected.s, 1e-5) << tier;
    EXPECT_NEAR(hsv.v, expected.v, 1e-5) << tier;
  };
  // Asked out of order: the third tier first fills the second on its way.
  expectHsv(3, {0.04f, 0.45f, 0.55f});
  expectHsv(2, {0.77f, 1, 1});
  // Neighbouring tiers must differ so that one more copy is visible as a change, and an alpha of 1
  // keeps the glow from fading out at high tiers.
  for (int32_t tier = 1; tier < 150; ++tier) {
    EXPECT_NE(ItemTiers::GetTierColor(tier), ItemTiers::GetTierColor(tier + 1)) << tier;
    EXPECT_EQ(ItemTiers::GetTierColor(tier).a, 1) << tier;
  }
}

TEST_F(GearStoreTest, EachCopyOfAPieceGlowsInItsOwnTiersColourInTheStoreAndInTheInventory) {
  PPSItemModel* piece = TutorialItemModel();
  const std::vector<PPSItemModel*>& chain = piece->parentPPSEquipment->ppsEquipments;
  // At prestige level 5 a piece can reach level 6. Setting the others to 6 closes them, while this
  // one, owned 0 to 3 times, still has a copy to sell.
  PrestigeController::SetLevel(5);
  std::vector<Color> copies;
  for (int32_t owned = 0; owned <= 3; ++owned) {
    // Every other piece of the chain is out of reach, so the store sells the next copy of this one.
    for (PPSItemModel* other : chain) other->ppsItemSaveData->level = other == piece ? owned : 6;
    GearStoreItem row(ItemType::Equipment, piece);
    // The row may settle on another piece of the chain than the one it was given, which would make
    // the colour comparison meaningless.
    ASSERT_EQ(row.ppsItemModel, piece) << owned;
    // Read before the levels are changed for the tile below. This is the tier of the copy on sale,
    // and the tile must show the same one after the level has gone up by one.
    const int32_t tier = piece->GetTier();
    EXPECT_EQ(row.shouldGlow, tier > 0) << owned;
    // Once bought, the copy is the chain's latest, and its tile shows the colour the row showed.
    for (PPSItemModel* other : chain) other->ppsItemSaveData->level = other == piece ? owned + 1 : 0;
    GearItem tile(ItemType::Equipment, piece);
    tile.UpdateItem();
    EXPECT_EQ(tile.shouldGlow, row.shouldGlow) << owned;
    if (!row.shouldGlow) continue;
    EXPECT_EQ(row.GlowColor, ItemTiers::GetTierColor(tier)) << owned;
    EXPECT_EQ(tile.GlowColor, row.GlowColor) << owned;
    copies.push_back(row.GlowColor);
  }
  // Four passes must give three colours, so exactly one of them, the copy at tier 0, goes without
  // a glow. The loop skips that pass after checking that the tile agrees.
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_NE(copies[0], copies[1]);
  EXPECT_NE(copies[1], copies[2]);
}

TEST_F(GearStoreTest, BiomeItemsAreOnSaleOnlyInTheBiomesThePlayerHasOpened) {
  // Collects the home biomes of the biome items on sale. The set folds many rows of one biome into
  // one entry, and an item with no biome adds "none", which makes the comparisons below fail
  // instead of passing unnoticed.
  const auto biomesOnSale = [this] {
    std::set<std::string> biomes;
    // The tests set the unlocked flag directly in the save data, so the rows are refreshed before
    // they are read.
    Store().RefreshState();
    for (const GearStoreItem* row : Store().ShownRows()) {
      const PPSItem& item = *row->ppsItemModel->ppsItem;
      if (row->iType == ItemType::BiomeSpecific) biomes.insert(item.biomeData.Get() ? item.biomeData->id : "none");
    }
    return biomes;
  };
  SaveData::Instance().biomeSaveDatas["plain"].unlocked = true;
  EXPECT_EQ(biomesOnSale(), std::set<std::string>{"plain"});
  SaveData::Instance().biomeSaveDatas["desert"].unlocked = true;
  EXPECT_EQ(biomesOnSale(), (std::set<std::string>{"plain", "desert"}));
  // A prestige biome's items also wait for its prestige level.
  SaveData::Instance().biomeSaveDatas["nether"].unlocked = true;
  EXPECT_EQ(biomesOnSale(), (std::set<std::string>{"plain", "desert"}));
  PrestigeController::SetLevel(1);
  EXPECT_EQ(biomesOnSale(), (std::set<std::string>{"plain", "desert", "nether"}));
}

TEST_F(GearStoreTest, ABossItemShowsOnceItsSoulsAreHeldGrowsDearerAndSellsOneLevelPerPrestige) {
  // Two prestige levels leave room for exactly two purchases: one at the authored price, one a
  // fifth dearer, after which the row is skipped.
  SaveData::Instance().prestigeLevel = 2;
  GearStoreItem* row = nullptr;
  for (const auto& candidate : Store().GearStoreItemList) {
    if (candidate->iType == ItemType::BossPPSItem && !row) row = candidate.get();
  }
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->skipped) << "no souls, no level";
  const PPSItem& item = *row->ppsItemModel->ppsItem;
  const BlockData& souls = *item.blockDataCost.Get();
  GameData::AddBlockToInventory(souls, 1);
  // Adding souls does not go through the row, so it is updated by hand before its state is read.
  row->UpdateItem();
  ASSERT_FALSE(row->skipped);
  ASSERT_TRUE(row->iCost);
  EXPECT_EQ(row->iCost->cost(), item.blockCost) << "the first level costs the authored price";

  // Enough for both purchases, so a failed one cannot be put down to missing souls.
  GameData::AddBlockToInventory(souls, 100);
  const double before = GameData::Instance()->picksPS;
  ASSERT_TRUE(row->AttemptPurchase(false));
  EXPECT_EQ(item.GetLevel(), 1);
  EXPECT_GT(GameData::Instance()->picksPS, before);
  row->UpdateItem();
  // The cast drops the fraction: an authored price of 12 becomes 14.4 and is charged as 14.
  EXPECT_EQ(row->iCost->cost(), static_cast<int32_t>(item.blockCost * 1.2F)) << "a fifth dearer a level";
  ASSERT_TRUE(row->AttemptPurchase(false));
  row->UpdateItem();
  EXPECT_TRUE(row->skipped) << "the levels have reached the prestige level, souls or not";
}

TEST_F(GearStoreTest, ABiomeItemRowWaitsForItsBiomeToOpen) {
  GearStoreItem* row = nullptr;
  const BiomeData* biome = nullptr;
  for (const auto& candidate : Store().GearStoreItemList) {
    const PPSItem& item = *candidate->ppsItemModel->ppsItem;
    const BiomeData* home = item.biomeData.Get();
    // Looks for a row that only the biome lock holds back. A prestige biome, for example, also
    // waits for its prestige level, so opening it would not be enough to bring its row in. Rows
    // whose biome is already open are passed over as well, since they could not show the change.
    if (candidate->iType != ItemType::BiomeSpecific || !home || item.showAlwaysForBiomeItem || home->IsPrestigeBiome ||
        BiomeController::IsBiomeSpecialNonCannon(*home) || BiomeController::IsBiomeUnlocked(*home) ||
        (item.blockDataCost.Get() && item.blockDataCost.Get()->isUpgradedBiomeBlock)) {
      continue;
    }
    row = candidate.get();
    biome = home;
    break;
  }
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->skipped) << "its biome is still locked";
  // Record gives access to the saved entry itself, so setting the flag here opens the biome for
  // the row's next update.
  BiomeController::Record(*biome).unlocked = true;
  row->UpdateItem();
  EXPECT_FALSE(row->skipped);
  ASSERT_TRUE(row->iCost.has_value());
}

TEST_F(GearStoreTest, AMachineRowShowsOnceItsBlockIsHeldAndStopsAtOnePastThePrestigeLevel) {
  MythicalBlockController::Instance();
  GearStoreItem* row = nullptr;
  for (const auto& candidate : Store().GearStoreItemList) {
    // The loop runs on after a match, so with several machines the last one in the list is tested.
    if (candidate->iType == ItemType::MythicalItem) row = candidate.get();
  }
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->skipped) << "never held its block, no prestige";
  const BlockData& block = *row->ppsItemModel->ppsItem->blockDataCost.Get();
  GameData::AddBlockToInventory(block, 1);
  row->UpdateItem();
  ASSERT_FALSE(row->skipped);
  EXPECT_TRUE(row->usesSpecialSubLabelColor && row->showGUIpop);
  EXPECT_FALSE(row->AttemptPurchase(false)) << "one block is not the price";
  // The full price is added to the one block already held, which is why one block is left at the
  // end.
  GameData::AddBlockToInventory(block, row->iCost->cost());
  const double before = GameData::Instance()->picksPS;
  // Nothing calls UpdateItem after this purchase, so the purchase itself must refresh the row for
  // the skipped check below to hold.
  ASSERT_TRUE(row->AttemptPurchase(false));
  EXPECT_EQ(row->ppsItemModel->ppsItem->GetLevel(), 1);
  EXPECT_GT(GameData::Instance()->picksPS, before);
  // Without a prestige the machine goes no higher than level 1, so the row leaves the store.
  EXPECT_TRUE(row->skipped);
  EXPECT_EQ(GameData::GetInventoryCount(block), 1);
}

TEST_F(GearStoreTest, PowerUpRowsArePaidInRunicDustOnlyThroughTheirConfirmation) {
  GearStoreItem* gift = nullptr;
  for (const auto& row : Store().GearStoreItemList) {
    if (row->iType == ItemType::StorePowerup &&
        row->ppsItemModel->ppsItem->storePowerUp == StorePowerups::GiftOfPicks) {
      gift = row.get();
    }
  }
  ASSERT_NE(gift, nullptr);
  ASSERT_FALSE(gift->skipped);
  EXPECT_TRUE(gift->isRunicCurrency());
  EXPECT_EQ(gift->iCost->cost(), 25);
  EXPECT_EQ(gift->costLabel, "25");
  // The row only asks; it never reports a purchase, so nothing listens for one.
  int purchases = 0;
  gift->OnPurchase += Callback<GearStoreItem&>::Unowned([&purchases](GearStoreItem&) { ++purchases; });
  // The balance covers the price of 25 four times over, so the refusal that follows cannot come
  // from a lack of dust.
  RunicDust::SetBalance(100);
  EXPECT_FALSE(gift->AttemptPurchase(false));
  EXPECT_EQ(purchases, 0);
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 100);

  GameData& game = *GameData::Instance();
  // The income is set by hand to make the gift predictable: 2 picks a second for 4 hours is 2 x 4
  // x 3600 = 28,800 picks.
  game.picksPS = 2;
  const double before = game.currentPicks();
  // This is the call that really pays, and the row above never reaches it. It takes 25 of the 100
  // dust and leaves 75.
  ASSERT_TRUE(game.attemptStorePowerupPurchase(StorePowerups::GiftOfPicks, *gift->iCost));
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 75);
  EXPECT_DOUBLE_EQ(game.currentPicks() - before, 2.0 * 4 * 3600) << "four hours of the income";
  RunicDust::SetBalance(10);
  EXPECT_FALSE(game.attemptStorePowerupPurchase(StorePowerups::GiftOfPicks, *gift->iCost)) << "too little dust";
  // A refused purchase must leave the balance alone, whether the dust falls short, as here, or the
  // power-up would have no effect, as below.
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 10);
  // Nothing cools down, so a refresh would be paid for nothing.
  RunicDust::SetBalance(100);
  EXPECT_FALSE(game.attemptStorePowerupPurchase(StorePowerups::CooldownRefresh, *gift->iCost));
  EXPECT_EQ(RunicDust::Instance()->GetCount(), 100);
  EXPECT_FALSE(GameData::StorePowerup_available(StorePowerups::LeafFall)) << "outside the harvest season";
}

TEST_F(GearStoreTest, TheStorePipLightsOnlyForAGearRowPaidInBlocksThatCanBeBought) {
  GameObject& marker = GameObject::Create("Pip");
  StoreItemAvailablePip& pip = GameObject::Create("Button").AddComponent<StoreItemAvailablePip>();
  pip.targetObject = marker;
  // The pip is asked to check by hand after each change, since no frames run in this test.
  pip.CheckToSetTargetActive();
  EXPECT_FALSE(marker.ActiveSelf()) << "nothing affordable at the start";
  GearStoreItem* tutorial = TutorialRow();
  ASSERT_NE(tutorial, nullptr);
  GameData::AddBlockToInventory(*tutorial->iCost->currencyBlockData, tutorial->iCost->cost());
  pip.CheckToSetTargetActive();
  EXPECT_TRUE(marker.ActiveSelf());
  // The blocks are still held, so only the skipped flags can turn the marker off here.
  for (const auto& row : Store().GearStoreItemList) row->skipped = true;
  pip.CheckToSetTargetActive();
  EXPECT_FALSE(marker.ActiveSelf()) << "skipped rows do not count";
  // Lights the marker again first, so that the last check shows useGearBuy alone putting it out.
  tutorial->skipped = false;
  pip.CheckToSetTargetActive();
  ASSERT_TRUE(marker.ActiveSelf());
  pip.useGearBuy = false;
  pip.CheckToSetTargetActive();
  EXPECT_FALSE(marker.ActiveSelf());
}

TEST_F(GearStoreTest, EveryTenthFailedPurchaseOfOneBlockBringsAHintUnlessHintsAreOff) {
  const BlockData& dirt = *BlockManagerData::Instance()->dirt.Get();
  const BlockData& other = *BlockManagerData::Instance()->clay.Get();
  std::vector<int> hints;
  for (int attempt = 1; attempt <= 20; ++attempt) {
    if (UIGearStoreTab::IncrementErrorCount(dirt)) hints.push_back(attempt);
    // Five failures on the second block are mixed in with the first five on dirt. A shared count
    // would reach ten on the clay call of attempt 5 and give a hint there, failing this check and
    // shifting the dirt hints.
    if (attempt <= 5) EXPECT_FALSE(UIGearStoreTab::IncrementErrorCount(other)) << "a count of its own";
  }
  EXPECT_EQ(hints, (std::vector<int>{10, 20}));
  SaveData::Instance().isFlybyErrorDisabled = true;
  // Ten more failures would bring dirt to its thirtieth, where the next hint is due, so the
  // silence comes from the setting.
  for (int attempt = 0; attempt < 10; ++attempt) EXPECT_FALSE(UIGearStoreTab::IncrementErrorCount(dirt));
}

}  // namespace
