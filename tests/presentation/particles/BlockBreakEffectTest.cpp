/*
 * Takes bursts from the explosion pool, dresses them for a block and follows their cubes until the
 * burst is back. The order is fixed: templates are registered before the pool is filled, and a
 * burst is dressed with changeMat before startAnimation throws it. Pool, game data, biome and
 * audio are shared state, so the tests read the outcome there as well as on the cubes. The cubes'
 * pull, their look and the sound of a find are checked on their own.
 */
#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/VoxelUtil.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "foundation/ResourceManager.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/Block.h"
#include "mining/wall/BlockLevelManager.h"
#include "mining/wall/BlockWall.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/particles/BlockBreakEffect.h"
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
  // A burst leaves the pool when it is taken, so one of the 28 is out while it flies.
  EXPECT_EQ(ResourceManager::BlockExplosionPool.size(), 27u);

  Frames::RunFor(0.3);
  for (const Ref<SingleCubeExplosionScript>& cube : effect->singleCubeExplosionScripts) {
    EXPECT_TRUE(cube->Object().ActiveSelf());
    EXPECT_LT(cube->GetTransform().LocalPosition().z, -0.5f) << "every cube comes out of the wall, towards the player";
  }
  // 2.6 seconds after the throw, just past the burst's 2.5.
  Frames::RunFor(2.3);
  EXPECT_FALSE(burst->ActiveSelf());
  ASSERT_EQ(ResourceManager::BlockExplosionPool.size(), 28u);
  // It returns to the back of the pool.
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
  // The journey comes before the burst is taken, so that the ocean is the current biome when the
  // animation starts.
  biomes.TravelTo(*biomes.GetBiome(BiomeManagerData::Instance()->oceanBiome.Get()));
  Frames::Step();

  GameObject* burst = ResourceManager::blockExplosionFromPool();
  burst->SetActive(true);
  auto& effect = *burst->GetComponent<BlockBreakEffect>();
  const Block block;
  effect.changeMat(block);
  effect.startAnimation();
  // A burst elsewhere is back after 2.5 seconds; this one is still out at 3.5 and gone by 4.1.
  Frames::RunFor(3.5);
  EXPECT_TRUE(burst->ActiveSelf());
  Frames::RunFor(0.6);
  EXPECT_FALSE(burst->ActiveSelf());
}

TEST(BlockBreakEffect, CubesFallWithTheWorldsPullOfTheMomentSoThatAMoonBreakFloats) {
  Frames::UseVirtualClock();
  RegisterParticleTemplates();
  ResourceManager::Init();
  GameData& game = *GameData::Instance();
  const Block block;
  // How much faster every cube falls over half a second, once the burst is out.
  const auto fallOf = [&](float gravity) {
    game.CurrentGravity = gravity;
    GameObject* burst = ResourceManager::blockExplosionFromPool();
    burst->SetActive(true);
    auto& effect = *burst->GetComponent<BlockBreakEffect>();
    effect.changeMat(block);
    effect.startAnimation();
    Frames::Step();
    Body& body = *effect.singleCubeExplosionScripts.front()->rigidbody;
    // Cubes are thrown upwards or sideways at differing speeds, so only the change from here on is
    // measured, which leaves the throw itself out.
    const float before = body.velocity.y;
    Frames::RunFor(0.5);
    return before - body.velocity.y;
  };
  const float plains = fallOf(GameData::GRAVITY_CONSTANT);
  const float moon = fallOf(1.6f);
  EXPECT_GT(plains, 0);
  // The ratio of the two falls is compared, not the falls, so any factor common to both drops out.
  EXPECT_NEAR(moon / plains, 1.6f / GameData::GRAVITY_CONSTANT, 0.05f);
}

// The check without a gyroscope has to come first, as a sensed direction stays set for the calls
// after it. A sensed direction is scaled by g: (0.6, -0.8) becomes (5.88, -7.84). Depth works one
// way only: face down pulls the cubes out towards the player, while face up would press them into
// the wall and so falls back to straight down, as does a reading of zero.
TEST(BlockBreakEffect, AtHighQualityAGyroscopeTurnsTheCubesPull) {
  const float g = 9.8f;
  EXPECT_EQ(BlockBreakEffect::CubePull(g), Vec3(0, -g, 0)) << "no gyroscope: straight down";
  struct Case {
    const char* holding;
    Vec3 sensed, pull;
  };
  for (const Case& c : {
           Case{"upright", {0, -1, 0}, {0, -g, 0}},
           Case{"face up on a table", {0, 0, -1}, {0, -g, 0}},
           Case{"face down", {0, 0, 1}, {0, 0, -g}},
           Case{"upside down", {0, 1, 0}, {0, g, 0}},
           Case{"tilted right", {0.6f, -0.8f, 0}, {0.6f * g, -0.8f * g, 0}},
           Case{"in free fall", {0, 0, 0}, {0, -g, 0}},
       }) {
    Input::SenseGravity(c.sensed);
    const Vec3 pull = BlockBreakEffect::CubePull(g);
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(pull[axis], c.pull[axis], 1e-5f) << c.holding << " axis " << axis;
  }
}

TEST(BlockBreakEffect, CheeseSoundsItsFindUntilItsAchievementIsEarned) {
  TemporaryDataDirectory folder;
  Frames::UseVirtualClock();
  ContentLoader::RegisterContent();
  RegisterParticleTemplates();
  ResourceManager::Init();
  GameObject::Create("AudioManager").AddComponent<AudioManager>();
  Frames::Run(2);
  // Sources in use are the pool's size less the free ones. No frames run between the breaks, so no
  // sound can end and lower the count.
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
  // Counted anew after the unlocking, so that only the last break is measured.
  const size_t before = sounding();
  breakBlock(BlockData::Cheese());
  EXPECT_EQ(sounding(), before) << "once found, cheese is just another block";
}

TEST(BlockBreakEffect, PlainCubesAreTheVoxelBoxesOfTheirColoursAndFollowTheirPicturesChanges) {
  Frames::UseVirtualClock();
  RegisterParticleTemplates();
  ResourceManager::Init();
  GameObject* burst = ResourceManager::blockExplosionFromPool();
  ASSERT_NE(burst, nullptr);
  auto& effect = *burst->GetComponent<BlockBreakEffect>();
  const Pixel red{200, 10, 10, 255}, blue{10, 10, 200, 255};
  auto texture = std::make_shared<Texture>(Bitmap(4, 4, red));
  auto material = std::make_shared<Material>("Lit");
  material->SetTexture("mainTexture", texture);
  material->SetVector("textureTransform", {0, 0, 1, 1});
  BlockWallConfig config;
  config.blockBreakMaterial = {material};
  Block block;
  // The block only points to the config, which must therefore outlive both changeMat calls.
  block.blockWallConfig = &config;
  // Each cube is the box the voxeliser makes of one pixel of its colour, at the cube's own size.
  const auto expectCubesOf = [&](Pixel colour) {
    for (const Ref<SingleCubeExplosionScript>& cube : effect.singleCubeExplosionScripts) {
      const Mesh& mesh = *cube->meshRenderer->GetMesh();
      ASSERT_FALSE(mesh.Positions().empty());
      // The cube's size is read from its first vertex. Were that not its true size, the box built
      // from it would have other positions and the comparison would fail.
      const float size = mesh.Positions().front().z;
      const Mesh box = Voxelizer::VoxelUtil::VoxelizeTexture2D(Bitmap(1, 1, colour), true, size);
      EXPECT_EQ(mesh.Positions(), box.Positions());
      EXPECT_EQ(mesh.Normals(), box.Normals());
      EXPECT_EQ(mesh.Indices(), box.Indices());
      EXPECT_EQ(mesh.Colors(), box.Colors());
      EXPECT_TRUE(mesh.IsClosed());
    }
  };
  effect.changeMat(block);
  expectCubesOf(red);
  // A picture drawn over after a burst colours the next one.
  texture->Paste(Bitmap(4, 4, blue), 0, 0);
  effect.changeMat(block);
  expectCubesOf(blue);
}

}  // namespace
