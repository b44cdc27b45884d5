/*
 * Checks a group of the block inventory that belongs to one biome: which blocks its filter lets
 * through, and how opening and closing fill and empty it. The filter combines the group's options
 * with the kind of the block, whether it is owned and whether its biome is upgraded. Opening hands
 * the blocks to a spawn queue shared by all groups, so frames must run before the cells are there,
 * while closing clears them at once. The open state is saved under the biome's id.
 */
#include <gtest/gtest.h>

#include "engine/canvas/Controls.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/inventory/UIBlockBiomeGroup.h"
#include "mining/inventory/UIBlockWidget.h"
#include "progression/ProgressionSaveData.h"
#include "progression/SkillEntity.h"
#include "save/SaveData.h"
#include "tests/support/MainGame.h"
#include "ui/kit/Stack.h"

namespace {

class BlockGroupTest : public testing::Test {
 protected:
  // Builds a group for the biome the player is in and leaves the options at their defaults, so
  // each test switches on just what it needs.
  UIBlockBiomeGroup& MakeGroup() {
    UIBlockBiomeGroup& group = UIBlockBiomeGroup::Build(canvas);
    group.targetBiome = BiomeController::CurrentBiome()->biomeLocation;
    return group;
  }
  std::vector<const BlockData*> HomeBlocks() {
    return BiomeController::CurrentBiome()->biomeLocation->GetBlockDatasAffiliatedWithBiome();
  }
  /// How many cells the group shows, by its own filter.
  size_t Shown(const UIBlockBiomeGroup& group) {
    // Asks the group's own filter, so the expected number of cells follows the content and the
    // options and is not a fixed figure.
    return static_cast<size_t>(
        std::ranges::count_if(HomeBlocks(), [&](const BlockData* b) { return group.DoesShowBlock(*b); }));
  }

  MainGame game;
  // Members are initialised in the order they are declared, so this has to stay below the game for
  // the canvas to be made in a running one.
  GameObject& canvas = kit::MakeCanvas("GroupCanvas");
};

TEST_F(BlockGroupTest, TheFilterKeepsEachKindInItsOwnGroupAndCurrenciesOutOfAll) {
  UIBlockBiomeGroup& group = MakeGroup();
  const BlockManagerData& blocks = *BlockManagerData::Instance();
  const BlockData& home = *HomeBlocks().front();
  EXPECT_FALSE(group.DoesShowBlock(home)) << "none owned";
  group.showBlocksWithoutQuantity = true;
  EXPECT_TRUE(group.DoesShowBlock(home));
  group.showBlocksWithoutRecipe = false;
  EXPECT_EQ(group.DoesShowBlock(home), home.HasRecipe);
  // Switched back so that a missing recipe cannot be the reason for a later refusal.
  group.showBlocksWithoutRecipe = true;

  const BlockData* special = nullptr;
  for (const auto& entry : blocks.blockDataCollection) {
    // Picks a block that is special and nothing else. One of another kind as well could be hidden
    // by that kind's option, and the checks below would not be about showSpecialBlocks.
    if (entry->isSpecialBlock && !entry->ShouldHideInInventory && !entry->isMythicalBlock && !entry->IsSeasonal &&
        !entry->isBossSoul && entry.Get() != blocks.Runic.Get() && entry.Get() != blocks.artifactDust.Get() &&
        entry.Get() != blocks.enderPearl.Get()) {
      special = entry.Get();
    }
  }
  ASSERT_NE(special, nullptr);
  EXPECT_FALSE(group.DoesShowBlock(*special)) << "a special block stays out of a biome group";
  group.showSpecialBlocks = true;
  EXPECT_TRUE(group.DoesShowBlock(*special));
  // The option swaps the kinds and does not add one: a group that shows special blocks leaves out
  // the ordinary ones.
  EXPECT_FALSE(group.DoesShowBlock(home));

  // Every option on, and the currencies still never show.
  group.showMythicalBlocks = group.showSeasonalBlocks = group.showBossSoulBlocks = true;
  for (const BlockData* currency : {blocks.Runic.Get(), blocks.enderPearl.Get(), blocks.artifactDust.Get()}) {
    if (!currency) continue;
    // Owned in some number, so that an empty stock cannot be what hides the currency.
    GameData::AddBlockToInventory(*currency, 5);
    // Both values of the special option are tried, and the other options are matched to the
    // currency's own flags. No mismatch of kind can then hide it, which leaves only the rule
    // against currencies.
    for (bool special : {false, true}) {
      group.showSpecialBlocks = special;
      group.showMythicalBlocks = currency->isMythicalBlock;
      group.showSeasonalBlocks = currency->IsSeasonal;
      group.showBossSoulBlocks = currency->isBossSoul;
      EXPECT_FALSE(group.DoesShowBlock(*currency)) << currency->id;
    }
  }
}

TEST_F(BlockGroupTest, ABlockOfAnUpgradedBiomeShowsOnceItsBiomeIsUpgraded) {
  UIBlockBiomeGroup& group = MakeGroup();
  group.showSpecialBlocks = group.showBlocksWithoutQuantity = group.hideSpecialBiomeAffinity = true;
  const BiomeData& home = *BiomeController::CurrentBiome()->biomeLocation;
  // Made here with just the flags this rule needs and tied to the home biome by its id; it is not
  // part of the content.
  BlockData upgraded;
  upgraded.id = "UpgradedOnly";
  upgraded.isSpecialBlock = upgraded.isUpgradedBiomeBlock = true;
  upgraded.biomeDataAffinity = ContentRef<BiomeData>(home.id);
  ASSERT_FALSE(home.IsUpgraded());
  EXPECT_FALSE(group.DoesShowBlock(upgraded));
  // Only the skill's saved level changes between the two checks, so the same block and group give
  // a different answer because of the upgrade alone.
  home.skillEntityForBiomeUpgrade->GetSkillTreeSkillSaveData(true)->level = 1;
  ASSERT_TRUE(home.IsUpgraded());
  EXPECT_TRUE(group.DoesShowBlock(upgraded));
}

TEST_F(BlockGroupTest, ExpandingSpawnsTheBlocksThroughTheQueueAndTheButtonRestsBetweenTaps) {
  UIBlockBiomeGroup& first = MakeGroup();
  UIBlockBiomeGroup& second = MakeGroup();
  first.showBlocksWithoutQuantity = second.showBlocksWithoutQuantity = true;
  Frames::Step();
  // One group is opened by a tap and the other by a direct call; both have to end up in the same
  // queue.
  first.OnButtonClick();
  second.ExpandView();
  EXPECT_TRUE(UIBlockBiomeGroup::SpawnQueueRunning());
  EXPECT_FALSE(first.mainButton->Interactable()) << "a second tap within a quarter second does nothing";
  Frames::Run(20);
  EXPECT_FALSE(UIBlockBiomeGroup::SpawnQueueRunning());
  EXPECT_TRUE(first.mainButton->Interactable());
  // More than one cell is required, or the counts below could agree without the queue having done
  // any real work.
  ASSERT_GT(Shown(first), 1u);
  EXPECT_EQ(first.Children().size(), Shown(first));
  EXPECT_EQ(second.Children().size(), Shown(second));
  EXPECT_TRUE(first.HasActiveChildren());
  EXPECT_TRUE(SaveData::Instance().blockInventoryBiomeTabsExpanded.at(first.targetBiome->id));

  first.OnButtonClick();
  // No frame has run since the tap, so closing removes the cells directly and without the queue.
  EXPECT_TRUE(first.Children().empty());
  EXPECT_FALSE(SaveData::Instance().blockInventoryBiomeTabsExpanded.at(first.targetBiome->id));
}

TEST_F(BlockGroupTest, AGroupThatMayNotCollapseStaysOpenAndAnEmptySourceSpawnsNothing) {
  UIBlockBiomeGroup& group = MakeGroup();
  group.allowForCollapse = false;
  Frames::Step();
  group.ExpandView();
  Frames::Run(5);
  EXPECT_TRUE(group.Children().empty()) << "no block of the biome is owned";
  EXPECT_FALSE(group.HasActiveChildren());
  // Even with nothing to spawn the loading spinner has to be switched off again.
  EXPECT_FALSE(group.spinnerRoot->ActiveSelf());
  group.ContractView();
  // Being expanded is a state of its own and does not depend on cells: this group is empty and
  // still open after the refused collapse.
  EXPECT_TRUE(group.isExpanded());
}

}  // namespace
