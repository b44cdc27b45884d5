#include "mining/wall/BlockHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct AwardCase {
  std::vector<BlockIndexQuantityMap> list;
  int roll;
  std::vector<int> awarded;
};

BlockIndexQuantityMap Weighted(int weight) { return {.Weight = weight}; }
BlockIndexQuantityMap Always() { return {.ShouldAlwaysDrop = true, .Weight = 50}; }

class BlockAward : public testing::TestWithParam<AwardCase> {};

TEST_P(BlockAward, EveryAlwaysDropEntryAndOneWeightedEntryByItsShareAreAwarded) {
  const AwardCase& c = GetParam();
  EXPECT_LE(c.roll, std::max(0, BlockAwardHelper::TotalWeight(c.list) - 1));
  std::vector<int> awarded;
  for (const BlockIndexQuantityMap* entry : BlockAwardHelper::Pick(c.list, c.roll))
    awarded.push_back(static_cast<int>(entry - c.list.data()));
  EXPECT_EQ(awarded, c.awarded);
}

// Weights 1 and 3 beside an always-drop entry, whose weight counts for nothing: the second entry takes three draws of
// the four.
INSTANTIATE_TEST_SUITE_P(Table, BlockAward,
                         testing::Values(AwardCase{{Weighted(1), Always(), Weighted(3)}, 0, {0, 1}},
                                         AwardCase{{Weighted(1), Always(), Weighted(3)}, 1, {1, 2}},
                                         AwardCase{{Weighted(1), Always(), Weighted(3)}, 3, {1, 2}},
                                         AwardCase{{Always(), Always()}, 0, {0, 1}}));

}  // namespace
