#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/LightComponent.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/Sprite.h"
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
#include "presentation/helpers/GameHelpers.h"
#include "presentation/particles/ParticleSystems.h"
#include "tests/support/Frames.h"
#include "ui/legacy/mainGUI.h"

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

// The chest's block stage authors a closer view for its camera, for the phone build, eased in. Without easing the view
// jumps there; without the phone build's flag the camera keeps its own, whatever the other builds' flags say.
TEST_F(ParticleSystemsTest, TheChestStagesCameraTakesItsAuthoredViewOnlyWithThePhoneFlag) {
  struct Case {
    bool animate, phone;
  };
  for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
    GameObject* made = Resources::Instantiate(psChest::TEMPLATE);
    ASSERT_NE(made, nullptr);
    CameraComponent& camera = *made->GetComponent<psChest>()->chestCamera;
    auto* change = camera.Object().GetComponent<ChangeSettingPerPlatform>();
    ASSERT_NE(change, nullptr);
    EXPECT_TRUE(change->activeGooglePlay && change->ShouldAnimate && change->CameraInstance.Get() == &camera);
    EXPECT_EQ(change->FieldOfView, psChest::OPEN_FIELD_OF_VIEW);
    change->ShouldAnimate = c.animate;
    change->activeGooglePlay = c.phone;
    change->activeIOS = change->activeSteam = !c.phone;
    const float& view = camera.Settings().fieldOfView;
    ASSERT_EQ(view, psChest::REST_FIELD_OF_VIEW);
    Frames::Step();
    if (!c.phone) {
      Frames::RunFor(1);
      EXPECT_EQ(view, psChest::REST_FIELD_OF_VIEW);
      change->UpdateChange();
      EXPECT_EQ(view, psChest::REST_FIELD_OF_VIEW);
    } else if (!c.animate) {
      EXPECT_EQ(view, psChest::OPEN_FIELD_OF_VIEW) << "at once";
    } else {
      Frames::RunFor(ChangeSettingPerPlatform::AnimateSeconds / 2);
      EXPECT_LT(view, psChest::REST_FIELD_OF_VIEW - 1);
      EXPECT_GT(view, psChest::OPEN_FIELD_OF_VIEW + 1);
      Frames::RunFor(ChangeSettingPerPlatform::AnimateSeconds / 2 + 0.1);
      EXPECT_FLOAT_EQ(view, psChest::OPEN_FIELD_OF_VIEW);
      // A change asked for again starts from wherever the view stands now.
      camera.Settings().fieldOfView = 80;
      change->UpdateChange();
      Frames::RunFor(0.1);
      EXPECT_LT(view, 80);
      EXPECT_GT(view, psChest::REST_FIELD_OF_VIEW) << "from 80, not from where the stage began";
      Frames::RunFor(ChangeSettingPerPlatform::AnimateSeconds);
      EXPECT_FLOAT_EQ(view, psChest::OPEN_FIELD_OF_VIEW);
    }
    Destroy(*made);
    Frames::Step();
  }
}

// The glitter round a rare block has wide lights behind its glints. Each fades out to its rim (a plain square of that
// size stood on the wall as a pale box), and none of it shows over a fight's arena.
TEST_F(ParticleSystemsTest, TheRareBlocksGlowFadesToItsRimAndStaysOffAFightsArena) {
  GameObject* made = Resources::Instantiate(psSparkle::TEMPLATE);
  ASSERT_NE(made, nullptr);
  int wide = 0;
  for (ParticleEmitter* emitter : made->GetComponentsInChildren<ParticleEmitter>(true)) {
    if (emitter->System().settings.startSize.max < 1) continue;
    ++wide;
    const TextureSource source = emitter->SharedMaterial()->GetTexture("mainTexture");
    const auto* texture = std::get_if<TexturePtr>(&source);
    ASSERT_TRUE(texture && *texture) << emitter->Object().Name() << " is a plain square";
    const Bitmap& pixels = (*texture)->Pixels();
    EXPECT_EQ(pixels.At(0, 0).a, 0) << emitter->Object().Name();
    EXPECT_GT(pixels.At(pixels.Width() / 2, pixels.Height() / 2).a, 200) << emitter->Object().Name();
  }
  EXPECT_GT(wide, 0);

  Frames::Step();  // no rare block on the wall yet: it hides
  mainGUI::ToggleGUIState(mainGUI::GUIState::BossEvent, true);
  made->SetActive(true);  // as a rare block comes up behind the arena
  Frames::Step();
  ASSERT_TRUE(made->ActiveInHierarchy());
  for (const ParticleEmitter* emitter : made->GetComponentsInChildren<ParticleEmitter>(true)) {
    EXPECT_FALSE(emitter->Enabled()) << emitter->Object().Name();
  }
  mainGUI::ToggleGUIState(mainGUI::GUIState::BossEvent, false);
}
