/*
 * Runs the pickaxes whose powers break many blocks in bursts: gingerbread mini-mobs, the creep's
 * blast, the bunny's carrots and the cheese wall. The shared bed puts a pickaxe in hand, fires its
 * power and ends it, and the tests then tap, collide or break and count what the wall loses.
 * Several powers end themselves by running their duration out, which takes effect at the next
 * tick, so checks of IsActive come after frames or a direct CheckStateEvent. The last tests cover
 * travel, swapping away and boss fights.
 */
#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/Block.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/scripts/BurstPickaxeScripts.h"
#include "tests/pickaxes/scripts/PowerTestBed.h"

namespace {

class BurstPickaxeScriptsTest : public PowerTestBed {
 protected:
  /// Counts the wall's breaks from now on.
  int& CountBreaks() {
    BlockLevelManager& wall = *BlockLevelManager::Instance();
    // Call this once per test: a second call would add another handler and count every break
    // twice. The returned reference keeps growing as blocks break, so tests read it again instead
    // of calling again.
    wall.OnBlockBreak += {wall, [this](const BlockData*) { ++breaks; }};
    return breaks;
  }
  int breaks = 0;
};

TEST_F(BurstPickaxeScriptsTest, TheGingerbreadBurstsOnTheSeventhMiniMobTappedAndEndsItsPower) {
  auto& gingerbread = Held<GingerbreadPickaxeScript>("gingerbreadpickaxe");
  Fire();
  Frames::RunFor(1);
  std::vector<GingerBreadPickaxeMiniMob*> minis =
      gingerbread.Object().GetComponentsInChildren<GingerBreadPickaxeMiniMob>(true);
  ASSERT_EQ(minis.size(), 7u) << "one more mini-mob than the taps the power forgives";
  for (auto* mini : minis) EXPECT_TRUE(mini->Object().ActiveInHierarchy()) << "the power shows every mini-mob";

  int& broken = CountBreaks();
  for (int i = 0; i < 6; ++i) {
    minis[i]->Pressed({});
    // Twelve presses on six mini-mobs must still count as 6, one short of the burst.
    minis[i]->Pressed({});  // a second tap on a crumbled mini-mob counts nothing
  }
  Frames::RunFor(0.5);
  EXPECT_EQ(gingerbread.CurrentGingerbreadCount, 6);
  EXPECT_EQ(broken, 0);
  EXPECT_FALSE(minis[0]->Object().ActiveSelf()) << "a tapped mini-mob crumbles away";
  EXPECT_GT(PickaxePowerController::CurrentDuration, 0);

  minis[6]->Pressed({});
  Frames::RunFor(1);
  EXPECT_GE(broken, 40);
  EXPECT_FALSE(PickaxePowerController::IsActive()) << "the burst ends the power at the next tick";

  // The end of the power puts the mini-mobs back to zero clicks and hides them, ready for the next
  // power.
  End();
  Frames::RunFor(0.5);
  for (auto* mini : minis) {
    EXPECT_EQ(mini->clicks, 0);
    EXPECT_FALSE(mini->Object().ActiveSelf());
  }
}

TEST_F(BurstPickaxeScriptsTest, TheCreepCallsMobsWhileHeldAndItsBlastMakesTwentyFiveHits) {
  // Read before the creep is in hand, so that both its bonus of 10 and the removal of that bonus
  // can be compared with it.
  const float spawn = StatOf(Stat::MobSpawn);
  Held<CreepPickaxeScript>("creeppickaxe");
  EXPECT_FLOAT_EQ(StatOf(Stat::MobSpawn), spawn + 10);

  int& broken = CountBreaks();
  Fire();
  Frames::RunFor(0.1);
  EXPECT_TRUE(PickaxePowerController::IsActive());
  EXPECT_TRUE(World::Get().FindFirst<CreepPickaxeScript>()->CreepHeadRed->ActiveSelf());
  Frames::RunFor(1.4);
  EXPECT_EQ(broken, 0) << "the head glows before the blast";
  // Swapped away and the power over mid-blast, the blast still runs out.
  Frames::RunFor(0.8);
  EXPECT_GT(broken, 0);
  EXPECT_LT(broken, 25);
  End();
  Hold(PickaxeControllerData::Instance()->chestPickaxe);
  EXPECT_FLOAT_EQ(StatOf(Stat::MobSpawn), spawn);
  Frames::RunFor(2);
  // Exactly 25 shows that the blast neither stops with its pickaxe nor starts over.
  EXPECT_EQ(broken, 25);
}

TEST_F(BurstPickaxeScriptsTest, BunnyCarrotsBreakTheBlocksTheyHitAtMostOnceATenthOfASecond) {
  auto& bunny = Held<BunnyPickaxeScript>("bunnypickaxe");
  auto* carrots = bunny.Object().GetComponentInChildren<BunnyParticleColliderScript>(true);
  ASSERT_TRUE(carrots);
  int& broken = CountBreaks();
  // Collisions are sent by hand at 0, 0.05 and 0.15 seconds. The second falls within a tenth of a
  // second of the first and breaks nothing; the third is late enough to count.
  carrots->OnParticleCollision({});
  Frames::RunFor(0.05);
  carrots->OnParticleCollision({});
  EXPECT_EQ(broken, 1);
  Frames::RunFor(0.1);
  carrots->OnParticleCollision({});
  EXPECT_EQ(broken, 2);

  // In play the carrots fly from the pickaxe and land on the wall.
  broken = 0;
  Fire();
  Frames::RunFor(3);
  EXPECT_GT(broken, 3);
  ASSERT_TRUE(bunny.eyeEffect);
  EXPECT_TRUE(bunny.eyeEffect->ActiveSelf());
  End();
  EXPECT_FALSE(bunny.eyeEffect->ActiveSelf());
}

}  // namespace

namespace {

class CheesePickaxeTest : public BurstPickaxeScriptsTest {
 protected:
  static const BlockData* Cheese() { return BlockManagerData::Instance()->Cheese.Get(); }
  // Gives null when there is no biome or no current block. Cheese is recognised by comparing the
  // block data's address.
  static const BlockData* OnWall() {
    const Biome* biome = BiomeController::CurrentBiome();
    return biome && biome->currentBlock ? biome->currentBlock->blockData : nullptr;
  }
  static void BreakCurrent() { BlockLevelManager::Instance()->BlockLevelHit(-1, false, "", true, false); }
};

TEST_F(CheesePickaxeTest, TheFifthCheeseEndsThePowerAndOtherBlocksDoNotCount) {
  auto& cheese = Held<CheesePickaxeScript>("cheesepickaxe");
  Fire();
  Frames::Step();
  EXPECT_EQ(OnWall(), Cheese()) << "the wall turns to cheese";
  cheese.CountCheese(BlockManagerData::Instance()->dirt.Get());
  EXPECT_EQ(cheese.cheeseBroken, 0) << "another block is not counted";
  // The pause lets the next block come up before it is broken. The loop also stops if the power
  // ends early, in which case the count below fails.
  for (int i = 0; i < 5 && PickaxePowerController::IsActive(); ++i) {
    BreakCurrent();
    Frames::RunFor(0.6);
  }
  EXPECT_EQ(cheese.cheeseBroken, 5);
  EXPECT_FALSE(cheese.isSummoning);
  PickaxePowerController::CheckStateEvent();
  EXPECT_FALSE(PickaxePowerController::IsActive()) << "the fifth cheese ends the power at the next tick";
}

TEST_F(CheesePickaxeTest, TravelRebuildsOnlyTheMissingCheeseAndSwappingAwayClearsIt) {
  auto& cheese = Held<CheesePickaxeScript>("cheesepickaxe");
  Fire();
  Frames::Step();
  BreakCurrent();
  Frames::RunFor(0.6);
  BreakCurrent();
  Frames::RunFor(0.6);
  ASSERT_EQ(cheese.cheeseBroken, 2);
  // Travel gives the biome a new wall. Two of the five cheeses are already broken, so three have
  // to come back, not a full set.
  BiomeController::Instance()->BiomeChange();
  Frames::Run(2);
  int cheeses = 0;
  // The limit of 10 keeps the loop from running on if the wall never stopped turning up cheese.
  while (OnWall() == Cheese() && cheeses < 10) {
    BreakCurrent();
    Frames::RunFor(0.6);
    ++cheeses;
  }
  EXPECT_EQ(cheeses, 3) << "the three still to find";

  Fire();
  Frames::Step();
  ASSERT_EQ(OnWall(), Cheese());
  // The swap happens while cheese is showing and the power still runs, so the wall has to change
  // back without waiting for the power to end.
  Hold(PickaxeControllerData::Instance()->chestPickaxe);
  Frames::Step();
  EXPECT_NE(OnWall(), Cheese()) << "no cheese outlives its pickaxe";
}

}  // namespace

namespace {

TEST_F(CheesePickaxeTest, NoPowerStartsInAFightAndTravelInOneRebuildsNoCheese) {
  auto& cheese = Held<CheesePickaxeScript>("cheesepickaxe");
  Fire();
  Frames::Step();
  BreakCurrent();
  Frames::RunFor(0.6);
  ASSERT_EQ(cheese.cheeseBroken, 1);
  ASSERT_TRUE(BossControllerNew::SummonBoss(BossType::BoleMole, false));
  // Clears the blocks already lined up, so that cheese seen after the travel could only come from
  // a rebuild.
  BlockLevelManager::ClearBlockStack(true);
  BiomeController::Instance()->BiomeChange();
  Frames::Run(2);
  EXPECT_NE(OnWall(), Cheese()) << "a fight's wall is not turned to cheese";
  End();

  auto& gingerbread = Held<GingerbreadPickaxeScript>("gingerbreadpickaxe");
  // The fight is still on, so this attempt must neither start the power nor bring out the
  // mini-mobs.
  Fire();
  Frames::RunFor(1);
  EXPECT_FALSE(PickaxePowerController::IsActive());
  for (auto* mini : gingerbread.Object().GetComponentsInChildren<GingerBreadPickaxeMiniMob>(true)) {
    EXPECT_FALSE(mini->Object().ActiveInHierarchy());
  }
}

}  // namespace
