/*
 * Plays the real game through MainGame and checks that the bar's marks and the shield's picture
 * follow the inventory, the next biome's price, the subscription and the stance. The tests change
 * game state through the controllers or the save, then read the same UIHUDController objects
 * again. The upgrade tests first raise the prestige level, because their helper looks for a
 * pickaxe that can be upgraded at that moment.
 */
#include <gtest/gtest.h>

#include "economy/subscription/EliteSubController.h"
#include "engine/canvas/Image.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/BiomeCosts.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "save/SaveData.h"
#include "tests/support/MainGame.h"
#include "ui/gates/UIFeatureGates.h"
#include "ui/hud/UIHUDController.h"
#include "ui/kit/Parts.h"

namespace {

/// The first pickaxe that its own blocks could upgrade now.
const PickaxeData* UpgradableForBlocks() {
  // Takes the first match in the controller's order. Holding the blocks is not part of the test
  // here, so callers can pick a pickaxe first and then pay for it. Null means none qualifies, and
  // callers assert on that before dereferencing.
  for (const PickaxeData* pickaxe : PickaxeController::GetAllPickaxeDatas()) {
    if (pickaxe && PickaxeController::IsUpgradableNow(*pickaxe) && PickaxeController::GetPurchaseBlock(*pickaxe)) {
      return pickaxe;
    }
  }
  return nullptr;
}

// After the opening five frames no further frame is run, so each mark and picture has to change
// within the call that alters the inventory or the subscription.
TEST(UIHUDCallsToAction, TheBarsMarksFollowWhatCanBeDoneAndTheShieldTurnsRunicForASubscriber) {
  MainGame game;
  Frames::Run(5);
  UIHUDController& hud = *UIHUDController::Instance;
  ASSERT_TRUE(hud.inventoryPipRoot && hud.biomePipRoot && hud.chestPipRoot);
  EXPECT_FALSE(hud.inventoryPipRoot->ActiveSelf()) << "a new player can upgrade nothing yet";

  // A pickaxe goes up a level only as far as the prestige level.
  SaveData::Instance().prestigeLevel = 1;
  const PickaxeData* pickaxe = UpgradableForBlocks();
  ASSERT_TRUE(pickaxe);
  const BlockData& block = *PickaxeController::GetPurchaseBlock(*pickaxe);
  const int64_t cost = PickaxeController::GetBlockCost(*pickaxe);
  // Tops the holding up to exactly the cost: with 3 held and a cost of 10 it adds 7. The single
  // removal below then leaves 9 and crosses the threshold.
  GameData::AddBlockToInventory(block, cost - GameData::GetInventoryCount(block));
  EXPECT_TRUE(hud.inventoryPipRoot->ActiveSelf()) << "enough blocks for the upgrade";
  GameData::RemoveBlockFromInventory(block, 1);
  EXPECT_FALSE(hud.inventoryPipRoot->ActiveSelf()) << "one short again";

  const BiomeData* next = BiomeController::Instance()->GetNextBiomeToUnlock();
  ASSERT_TRUE(next);
  const BiomeCosts::Price price = BiomeCosts::ScaledBiomeCost(*next);
  ASSERT_TRUE(price.block);
  EXPECT_FALSE(hud.biomePipRoot->ActiveSelf());
  // The full price goes on top of whatever is held, so the count reaches it from any starting
  // amount.
  GameData::AddBlockToInventory(*price.block, price.amount);
  EXPECT_TRUE(UIHUDController::CanUnlockNewBiome());
  EXPECT_TRUE(hud.biomePipRoot->ActiveSelf()) << "the next biome's price is in the bag";

  Image& shield = *hud.playerHighlight->buttonImage;
  EXPECT_EQ(shield.GetSprite(), kit::PictureOf("ui/hero"));
  EliteSubController::SetSubscribed(true);
  EXPECT_EQ(shield.GetSprite(), kit::PictureOf("ui/hero_elite"));
  EliteSubController::SetSubscribed(false);
  EXPECT_EQ(shield.GetSprite(), kit::PictureOf("ui/hero"));
}

// A payout of many kinds of block, or of a week's crafts, has the marks worked out once at its end: they come out as
// each change would have left them, whether the blocks made an upgrade affordable or a spend among them took it away.
TEST(UIHUDCallsToAction, TheItemsMarkLooksOnceAtTheEndOfAPayoutAndComesOutRight) {
  MainGame game;
  Frames::Run(5);
  UIHUDController& hud = *UIHUDController::Instance;
  SaveData::Instance().prestigeLevel = 1;
  const PickaxeData* pickaxe = UpgradableForBlocks();
  ASSERT_TRUE(pickaxe);
  const BlockData& block = *PickaxeController::GetPurchaseBlock(*pickaxe);
  const int64_t cost = PickaxeController::GetBlockCost(*pickaxe);
  const BlockManagerData& blocks = *BlockManagerData::Instance();
  // The second kind must differ from the pickaxe's own, or its 3 blocks would count toward the
  // cost and upset the "one short" case.
  const BlockData& other = &block == blocks.dirt.Get() ? *blocks.clay.Get() : *blocks.dirt.Get();
  struct Case {
    const char* what;
    int64_t paid;   // of the pickaxe's block, beside another kind
    int64_t spent;  // of it again, within the same payout
    bool marked;
  };
  // With a cost of 10 the cases end at 10, 9 and 10 - 1 = 9 blocks. The last is affordable midway,
  // so a mark kept from that moment would fail it.
  const Case cases[] = {
      {"enough for the upgrade", cost, 0, true},
      {"one short", cost - 1, 0, false},
      {"enough, then one spent", cost, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties what the previous case left, so that each one starts with the mark off.
    GameData::RemoveBlockFromInventory(block, GameData::GetInventoryCount(block));
    ASSERT_FALSE(hud.inventoryPipRoot->ActiveSelf());
    {
      // Needs a name and its own braces: it lives until the closing brace, and the mark is read
      // only after that.
      const UIHUDController::OneLookAtTheMarks payout;
      GameData::AddBlockToInventory(other, 3, false);
      GameData::AddBlockToInventory(block, c.paid, false);
      if (c.spent > 0) GameData::RemoveBlockFromInventory(block, c.spent);
    }
    EXPECT_EQ(hud.inventoryPipRoot->ActiveSelf(), c.marked);
  }
}

TEST(UIHUDCallsToAction, TheShieldShowsTheStanceChosenTowardTheRududozeInTheSubscribersFormToo) {
  MainGame game;
  Frames::Run(5);
  Image& shield = *UIHUDController::Instance->playerHighlight->buttonImage;
  SaveData::Instance().rududozeStatesUnlocked = {RududozeState::Good};
  GameObject& settings = game.OpenMenu("SocialScreen", 2);
  auto* stance = settings.GetComponentInChildren<DivergingPPSItemGate>(true);
  ASSERT_NE(stance, nullptr);
  stance->WhenToggle();
  EXPECT_EQ(shield.GetSprite(), kit::PictureOf("ui/hero_good"));
  EliteSubController::SetSubscribed(true);
  EXPECT_EQ(shield.GetSprite(), kit::PictureOf("ui/hero_good_elite"));
  // The second toggle undoes the stance but not the subscription, so the elite picture is
  // expected, not the plain one.
  stance->WhenToggle();
  EXPECT_EQ(shield.GetSprite(), kit::PictureOf("ui/hero_elite")) << "the shield hidden again";
}

}  // namespace
