/*
 * Drives the inventory's block tab inside a launched game: the tests change the counts held in
 * GameData, then read the outcome from the tab's cell data, its visible row views and its labels.
 * The fixture takes the current biome as home and that biome's blocks as the stock to hand out,
 * and Open brings up the menu holding the tab. Heights are read twice over, from the group data
 * and from the laid-out list, because one can be right while the other is stale. A check that
 * follows a change with no frame step between them demands that the effect came within the call
 * itself.
 */
#include <gtest/gtest.h>

#include "engine/canvas/Label.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/inventory/UIBlockDisplays.h"
#include "mining/inventory/UIBlockInventoryTab.h"
#include "mining/inventory/UIBlockWidget.h"
#include "tests/support/MainGame.h"
#include "ui/kit/IconCell.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Stack.h"
#include "ui/widgets/UIGridLayout.h"

namespace {

/// A launched game with the block tab open in the inventory.
class BlockInventoryTest : public testing::Test {
 protected:
  // The game member is constructed before SetUp runs, so a current biome is there to read. A
  // failed assertion here keeps the test body from running, which lets the tests index blocks[0]
  // without a check of their own.
  void SetUp() override {
    home = BiomeController::CurrentBiome()->biomeLocation;
    blocks = UIBlockInventoryTab::BlocksOfBiome(*home);
    ASSERT_GE(blocks.size(), 2u);
  }
  UIBlockInventoryTab& Open() {
    return *game.OpenMenu("InventoryMenu", 0).GetComponentInChildren<UIBlockInventoryTab>(true);
  }
  /// The widget showing `block` in the list's visible rows, or none.
  static UIBlockWidget* WidgetOf(UIBlockInventoryTab& tab, const BlockData& block) {
    // The range is half-open: end is one past the last visible cell. A block scrolled out of view
    // therefore yields null even when the data lists it.
    const auto [first, end] = tab.list->VisibleRange();
    for (int index = first; index < end; ++index) {
      GameObject* view = tab.list->VisibleCell(index);
      auto* row = view ? view->GetComponent<BlockItemDisplayScrollRow>() : nullptr;
      if (!row) continue;
      for (const auto& widget : row->Widgets()) {
        // Blocks are matched by address, so a caller must pass the shared definition itself and
        // not a copy. The pointer returned stays owned by the row.
        if (widget && widget->Block() == &block) return widget.Get();
      }
    }
    return nullptr;
  }
  // Asks the cell data, not the drawn list, for the height of the group that lists the block. When
  // no group does, the result is -1, which none of the expected heights equals, so a missing group
  // fails the comparison.
  static float HeightOfGroupWith(UIBlockInventoryTab& tab, const BlockData& block) {
    for (const auto& cell : tab.Source().Data()) {
      const auto* group = dynamic_cast<const BlockGroupData*>(cell.get());
      if (group && std::ranges::find(group->blocks, &block) != group->blocks.end()) return group->GetCellSize();
    }
    return -1;
  }

  MainGame game;
  const BiomeData* home = nullptr;
  std::vector<const BlockData*> blocks;
};

TEST_F(BlockInventoryTest, AGroupIsTallEnoughForItsOwnedBlocksOnly) {
  std::vector<const BlockData*> pool;
  for (const auto& entry : BlockManagerData::Instance()->blockDataCollection) pool.push_back(entry.Get());
  ASSERT_GE(pool.size(), 13u);
  // The expected height is 10 of padding plus 60 for each begun row of six owned blocks. Seven
  // owned make two rows, 10 + 2 * 60 = 130, although the group lists thirteen blocks throughout.
  BlockGroupData group;
  group.blocks.assign(pool.begin(), pool.begin() + 13);
  group.blocksPerRow = 6;
  group.rowHeight = 60;
  struct Case {
    int owned;
    float height;
  };
  // Carries over from case to case, so the owned counts must ascend: the loop only tops up. Going
  // from 6 to 7 gives just the block at index 6.
  int given = 0;
  for (const Case& c : {Case{0, 10}, Case{6, 70}, Case{7, 130}, Case{12, 130}, Case{13, 190}}) {
    for (; given < c.owned; ++given) GameData::AddBlockToInventory(*group.blocks[given], 1);
    EXPECT_EQ(group.GetCellSize(), c.height) << c.owned;
  }
}

TEST_F(BlockInventoryTest, AnOpenBiomeHasASectionEvenEmptyAndRarerSectionsWaitForAnOwnedBlockWithALineUntilThen) {
  UIBlockInventoryTab& tab = Open();
  // Reads the headings afresh on each call, so every check sees the list as the step before it
  // left it. The cast passes over the block groups that stand between the headings.
  const auto terms = [&tab] {
    std::vector<std::string> headers;
    for (const auto& cell : tab.Source().Data()) {
      if (const auto* header = dynamic_cast<const BaseHeaderCellData*>(cell.get()))
        headers.push_back(header->headerTextTerm);
    }
    return headers;
  };
  EXPECT_EQ(terms().front(), home->NameKey());
  EXPECT_EQ(std::ranges::count(terms(), "BIOMES/SPECIAL"), 0);
  EXPECT_EQ(HeightOfGroupWith(tab, *blocks[0]), BlockGroupData::Padding) << "no block of it is owned yet";
  ASSERT_TRUE(tab.emptyText);
  EXPECT_TRUE(tab.emptyText->Object().ActiveSelf()) << "an empty bag says so";

  const BlockData* special = nullptr;
  for (const auto& entry : BlockManagerData::Instance()->blockDataCollection) {
    // Hidden blocks are passed over so that the one handed out can appear in the tab. The last
    // match wins; which special block it is does not matter.
    if (entry->isSpecialBlock && !entry->ShouldHideInInventory) special = entry.Get();
  }
  ASSERT_NE(special, nullptr);
  GameData::AddBlockToInventory(*special, 1);
  EXPECT_EQ(std::ranges::count(terms(), "BIOMES/SPECIAL"), 1) << "a new block rebuilds the open list at once";
  EXPECT_FALSE(tab.emptyText->Object().ActiveSelf());

  const BiomeData* next = BiomeController::Instance()->GetNextBiomeToUnlock();
  ASSERT_NE(next, nullptr);
  // The heading must be absent first, or the count of 1 after the unlock would prove nothing.
  ASSERT_EQ(std::ranges::count(terms(), next->NameKey()), 0);
  BiomeController::Instance()->UnlockBiome(*next);
  EXPECT_EQ(std::ranges::count(terms(), next->NameKey()), 1) << "an unlocked biome gets its section without a travel";

  // An empty section's heading says that nothing of it is held, until a block of it is.
  const auto firstHeading = [&tab]() -> std::string {
    // Taken from the drawn view because the data cannot show the difference: its first term was
    // the biome's name from the start, while the label reads INVENTORY/NoneHeld until a home block
    // is held. The special block given above does not count for the home section.
    GameObject* view = tab.list->VisibleCell(tab.list->VisibleRange().first);
    return view ? view->GetComponentInChildren<Label>(true)->Term() : "";
  };
  EXPECT_EQ(firstHeading(), "INVENTORY/NoneHeld");
  GameData::AddBlockToInventory(*blocks[0], 1);
  EXPECT_EQ(firstHeading(), home->NameKey());
}

// A block that only chests give belongs to a biome without dropping from its walls, and is listed under it.
TEST_F(BlockInventoryTest, ABlockThatOnlyChestsGiveIsListedUnderTheBiomeItBelongsTo) {
  const BlockData* gunpowder = BlockManagerData::Instance()->Gunpowder.Get();
  ASSERT_NE(gunpowder, nullptr);
  ASSERT_EQ(gunpowder->biomeDataAffinity.Get(), home);
  GameData::AddBlockToInventory(*gunpowder, 31);
  UIBlockInventoryTab& tab = Open();
  Frames::Step();
  const auto& cells = tab.Source().Data();
  ASSERT_GE(cells.size(), 2u);
  // Relies on the order of the cells: the home heading is cell 0 and its group is cell 1. The
  // static cast does not check this, and the size check above only makes the index valid.
  const auto& homeGroup = static_cast<const BlockGroupData&>(*cells[1]);
  EXPECT_NE(std::ranges::find(homeGroup.blocks, gunpowder), homeGroup.blocks.end());
  EXPECT_NE(WidgetOf(tab, *gunpowder), nullptr);
  EXPECT_FALSE(tab.emptyText->Object().ActiveSelf());
}

TEST_F(BlockInventoryTest, ACellFollowsItsCountWhenBlocksAreGainedAndWhenTheyAreSpent) {
  UIBlockInventoryTab& tab = Open();
  const BlockData& block = *blocks[0];
  GameData::AddBlockToInventory(block, 1234);
  Frames::Step();
  // Looked up once and kept, so the checks below show that this same widget follows the count
  // through 1,234, 234, 0 and 5.
  UIBlockWidget* widget = WidgetOf(tab, block);
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(widget->Object().ActiveSelf());
  EXPECT_EQ(widget->cell->Count().Text(), "1,234");
  EXPECT_EQ(HeightOfGroupWith(tab, block), BlockGroupData::RowHeight + BlockGroupData::Padding);

  GameData::RemoveBlockFromInventory(block, 1000);
  EXPECT_EQ(widget->cell->Count().Text(), "234") << "spending redraws the cell";
  GameData::RemoveBlockFromInventory(block, 234);
  EXPECT_FALSE(widget->Object().ActiveSelf()) << "a block run out hides its cell";
  Frames::Step();
  // Cell 2 starts where cell 1 ends, so the difference of their tops is the laid-out height of the
  // home group. Here it has lost its single row and only the padding is left.
  EXPECT_EQ(tab.list->CellTop(2) - tab.list->CellTop(1), BlockGroupData::Padding) << "and the row shrinks";

  GameData::AddBlockToInventory(block, 5);
  EXPECT_TRUE(widget->Object().ActiveSelf());
  EXPECT_EQ(tab.list->CellTop(2) - tab.list->CellTop(1), BlockGroupData::RowHeight + BlockGroupData::Padding);
}

TEST_F(BlockInventoryTest, BlocksOwnedBeforeTheTabOpensShareRowsAsWideAsTheLaidOutList) {
  // The list is built before the window lays it out, while it is still narrow. Upright, the laid-out list holds five
  // blocks a row.
  ASSERT_GE(blocks.size(), 5u);
  // Five blocks fill one laid-out row exactly. With room for fewer, as in the narrow list, they
  // would need a second row and the height would grow by one RowHeight. The size check above
  // matters because resize would otherwise append null pointers.
  blocks.resize(5);
  for (const BlockData* block : blocks) GameData::AddBlockToInventory(*block, 1);
  UIBlockInventoryTab& tab = Open();
  Frames::Run(2);
  EXPECT_EQ(HeightOfGroupWith(tab, *blocks[0]), BlockGroupData::RowHeight + BlockGroupData::Padding)
      << blocks.size() << " blocks in one row";
  EXPECT_EQ(tab.list->CellTop(2) - tab.list->CellTop(1), BlockGroupData::RowHeight + BlockGroupData::Padding);
}

TEST_F(BlockInventoryTest, OneBlockMoreThanARowHoldsSplitsIntoTwoEvenRowsAndJoinsOneRowWhenSpent) {
  UIBlockInventoryTab& tab = Open();
  Frames::Run(2);
  // Read after two frames, when the list has its final width, since the number of blocks given
  // below depends on it.
  const int across = static_cast<const BlockGroupData&>(*tab.Source().Data().at(1)).blocksPerRow;
  // A biome's blocks fit one row upright; the boss souls are more.
  std::vector<const BlockData*> own;
  for (const BlockData* soul : BlockManagerData::Instance()->soulBlocks) {
    if (soul->ShowInInventory()) own.push_back(soul);
  }
  ASSERT_GT(static_cast<int>(own.size()), across);
  // The loop includes across itself, so one block more than a row holds is given. That is why own
  // must be strictly larger than across.
  for (int index = 0; index <= across; ++index) GameData::AddBlockToInventory(*own[index], 1);
  Frames::Run(2);
  // The list may hand the group another of its row views whenever it reloads.
  const auto rows = [&] {
    std::vector<int> counts;
    // Found anew on each call, for the reason above. If own[0] is not on show the result is empty
    // and the comparison fails.
    const UIBlockWidget* widget = WidgetOf(tab, *own[0]);
    if (!widget) return counts;
    for (const auto& row : widget->parentDisplayScrollRow->grid->layouts) {
      // Spare rows and cells can remain in the grid switched off, so only active ones are counted.
      if (!row->Object().ActiveSelf()) continue;
      counts.push_back(static_cast<int>(
          std::ranges::count_if(row->Object().Children(), [](const GameObject* cell) { return cell->ActiveSelf(); })));
    }
    return counts;
  };
  // Splits across + 1 blocks with the odd one on top: 5 a row gives 6 blocks as 3 and 3, 6 a row
  // gives 7 as 4 and 3.
  const std::vector<int> even = {(across + 2) / 2, (across + 1) / 2};
  EXPECT_EQ(rows(), even) << across << " a row: no block is left alone below";
  EXPECT_EQ(HeightOfGroupWith(tab, *own[0]), 2 * BlockGroupData::RowHeight + BlockGroupData::Padding)
      << "the list keeps room for the two rows the grid shows";

  // Takes away the last block given, so own[0], by which the group is found, stays owned.
  GameData::RemoveBlockFromInventory(*own[across], 1);
  Frames::Run(2);
  EXPECT_EQ(rows(), std::vector<int>{across}) << "the rest share one row again";
  EXPECT_EQ(HeightOfGroupWith(tab, *own[0]), BlockGroupData::RowHeight + BlockGroupData::Padding);
}

TEST_F(BlockInventoryTest, APriceLabelAndACountLabelFollowTheCountBothWays) {
  const BlockData& block = *blocks[0];
  GameObject& holder = kit::MakeCanvas("Labels");
  auto& price = holder.AddComponent<UIBlockCostDisplay>();
  price.costLoc = kit::MakeLabel(holder, "Price", kit::Literal(""), Theme::Text(TextRole::Body));
  auto& count = holder.AddComponent<UIBlockDisplay>();
  count.blockAmountText = kit::MakeLabel(holder, "Count", kit::Literal(""), Theme::Text(TextRole::Body));
  // The price is 10 and the bound is inclusive: 10 held is enough, 9 is not. Setup must draw at
  // once, as the next check reads the label before any count has changed.
  price.Setup(block, 10);
  count.Setup(block);
  EXPECT_EQ(price.costLoc->Term(), price.termNotEnough);
  GameData::AddBlockToInventory(block, 10);
  EXPECT_EQ(price.costLoc->Term(), price.termEnough);
  EXPECT_EQ(count.blockAmountText->Text(), "10");
  GameData::RemoveBlockFromInventory(block, 1);
  EXPECT_EQ(price.costLoc->Term(), price.termNotEnough);
  EXPECT_EQ(count.blockAmountText->Text(), "9");
}

TEST(BlockCountText, PrintsEveryDigitWithSeparatorsOrTheShortForm) {
  EXPECT_EQ(UIBlockWidget::CountText(0, false), "0");
  EXPECT_EQ(UIBlockWidget::CountText(999, false), "999");
  EXPECT_EQ(UIBlockWidget::CountText(1000, false), "1,000");
  EXPECT_EQ(UIBlockWidget::CountText(12345678, false), "12,345,678");
  // Leaves the wording of the short form open and asks only that it differ from the grouped
  // number.
  EXPECT_NE(UIBlockWidget::CountText(12345678, true), "12,345,678");
}

}  // namespace
