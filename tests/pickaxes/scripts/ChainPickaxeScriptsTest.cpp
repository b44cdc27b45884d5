/*
 * Times the pickaxes that break blocks in a chain, by counting the wall's break events while
 * frames run for set stretches. The windows end slightly after a break is due, so a count tells
 * which cycle speed the chain had reached. The tests write limits and level tables into the live
 * scripts first, so the expected numbers come from the test and not from game content.
 */
#include "game/GameData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/scripts/ChainPickaxeScripts.h"
#include "tests/pickaxes/scripts/PowerTestBed.h"
#include "ui/behaviours/UITweenBehaviours.h"

namespace {

class ChainPickaxeScriptsTest : public PowerTestBed {
 protected:
  int& CountBreaks() {
    BlockLevelManager& wall = *BlockLevelManager::Instance();
    // Each call adds another handler, so a test calls this once; a second call would count every
    // break twice. The returned reference lets the test reset the count.
    wall.OnBlockBreak += {wall, [this](const BlockData*) { ++breaks; }};
    return breaks;
  }
  int breaks = 0;
};

TEST_F(ChainPickaxeScriptsTest, TheChainBreakerSpeedsUpEveryThreeBreaksAndStopsOnePastItsLimit) {
  auto& chain = Held<ExponentialBlockBreakEffect>("cursedpickaxe");
  int& broken = CountBreaks();
  chain.BlocksToBreak = 10;
  chain.MaxCycleSpeed = 5;
  chain.StartBlockExplodeCurve();
  // Three breaks a second apart, three half a second apart, then a third of a second...
  Frames::RunFor(3.05);
  EXPECT_EQ(broken, 3);
  Frames::RunFor(1.6);
  // Breaks fall at about 1, 2 and 3 seconds, then at 3.5, 4 and 4.5. By 4.65 seconds that makes
  // six.
  EXPECT_EQ(broken, 6);
  Frames::RunFor(5);
  EXPECT_EQ(broken, 11) << "a limit of ten breaks eleven blocks";
  EXPECT_TRUE(chain.m_blocksBroken.empty()) << "the tally went to the kill feed";

  // A run stopped by the end of the power leaves no tracker behind to count the next run twice.
  chain.BlocksToBreak = 0;
  Fire();
  Frames::RunFor(1.05);
  End();
  broken = 0;
  chain.StartBlockExplodeCurve();
  Frames::RunFor(1.05);
  EXPECT_EQ(broken, 1);
  int64_t tallied = 0;
  for (const auto& [block, count] : chain.m_blocksBroken) tallied += count;
  EXPECT_GE(tallied, 1);
  // The block bonus is cut to a whole number, and the final 1 leaves room for the lost fraction.
  // With a bonus of 2.5 the upper bound is 1 + 2 + 1 = 4.
  EXPECT_LE(tallied, 1 + static_cast<int64_t>(StatOf(Stat::BlockAdder)) + 1) << "one break is counted once";
}

TEST_F(ChainPickaxeScriptsTest, CursedBooksSetTheBooksSpinAndTheBreakersTopSpeedAboveEachRequirement) {
  auto& cursed = Held<CursedPickaxeScript>("cursedpickaxe");
  ASSERT_TRUE(cursed.ExpontentialBreakEffect);
  cursed.BlockRequirementLevel = {3, 10};
  cursed.BreakLimitLevel = {7, 9};
  cursed.SpeedLevel = {30, 60};
  cursed.ExpontentialBreakEffect->MaxCycleSpeed = 5;
  const BlockData& book = *BlockManagerData::Instance()->CursedBook.Get();
  // The inventory is emptied first, so the count given is the exact total and not an addition to
  // the previous case.
  const auto setBooks = [&book](int64_t count) {
    GameData::RemoveBlockFromInventory(book, GameData::GetInventoryCount(book));
    if (count > 0) GameData::AddBlockToInventory(book, count);
  };
  struct Case {
    int64_t books;
    float spin, topSpeed;
  };
  // A requirement must be exceeded, not just met: 3 books change nothing and 4 reach the first
  // level, 10 stay on it and 11 reach the second.
  for (const Case& c : {Case{0, 5, 5}, Case{3, 5, 5}, Case{4, 30, 7}, Case{10, 30, 7}, Case{11, 60, 9}}) {
    setBooks(c.books);
    cursed.UpdateCurse();
    EXPECT_FLOAT_EQ(cursed.CursedBookRotationSpeed->rotatePerSecond.z, c.spin) << c.books;
    EXPECT_FLOAT_EQ(cursed.ExpontentialBreakEffect->MaxCycleSpeed, c.topSpeed) << c.books;
  }
}

TEST_F(ChainPickaxeScriptsTest, TheDivinePowerBreaksUntilItEndsAndFinishesTheWaitItWasIn) {
  Held<DivinePickaxeScript>("divinepickaxe");
  int& broken = CountBreaks();
  Fire();
  EXPECT_FALSE(PickaxeScript::ShouldTrackSwinging);
  Frames::RunFor(2.05);
  EXPECT_EQ(broken, 2);
  Frames::RunFor(0.3);
  End();
  Frames::RunFor(0.3);
  EXPECT_EQ(broken, 3) << "the wait that was running still ends with its break";
  Frames::RunFor(2);
  EXPECT_EQ(broken, 3);
  EXPECT_TRUE(PickaxeScript::ShouldTrackSwinging);
}

}  // namespace
