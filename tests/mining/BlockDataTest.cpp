/*
 * Checks what blocks do outside the wall: paying rewards, showing in the inventory, taking their
 * health from the biomes' tables, timing a smelt and reporting changes of their count. The tests
 * run on the started game's shared data, so they measure differences in a balance or set the field
 * in question right before asking. Where a flag is tried on a block, a copy is changed instead of
 * the catalogue's own entry.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "economy/currencies/PremiumCurrencies.h"
#include "economy/subscription/EliteSubController.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "foundation/ResourceManager.h"
#include "game/GameBalance.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/BlockCurrencyManager.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/Block.h"
#include "progression/ascension/AscensionController.h"
#include "save/SaveData.h"
#include "tests/support/MainGame.h"
#include "ui/kit/Parts.h"
#include "ui/legacy/GUI_imagePulse.h"

namespace {

class BlockDataTest : public testing::Test {
 protected:
  static BlockData& Runic() { return *BlockManagerData::Instance()->Runic.Get(); }
  static int32_t Dust() { return RunicDust::Instance()->UIinteger(); }

  MainGame game;
};

TEST_F(BlockDataTest, ARunicRewardPaysRunicDustTwiceOverForASubscriberAndCelebratesItWithoutABlockRecord) {
  ASSERT_NE(dynamic_cast<RunicBlockData*>(&Runic()), nullptr);
  // The balance carries over from one pass to the next, so each pass compares with its own start:
  // 3 dust without the subscription, then 3 * 2 = 6 with it.
  for (const bool subscribed : {false, true}) {
    EliteSubController::SetSubscribed(subscribed);
    const int32_t before = Dust();
    Runic().Award(3);
    EXPECT_EQ(Dust() - before, subscribed ? 6 : 3) << "subscribed " << subscribed;
  }
  EXPECT_FALSE(SaveData::Instance().blockSaveDatas.contains(Runic().id));
  Frames::Step();
  EXPECT_NE(UIScreenManager::Instance()->GetActiveScreen("UIRunicRewardAnimation"), nullptr);

  const int32_t before = Dust();
  // The braces make the shift a 64-bit one; a plain int cannot be shifted by 40 places.
  Runic().Award(int64_t{1} << 40);
  EXPECT_GE(Dust(), before) << "an amount past 32 bits is cut, never wrapped";
}

TEST_F(BlockDataTest, ARewardOfBlocksFillsTheInventoryAndBouncesTheBlockOutWithItsCount) {
  // The expected text is built from the block's localized name, so the terms are loaded before the
  // reward writes it.
  Terms::LoadFolder(Paths::Asset("data/text"));
  BlockData& clay = *BlockManagerData::Instance()->clay.Get();
  ASSERT_NE(ResourceManager::imagePulse.Get(), nullptr);
  // No frame runs between the reward and the checks: the inventory count, the text and the picture
  // are all in place when Award returns.
  clay.Award(12);
  EXPECT_EQ(GameData::GetInventoryCount(clay), 12);
  EXPECT_EQ(ResourceManager::imagePulse->countText->Text(), "12 " + clay.NameLocalized()) << "what it counts";
  EXPECT_EQ(ResourceManager::imagePulse->image->GetSprite(), kit::PictureOf(clay.Icon.Name()));
}

TEST_F(BlockDataTest, ASeasonalBlockIsListedOnlyWhileOneOfItsSeasonsRuns) {
  const BlockData* seasonal = nullptr;
  for (const auto& ref : BlockManagerData::Instance()->blockDataCollection) {
    // Hidden blocks are passed over because they stay unlisted in every season, which would spoil
    // the last case. The last match is kept.
    if (ref->IsSeasonal && !ref->ShouldHideInInventory && !ref->seasonEntities.empty()) seasonal = ref.Get();
  }
  ASSERT_NE(seasonal, nullptr);
  const SeasonEntity* own = seasonal->seasonEntities.front().Get();
  // Looks for a season the block does not name, to show that just any running season is not
  // enough.
  const auto other = std::ranges::find_if(SeasonManagerData::seasonEntities(), [seasonal](const SeasonEntity* s) {
    return std::ranges::none_of(seasonal->seasonEntities, [s](const auto& ref) { return ref.Get() == s; });
  });
  ASSERT_NE(other, SeasonManagerData::seasonEntities().end());
  EventController::CreateSingleton();
  EventController& events = *EventController::Instance();
  struct Case {
    const SeasonEntity* season;
    bool listed;
  };
  for (const Case& c : {Case{nullptr, false}, Case{*other, false}, Case{own, true}}) {
    events.ACTIVE_SEASON = c.season;
    EXPECT_EQ(seasonal->ShowInInventory(), c.listed) << (c.season ? c.season->id : "no season");
  }

  // A copy, so hiding it leaves the catalogue's dirt as it was.
  BlockData hidden = *BlockManagerData::Instance()->dirt.Get();
  EXPECT_TRUE(hidden.ShowInInventory());
  hidden.ShouldHideInInventory = true;
  EXPECT_FALSE(hidden.ShowInInventory());
}

TEST_F(BlockDataTest, ABlockFromTheDefaultsIsAsHardAsTheLastBiomeThatListsItMakesIt) {
  // The second row of the home biome's table, and what the biomes' tables say of it.
  const auto& rows = BiomeData::Plain()->GetBiomeBlockDropConfig().defaultBlocks;
  ASSERT_GE(rows.size(), 2u);
  const BlockData& second = *rows[1].blockData.Get();
  int32_t expected = 0;
  for (const auto& [definition, biome] : BiomeController::Instance()->BiomeCollection()) {
    for (const BlockConfig& row : definition->GetBiomeBlockDropConfig().defaultBlocks)
      if (row.blockData.Get() == &second) expected = row.blockHealth;
  }
  const BlockPtr block = second.GetBlockFromDefaults();
  EXPECT_EQ(block->blockData, &second);
  EXPECT_EQ(block->BlockBaseHealth, expected);
  // A block made from the defaults starts unharmed, its current health equal to its base health.
  EXPECT_EQ(block->BlockCurrentHealth, expected);
  EXPECT_NE(block->blockWallConfig, nullptr) << "ready for the wall";

  const BlockPtr nowhere = BlockManagerData::Instance()->Runic->GetBlockFromDefaults();
  EXPECT_EQ(nowhere->BlockBaseHealth, 0) << "a block no biome lists breaks at the first hit";
}

TEST_F(BlockDataTest, ASmeltTakesItsSecondsScaledByTheFurnaceTimerAndNeverUnderATenth) {
  BlockData block;
  auto& balance = const_cast<GameBalance&>(GameBalance::gameBalance());
  struct Case {
    int32_t seconds;
    float scalar, expected;
  };
  // The product is raised to a tenth where it falls below: 30 * 0.5 = 15 stands, while 0 * 1 = 0
  // and 1 * 0.01 = 0.01 both become 0.1.
  for (const Case& c : {Case{30, 1, 30}, Case{30, 0.5f, 15}, Case{0, 1, 0.1f}, Case{1, 0.01f, 0.1f}}) {
    block._furnaceConvertDuration = c.seconds;
    balance.FurnaceTimerScalar = c.scalar;
    EXPECT_FLOAT_EQ(block.FurnaceConvertDuration(), c.expected) << c.seconds << " s at " << c.scalar;
  }
}

TEST_F(BlockDataTest, ACountFollowerHearsItsBlockOnceAndTheCrystalsOnEveryChange) {
  BlockCurrencyManager& currencies = *BlockCurrencyManager::Instance();
  const BlockData* crystal = BlockManagerData::Instance()->ascensionBlockData.Get();
  ASSERT_NE(crystal, nullptr);
  int heard = 0;
  // The callback counts into a local variable by reference, so it must not be called after this
  // test has ended; it is unsubscribed further down.
  const Callback<> count = Callback<>::Unowned([&heard] { ++heard; });
  currencies.SubscribeToUpdates(crystal, count, true);
  EXPECT_EQ(heard, 1) << "told at once when asked";
  // The third argument asks for a call at once. With false the count stays at 1, and the callback,
  // already on the list, is not added again, so the award below raises it by one and not by two.
  currencies.SubscribeToUpdates(crystal, count, false);
  AscensionController::AwardAscensionCrystals(5);
  EXPECT_EQ(heard, 2) << "added twice, heard once";
  AscensionController::SpendAscensionCrystals(2);
  EXPECT_EQ(heard, 3);
  GameData::AddBlockToInventory(*BlockManagerData::Instance()->dirt.Get(), 1);
  EXPECT_EQ(heard, 3) << "another block's gain is not the crystals'";
  // One removal is enough after two subscriptions, since the second added no entry.
  currencies.UnsubscribeFromUpdates(crystal, count);
  AscensionController::AwardAscensionCrystals(1);
  EXPECT_EQ(heard, 3);
  // Even the call at once is left out when there is no block to follow.
  currencies.SubscribeToUpdates(nullptr, count, true);
  EXPECT_EQ(heard, 3) << "no block, nothing";
}

}  // namespace
