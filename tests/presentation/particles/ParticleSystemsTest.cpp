#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "engine/gfx/LightComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/effects/BiomeEffectController.h"
#include "mining/wall/BlockLevelManager.h"
#include "presentation/particles/ParticleSystems.h"
#include "tests/support/Frames.h"

namespace {

/// The real biomes and their looks, a wall and the particle manager, in the home biome.
class ParticleSystemsTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
    RegisterParticleTemplates();
    RegisterBiomeEffectTemplates();
    GameObject::Create(std::string(LightComponent::mainName)).AddComponent<LightComponent>();
    BlockLevelManager::Instance();
    BiomeController::Instance()->Setup();
    BiomeEffectController::Instance();
    ParticleSystemManager::Instance();
    Frames::Step();
  }

  static const BiomeManagerData& Config() { return *BiomeManagerData::Instance(); }
  static const BiomeData* Current() { return BiomeController::CurrentBiome()->biomeLocation; }
  static void Enter(const BiomeData& biome) {
    BiomeController::Instance()->UnlockBiome(biome);
    BiomeController::Instance()->SetBiome(biome, false, true, false);
    Frames::Step();
  }
};

TEST_F(ParticleSystemsTest, TheOceanAndTheMoonKeepTheirOwnPullAndEveryOtherBiomeHasTheStandardOne) {
  GameData& game = *GameData::Instance();
  Enter(*Config().oceanBiome.Get());
  const float ocean = game.CurrentBiomeGravity;
  EXPECT_LT(ocean, GameData::GRAVITY_CONSTANT);
  game.CurrentBiomeGravity = 3;  // as the ocean's effect might settle it
  ParticleSystemManager::Instance()->UpdateGravity();
  EXPECT_EQ(game.CurrentBiomeGravity, 3) << "the ocean's own pull is left alone";

  Enter(*Config().moonBiome.Get());
  EXPECT_LT(game.CurrentGravity, GameData::GRAVITY_CONSTANT);

  Enter(*Config().desertBiome.Get());
  EXPECT_EQ(game.CurrentBiomeGravity, GameData::GRAVITY_CONSTANT);
  EXPECT_EQ(game.CurrentGravity, GameData::GRAVITY_CONSTANT);
}

TEST_F(ParticleSystemsTest, TheOldBurstTravelsHalfASecondAfterItsDelayAndLaterForMesaAndTheMoon) {
  struct Case {
    const BiomeData* biome;
    double wait;
  };
  const BiomeData* home = Current();
  for (const Case& c : {Case{Config().desertBiome.Get(), 0.5}, Case{Config().mesaBiome.Get(), 1.0},
                        Case{Config().moonBiome.Get(), 2.25}}) {
    BiomeController::Instance()->UnlockBiome(*c.biome);
    Enter(*home);
    GameObject* made = Resources::Instantiate(psBiomeChange::TEMPLATE);
    ASSERT_NE(made, nullptr);
    auto& burst = *made->GetComponent<psBiomeChange>();
    burst.changeBiome(*c.biome, 0.3f);
    Frames::RunFor(0.3 + c.wait - 0.1);
    EXPECT_EQ(Current(), home) << c.biome->id;
    Frames::RunFor(0.2);
    EXPECT_EQ(Current(), c.biome) << c.biome->id;
    EXPECT_TRUE(burst.shouldPlayDefaultParticleSystem) << c.biome->id;
    Destroy(*made);
  }
}

}  // namespace
