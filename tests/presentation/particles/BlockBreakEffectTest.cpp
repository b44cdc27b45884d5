#include "presentation/particles/BlockBreakEffect.h"

#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "foundation/ResourceManager.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/Block.h"
#include "mining/wall/BlockLevelManager.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/particles/ParticleSystems.h"
#include "progression/AchievementEntity.h"
#include "progression/achievements/AchievementManager.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

namespace {

TEST(BlockBreakEffect, AThrownBurstFliesOutOfTheWallAndIsBackInThePoolTwoAndAHalfSecondsLater) {
  Frames::UseVirtualClock();
  RegisterParticleTemplates();
  ResourceManager::Init();
  ASSERT_EQ(ResourceManager::BlockExplosionPool.size(), 28u);

  GameObject* burst = ResourceManager::blockExplosionFromPool();
  ASSERT_NE(burst, nullptr);
  burst->SetActive(true);
  auto* effect = burst->GetComponent<BlockBreakEffect>();
  ASSERT_NE(effect, nullptr);
  ASSERT_EQ(effect->singleCubeExplosionScripts.size(), size_t{BlockBreakEffect::CubesPerBurst});
  const Block block;  // no wall look: plain grey cubes
  effect->changeMat(block);
  effect->startAnimation();
  EXPECT_EQ(ResourceManager::BlockExplosionPool.size(), 27u);

  Frames::RunFor(0.3);
  for (const Ref<SingleCubeExplosionScript>& cube : effect->singleCubeExplosionScripts) {
    EXPECT_TRUE(cube->Object().ActiveSelf());
    EXPECT_LT(cube->GetTransform().LocalPosition().z, -0.5f) << "every cube comes out of the wall, towards the player";
  }
  Frames::RunFor(2.3);
  EXPECT_FALSE(burst->ActiveSelf());
  ASSERT_EQ(ResourceManager::BlockExplosionPool.size(), 28u);
  EXPECT_EQ(ResourceManager::BlockExplosionPool.back().Get(), burst);
}

TEST(BlockBreakEffect, UnderTheOceanTheCubesTakeFourSecondsToSettle) {
  Frames::UseVirtualClock();
  ContentLoader::RegisterContent();
  RegisterParticleTemplates();
  ResourceManager::Init();
  BlockLevelManager::Instance();
  BiomeController& biomes = *BiomeController::Instance();
  biomes.Setup();
  biomes.TravelTo(*biomes.GetBiome(BiomeManagerData::Instance()->oceanBiome.Get()));
  Frames::Step();

  GameObject* burst = ResourceManager::blockExplosionFromPool();
  burst->SetActive(true);
  auto& effect = *burst->GetComponent<BlockBreakEffect>();
  const Block block;
  effect.changeMat(block);
  effect.startAnimation();
  Frames::RunFor(3.5);
  EXPECT_TRUE(burst->ActiveSelf());
  Frames::RunFor(0.6);
  EXPECT_FALSE(burst->ActiveSelf());
}

TEST(BlockBreakEffect, CheeseSoundsItsFindUntilItsAchievementIsEarned) {
  TemporaryDataDirectory folder;
  Frames::UseVirtualClock();
  ContentLoader::RegisterContent();
  RegisterParticleTemplates();
  ResourceManager::Init();
  GameObject::Create("AudioManager").AddComponent<AudioManager>();
  Frames::Run(2);
  const auto sounding = [] { return AudioManager::AUDIO_SOURCE_POOL_COUNT - AudioManager::FreeSources(); };
  const auto breakBlock = [](const BlockData* kind) {
    GameObject* burst = ResourceManager::blockExplosionFromPool();
    burst->SetActive(true);
    burst->GetComponent<BlockBreakEffect>()->changeMat(Block(kind, 1));
  };
  breakBlock(BlockData::Dirt());
  EXPECT_EQ(sounding(), 0u);
  breakBlock(BlockData::Cheese());
  EXPECT_EQ(sounding(), 1u);
  AchievementManager::CreateSingleton();
  AchievementEntity::Achievement_FindCheese()->Unlock();
  const size_t before = sounding();
  breakBlock(BlockData::Cheese());
  EXPECT_EQ(sounding(), before) << "once found, cheese is just another block";
}

}  // namespace
