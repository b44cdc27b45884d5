/*
 * Checks the bucket ability's two halves: scooping up the liquid of the current biome, and pouring
 * or dumping it somewhere else. The held liquid is a state string on the bucket, and the outcome
 * depends on that state, the level and the biome together. A test sets up those three, activates
 * the ability directly, and reads the returned flag, the failure term caught in `said`, and the
 * bucket's and the ability's states. Two tests also follow the pool of pixel water that a scoop or
 * a pour shows for a short while.
 */
#include <gtest/gtest.h>

#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/kinds/Bucket.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/World.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/Block.h"
#include "presentation/animation/PixelWater.h"
#include "progression/AchievementEntity.h"
#include "progression/achievements/AchievementManagerData.h"
#include "tests/support/MainGame.h"

namespace {

class BucketTest : public testing::Test {
 protected:
  /// The shipped bucket at `level`: level 1 carries water, level 3 lava and two extra blocks a mix.
  BucketAbility& Bucket(int level) {
    auto* bucket = dynamic_cast<BucketAbility*>(
        AbilityController::Instance()->GetAbilityForEntity(AbilityManagerData::Instance()->bucketAbility.Get()));
    // The function returns a reference and so has no null to hand back; throwing fails the test at
    // this point.
    if (!bucket) throw std::runtime_error("no bucket in the content");
    bucket->UnlockAbility();
    bucket->SetLevel(level);
    // Each call adds one more handler. The last test calls this three times on the same bucket,
    // which changes nothing there, as the handlers write the same term to the same string.
    bucket->OnAbilityActivateFail += Callback<std::string>::Unowned([this](std::string term) { said = term; });
    return *bucket;
  }
  static void Visit(const BiomeData* biome) {
    BiomeController& biomes = *BiomeController::Instance();
    biomes.TravelTo(*biomes.GetBiome(biome));
    Frames::Step();
  }
  static const BlockData* WallBlock() {
    const Biome* biome = BiomeController::CurrentBiome();
    // Null without a biome or a current block, so a comparison with a real block then fails
    // instead of crashing.
    return biome && biome->currentBlock ? biome->currentBlock->blockData : nullptr;
  }

  MainGame game;
  std::string said;
};

TEST_F(BucketTest, AScoopNeedsTheLevelForItsLiquidAndStartsNoCooldown) {
  BucketAbility& bucket = Bucket(1);
  Visit(BiomeData::LavaFields());
  EXPECT_FALSE(bucket.ActivateAbility(false, false));
  EXPECT_EQ(said, BucketAbility::NOT_HIGH_ENOUGH);
  EXPECT_EQ(bucket.CurrentBucketState(), BucketAbility::BUCKET_STATE_EMPTY);

  bucket.SetLevel(3);
  // `said` keeps the last term until it is overwritten, so the refusal above would otherwise still
  // be in it at the end.
  said.clear();
  // A refusal and a successful scoop both return false. What tells them apart is the bucket's new
  // state and the empty term.
  EXPECT_FALSE(bucket.ActivateAbility(false, false)) << "a scoop is no firing";
  EXPECT_EQ(bucket.CurrentBucketState(), BucketAbility::BUCKET_STATE_LAVA);
  // Still ready, so the liquid can be poured without a wait after the scoop.
  EXPECT_EQ(bucket.CurrentAbilityState(), AbilityState::Ready);
  EXPECT_EQ(bucket.AbilityIcon(), "ability/bucket_lava");
  EXPECT_EQ(said, "");
}

TEST_F(BucketTest, AScoopsPoolShowsOnceTheStreamHasComeDownAndGoesWithIt) {
  BucketAbility& bucket = Bucket(1);
  Visit(BiomeData::Ocean());
  bucket.ActivateAbility(false, false);
  ASSERT_EQ(bucket.CurrentBucketState(), BucketAbility::BUCKET_STATE_WATER);
  const std::vector<PixelWaterController*> pools = World::Get().FindAll<PixelWaterController>();
  ASSERT_EQ(pools.size(), 1U);
  // The reference turns empty once the pool is destroyed, which allows the last check to be made
  // after the object has gone.
  const Ref<GameObject> pool = pools.front()->Object();
  Frames::Step();
  // The pool exists from the start with its renderer switched off, so finding the object does not
  // yet mean that it is visible.
  EXPECT_FALSE(pool->GetComponent<MeshRenderer>()->Enabled()) << "the stream has not reached it yet";
  Frames::RunFor(0.25);
  EXPECT_TRUE(pool->GetComponent<MeshRenderer>()->Enabled());
  Frames::RunFor(1);
  EXPECT_FALSE(pool);
}

TEST_F(BucketTest, LavaPouredIntoTheOceanTurnsTheComingBlocksToObsidian) {
  BucketAbility& bucket = Bucket(3);
  // The state is set by hand, which spares a trip to the lava fields for the scoop. Activating in
  // the ocean with an empty bucket would scoop water instead.
  bucket.SetCurrentBucketState(BucketAbility::BUCKET_STATE_LAVA);
  Visit(BiomeData::Ocean());
  EXPECT_TRUE(bucket.ActivateAbility(false, false));
  const BlockData* obsidian = BlockManagerData::Instance()->Obsidian.Get();
  // No frame is stepped in between: the wall has to show obsidian as soon as the activation
  // returns.
  EXPECT_EQ(WallBlock(), obsidian);
  EXPECT_TRUE(AchievementManagerData::Instance()->createObsidianBucketAchievement->IsUnlocked());
  EXPECT_EQ(bucket.CurrentBucketState(), BucketAbility::BUCKET_STATE_EMPTY);
  // Unlike a scoop, a pour counts as a firing, so the ability is now in use.
  EXPECT_EQ(bucket.CurrentAbilityState(), AbilityState::InUse);
  EXPECT_EQ(bucket.AbilityIcon(), "ability/bucket");
}

TEST_F(BucketTest, ThePourStirsThePoolUpAndItsWavesSettleBeforeItGoes) {
  BucketAbility& bucket = Bucket(3);
  bucket.SetCurrentBucketState(BucketAbility::BUCKET_STATE_LAVA);
  Visit(BiomeData::Ocean());
  ASSERT_TRUE(bucket.ActivateAbility(false, false));
  PixelWaterController* pool = nullptr;
  // Waits for the pool frame by frame, as it comes some time into the pour, and gives up after 120
  // frames.
  for (int frame = 0; frame < 120 && !pool; ++frame) {
    Frames::Step();
    pool = World::Get().FindFirst<PixelWaterController>();
  }
  ASSERT_TRUE(pool) << "the pour shows its pool";
  const Ref<PixelWaterController> shown = *pool;
  // Holds on to the material itself, so the wave force can be read from it separately from the
  // pool's renderer.
  const MaterialPtr water = pool->material;
  Frames::Step();
  EXPECT_NEAR(water->GetFloat("_WaveForce"), 0.14f, 0.01f) << "stirred up as the liquid lands";
  Frames::RunFor(1.1);
  ASSERT_TRUE(shown);
  EXPECT_LT(water->GetFloat("_WaveForce"), 0.06f) << "nearly calm as it goes";
  // With the check above this gives a window around 0.05: the waves die down from about 0.14 but
  // have not gone flat.
  EXPECT_GT(water->GetFloat("_WaveForce"), 0.04f);
}

TEST_F(BucketTest, WhatHasNoUseHereIsDumpedAndCoolsDownWhilePouringBackFires) {
  struct Case {
    const BiomeData* biome;
    const char* held;
    bool fires;
    std::string term;
  };
  // A null biome stands for the plains, where neither liquid has a use. Water poured back into the
  // ocean fires, water on the plains is dumped with a term, and an empty bucket on the plains is
  // refused.
  for (const Case& c : {Case{BiomeData::Ocean(), BucketAbility::BUCKET_STATE_WATER, true, ""},
                        Case{nullptr, BucketAbility::BUCKET_STATE_WATER, false, BucketAbility::LIQUID_DUMPED},
                        Case{nullptr, BucketAbility::BUCKET_STATE_EMPTY, false, BucketAbility::NO_LIQUID}}) {
    BucketAbility& bucket = Bucket(1);
    // One bucket goes through the whole list, so the cooldown left by the case before has to be
    // cleared or it would block this one.
    bucket.ResetCoolDown();
    said.clear();
    Visit(c.biome ? c.biome : BiomeManagerData::Instance()->plainsBiome.Get());
    bucket.SetCurrentBucketState(c.held);
    EXPECT_EQ(bucket.ActivateAbility(false, false), c.fires) << c.held;
    EXPECT_EQ(said, c.term) << c.held;
    EXPECT_EQ(bucket.CurrentBucketState(), BucketAbility::BUCKET_STATE_EMPTY);
    // Built as a string so that the text is compared and not two pointers. Dumping returns false
    // and still costs the cooldown; with nothing held the ability stays ready.
    const bool cools = std::string(c.held) != BucketAbility::BUCKET_STATE_EMPTY;
    EXPECT_EQ(bucket.CurrentAbilityState() != AbilityState::Ready, cools) << c.held;
  }
}

}  // namespace
