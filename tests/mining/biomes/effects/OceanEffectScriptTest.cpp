/*
 * Drives the underwater effect through biome changes, a pickaxe power, quality switches and a
 * scene reload, and checks what it does to pooled sounds and to the main camera. The fixture
 * builds a small set of controllers by hand, while the last test runs a whole MainGame. What the
 * effect shares with the rest is static: its live instance and the IsEnabled flag, which the tests
 * read after letting frames pass. Each scenario ends by checking that the state the water took
 * over is given back, or that a second water left it alone.
 */
#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/LightComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "foundation/FEntityManager.h"
#include "game/GameData.h"
#include "game/SceneController.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/effects/BiomeAmbience.h"
#include "mining/biomes/effects/BiomeEffectController.h"
#include "mining/biomes/effects/OceanEffectScript.h"
#include "mining/biomes/effects/UnderwaterCameraEffect.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "presentation/audio/AudioManager.h"
#include "save/SaveData.h"
#include "tests/support/Frames.h"
#include "tests/support/MainGame.h"

namespace {

/// The real biomes and looks, the effect controller and the sound pool, in the home biome.
class OceanEffectScriptTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
    RegisterBiomeEffectTemplates();
    GameObject::Create(std::string(LightComponent::mainName)).AddComponent<LightComponent>();
    GameObject::Create("AudioManager").AddComponent<AudioManager>();
    BlockLevelManager::Instance();
    BiomeController::Instance()->Setup();
    BiomeEffectController::Instance();
    Frames::Run(2);  // the pool is built in the frame after the first
  }

  // One frame is all an arrival gets: the ocean test expects IsEnabled right after this step, so
  // water met by travelling has no fade-in to wait for.
  static void TravelTo(const BiomeData& biome) {
    BiomeController::Instance()->UnlockBiome(biome);
    BiomeController::Instance()->SetBiome(biome, false, true, false);
    Frames::Step();
  }
  static const BiomeData& Ocean() { return *BiomeManagerData::Instance()->oceanBiome.Get(); }
  static const BiomeData& Home() { return *BiomeManagerData::Instance()->plainsBiome.Get(); }
};

TEST_F(OceanEffectScriptTest, TheOceanMufflesEveryPooledSoundUntilThePlayerLeaves) {
  // Borrowed before the water exists, so it covers sources already handed out; the one borrowed
  // after arrival covers the other path, where the filter has to reach a newly lent source.
  AudioSource* before = AudioManager::GetInterruptableAudioSource();
  ASSERT_NE(before, nullptr);
  ASSERT_FALSE(OceanEffectScript::IsEnabled);

  TravelTo(Ocean());
  ASSERT_TRUE(OceanEffectScript::instance);
  EXPECT_TRUE(OceanEffectScript::IsEnabled) << "in the ocean the water is in at once";
  EXPECT_TRUE(before->Filter().has_value()) << "a source already lent hears the change";
  AudioSource* after = AudioManager::GetInterruptableAudioSource();
  ASSERT_NE(after, nullptr);
  Frames::Step();
  EXPECT_TRUE(after->Filter().has_value()) << "a source lent later starts muffled";

  TravelTo(Home());
  // Leaving takes a moment, so half a second passes before the instance, the flag and both filters
  // are expected to be gone.
  Frames::RunFor(0.5);
  EXPECT_FALSE(OceanEffectScript::instance);
  EXPECT_FALSE(OceanEffectScript::IsEnabled);
  EXPECT_FALSE(before->Filter().has_value());
  EXPECT_FALSE(after->Filter().has_value());
}

TEST_F(OceanEffectScriptTest, ASecondWaterHidesItselfAndChangesNothingEvenWhenDestroyed) {
  TravelTo(Ocean());
  const Ref<OceanEffectScript> first = OceanEffectScript::instance;
  ASSERT_TRUE(first);
  GameObject* second = Resources::Instantiate(OceanEffectScript::TEMPLATE);
  ASSERT_NE(second, nullptr);
  Frames::Step();
  EXPECT_FALSE(second->ActiveSelf());
  // Removing the duplicate must not clear the static instance or switch IsEnabled off, because
  // both belong to the first water. The check on a freshly lent source then shows that muffling
  // still works for new sounds.
  Destroy(*second);
  Frames::Step();
  EXPECT_EQ(OceanEffectScript::instance.Get(), first.Get());
  EXPECT_TRUE(OceanEffectScript::IsEnabled);
  AudioSource* firstLent = AudioManager::GetInterruptableAudioSource();
  ASSERT_NE(firstLent, nullptr);
  Frames::Step();
  EXPECT_TRUE(firstLent->Filter().has_value()) << "the first sound in the sea, lent after the water came in";
}

TEST_F(OceanEffectScriptTest, AwayFromTheSeaTheWaterFadesInAndGoesShortlyAfterTheTridentsPowerEnds) {
  // Created straight from the template while the player is in the home biome, so this water takes
  // the gradual path: still off after one frame, on by three seconds later.
  GameObject* water = Resources::Instantiate(OceanEffectScript::TEMPLATE);
  ASSERT_NE(water, nullptr);
  AudioSource* lent = AudioManager::GetInterruptableAudioSource();
  Frames::Step();
  EXPECT_FALSE(OceanEffectScript::IsEnabled) << "the water is still coming in";
  Frames::RunFor(3);
  EXPECT_TRUE(OceanEffectScript::IsEnabled);
  EXPECT_TRUE(lent->Filter().has_value());

  PickaxeController::SetActivePickaxe(*FEntityManager::Get<PickaxeData>("TridentPickaxe"));
  PickaxePowerController::SetState(PowerState::Active);
  ASSERT_TRUE(PickaxePowerController::IsActive());
  // The biome check is run by hand while the power is active; the water must outlast the next
  // second although the player is not in the ocean.
  OceanEffectScript::instance->CheckBiomeStatus();
  Frames::RunFor(1);
  EXPECT_TRUE(OceanEffectScript::instance) << "the trident's power holds the water";

  PickaxePowerController::SetState(PowerState::End);
  // Measured from the end of the power, the water is still there at 0.1 s and gone at 0.1 + 0.4 =
  // 0.5 s.
  Frames::RunFor(0.1);
  EXPECT_TRUE(OceanEffectScript::instance) << "it lingers a moment";
  Frames::RunFor(0.4);
  EXPECT_FALSE(OceanEffectScript::instance);
  EXPECT_FALSE(lent->Filter().has_value());
}

TEST_F(OceanEffectScriptTest, TheWorldSinksUnderTheWaterLayerAboveLowQualityAndTheMainCameraComesBackWhole) {
  auto& main = GameObject::Create(std::string(CameraComponent::mainName)).AddComponent<CameraComponent>();
  // Clearing bit 7 gives 0xFFFFFF7F, which differs from a plain all-ones mask, so the end of the
  // test can tell a restored mask from a default one.
  main.Settings().layerMask = ~(1u << 7);  // a layer of its own that it never draws
  SaveData::Instance().gfxQualitySetting = 2;
  GameData& game = *GameData::Instance();

  TravelTo(Ocean());
  ASSERT_TRUE(OceanEffectScript::instance);
  OceanEffectScript& ocean = *OceanEffectScript::instance;
  ASSERT_TRUE(ocean.OceanCameras);
  CameraComponent& under = *ocean.OceanCameras;
  Frames::Step();
  EXPECT_EQ(main.Settings().layerMask, OceanEffectScript::WATER_MASK);
  EXPECT_EQ(main.Settings().clear, Camera::Clear::DepthOnly) << "what the ocean camera drew beneath stays";
  EXPECT_TRUE(under.IsActiveAndEnabled());
  // The lower camera gets the main camera's own mask minus the water layers. The two cameras
  // therefore share no layer, and layer 7 stays undrawn here too.
  EXPECT_EQ(under.Settings().layerMask, ~(1u << 7) & ~OceanEffectScript::WATER_MASK);
  // The ocean camera has to draw first: the main camera then clears depth alone and lays the water
  // over that picture.
  EXPECT_LT(under.Settings().depth, main.Settings().depth);
  EXPECT_EQ(under.Settings().filters.size(), 2u) << "blurred across, then down";
  EXPECT_EQ(under.Settings().filters.at(0)->GetVector("offsets"), Vec4(0.1f, 0, 0, 0));
  EXPECT_EQ(under.Settings().filters.at(1)->GetVector("offsets"), Vec4(0, 0.1f, 0, 0));
  EXPECT_TRUE(ocean.SkyReflection->ActiveInHierarchy());
  EXPECT_EQ(ocean.SkyReflection->GetTransform().LocalPosition(), ocean.EndSkyReflectionPosition);
  EXPECT_FALSE(ocean.LowQualityWaterGameObject->ActiveSelf());

  game.SetGFXQualityLevel(0, false);
  // Low quality writes all ones, not the 0xFFFFFF7F the camera began with, so the original mask
  // has to be kept elsewhere until the water leaves.
  EXPECT_EQ(main.Settings().layerMask, ~0u) << "the main camera draws everything itself";
  EXPECT_EQ(main.Settings().clear, Camera::Clear::ColorAndDepth);
  EXPECT_FALSE(under.IsActiveAndEnabled());
  EXPECT_FALSE(ocean.SkyReflection->ActiveSelf());
  EXPECT_TRUE(ocean.LowQualityWaterGameObject->ActiveSelf()) << "the flat veil stands in";

  game.SetGFXQualityLevel(2, false);
  EXPECT_EQ(main.Settings().layerMask, OceanEffectScript::WATER_MASK);
  TravelTo(Home());
  Frames::RunFor(0.5);
  EXPECT_FALSE(OceanEffectScript::instance);
  // The mask from before arrival returns, even though it was replaced by the water mask, then by
  // all ones, then by the water mask again.
  EXPECT_EQ(main.Settings().layerMask, ~(1u << 7));
  EXPECT_EQ(main.Settings().clear, Camera::Clear::ColorAndDepth);
  EXPECT_TRUE(main.Settings().filters.empty());
}

TEST(OceanInTheGame, AReloadInTheSeaBringsTheWaterBackWholeAndLeavingGivesTheMainCameraBack) {
  MainGame game;
  SaveData::Instance().gfxQualitySetting = 2;
  const auto travel = [](const BiomeData& biome) {
    // Looked up on each call and not captured, so the same lambda works on both sides of the
    // reload.
    const Ref<BiomeController> biomes = BiomeController::Instance();
    biomes->UnlockBiome(biome);
    biomes->TravelTo(*biomes->GetBiome(&biome));
    Frames::RunFor(2);
  };
  const BiomeData& ocean = *BiomeManagerData::Instance()->oceanBiome.Get();
  travel(ocean);
  ASSERT_TRUE(OceanEffectScript::instance);

  SceneController::Instance->ReloadWithLoadingScene();
  // The reload does not leave the main scene at once. Without this first wait the second loop
  // would see the old main scene and stop immediately. The frame caps turn a reload that never
  // finishes into a failed assertion instead of a hang.
  for (int frame = 0; frame < 600 && SceneController::IsMainScene(); ++frame) Frames::Step();
  for (int frame = 0; frame < 3000 && !SceneController::IsMainScene(); ++frame) Frames::Step();
  ASSERT_TRUE(SceneController::IsMainScene());
  Frames::Run(10);
  ASSERT_TRUE(OceanEffectScript::instance) << "the new scene's water is the live one, not hidden as a second";
  EXPECT_EQ(World::Get().FindAll<OceanEffectScript>().size(), 1u);
  EXPECT_TRUE(OceanEffectScript::IsEnabled);
  // Fetched after the reload, so it is the new scene's camera; no further reload happens before it
  // is read again below.
  CameraComponent* main = CameraComponent::Main();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->Settings().layerMask, OceanEffectScript::WATER_MASK);

  travel(*BiomeManagerData::Instance()->plainsBiome.Get());
  EXPECT_FALSE(OceanEffectScript::instance);
  EXPECT_FALSE(OceanEffectScript::IsEnabled);
  EXPECT_EQ(main->Settings().layerMask, ~0u);
  EXPECT_EQ(main->Settings().clear, Camera::Clear::ColorAndDepth);
  EXPECT_TRUE(World::Get().FindAll<UnderwaterCameraEffect>().empty());
}

}  // namespace
