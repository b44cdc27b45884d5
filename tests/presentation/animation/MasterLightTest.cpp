/*
 * Checks light fades, luck-weighted picks and the playing of weighted animations, and ends with a
 * full game scene where biome look and fade act on the same light. Fades are shares of a default
 * brightness, which is the light's own setting in the bare scene and the biome's in the full one.
 * Components are wired first and a frame is stepped before they are used. The luck that weights
 * the animations is read from the static StatController.
 */
#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/scene/GameObject.h"
#include "game/StatController.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/biomes/effects/BiomeLook.h"
#include "presentation/LuckWeights.h"
#include "presentation/animation/AnimationHelper.h"
#include "presentation/animation/MasterLight.h"
#include "tests/support/Frames.h"
#include "tests/support/MainGame.h"

namespace {

TEST(MasterLight, ASecondFadeJumpsToItsStartAndTheResetRestoresTheDefaultASecondLater) {
  Frames::UseVirtualClock();
  auto& light = GameObject::Create("MainLight").AddComponent<LightComponent>();
  light.Settings().intensity = 2;
  auto& master = GameObject::Create("Master").AddComponent<MasterLightScript>();
  master.NonShadowLightObject = light;
  Frames::Step();
  EXPECT_EQ(MasterLightScript::Instance.Get(), &master);

  // The first two arguments are shares of the default brightness 2, so this runs from 2.0 down to
  // 0.6.
  master.FadeLightIntensity(1, 0.3f, false);
  Frames::RunFor(0.5);
  const float halfway = light.Settings().intensity;
  EXPECT_GT(halfway, 0.6f);
  EXPECT_LT(halfway, 2.0f);
  master.FadeLightIntensity(0.3f, 1, true);
  EXPECT_FLOAT_EQ(light.Settings().intensity, 0.6f) << "30 % of the default at once, not from where it was";
  Frames::RunFor(0.9);
  // An even climb from 0.6 to 2.0 within a second would stand at 0.6 + 0.9 * 1.4 = 1.86 here,
  // between the two bounds.
  EXPECT_GT(light.Settings().intensity, 1.8f);
  EXPECT_LT(light.Settings().intensity, 2.0f);
  Frames::RunFor(0.2);
  EXPECT_FLOAT_EQ(light.Settings().intensity, 2);

  master.FadeLightIntensity(1, 0.5f, false);
  Frames::Run(3);
  master.ResetLightIntensity();
  // Frames run on after the reset, so a fade that was still alive would pull the value down again.
  Frames::Run(3);
  EXPECT_FLOAT_EQ(light.Settings().intensity, 2) << "a reset ends the fade";
}

TEST(MasterLight, LuckAddsItsShareOfEachWeightCutTowardZero) {
  struct Case {
    int32_t base, luck;
    float playerLuck;
    int32_t weight;
  };
  // The results fit a share of playerLuck / (playerLuck + 100): at 100 the 7 gives 3.5, cut to 3,
  // so 10 + 3 = 13; at 300 the 100 gives 75, so 2 + 75 = 77. Where base and luck are both 0, no
  // amount of player luck lifts the weight.
  for (const Case& c : {Case{10, 7, 0, 10}, Case{10, 7, 100, 13}, Case{0, 0, 500, 0}, Case{2, 100, 300, 77}}) {
    EXPECT_EQ(LuckWeight(c.base, c.luck, c.playerLuck), c.weight) << c.base << "+" << c.luck << " at " << c.playerLuck;
  }
  // -1 means that nothing can be picked. In the next check only one entry has any weight, so the
  // result does not hang on the random draw.
  EXPECT_EQ(PickWeighted(std::vector<int32_t>{0, 0}), -1);
  EXPECT_EQ(PickWeighted(std::vector<int32_t>{0, 3, 0}), 1);
}

TEST(MasterLight, AnAnimationHelperPlaysNothingWhenEveryWeightIsZeroAndIgnoresEventsPastItsList) {
  Frames::UseVirtualClock();
  GameObject& object = GameObject::Create("Mob");
  auto& animator = object.AddComponent<Animator>();
  animator.AddState({"Idle", std::make_shared<Clip>()});
  animator.AddState({"Dance", std::make_shared<Clip>()});
  auto& helper = object.AddComponent<AnimationHelper>();
  Frames::Step();
  // Both entries name the same state, so the later check holds whichever of them is drawn.
  helper.WeightedAnimationClips = {{0, 0, 0, "Dance"}, {0, 5, 0, "Dance"}};
  helper.PlayRandomAnimation();
  EXPECT_EQ(animator.CurrentStateName(), "Idle") << "luck 0 leaves only the base weights, all 0";
  StatController::UpdatePlayerStat(Stat::Luck, "test", 100, false);
  helper.PlayRandomAnimation();
  EXPECT_EQ(animator.CurrentStateName(), "Dance");

  int fired = 0;
  // With one entry, index 0 is the only valid one; index 1 must be passed over, not read past the
  // end.
  helper.OnAnimationEvents.resize(1);
  helper.OnAnimationEvents[0] += Callback<>::Unowned([&fired] { ++fired; });
  helper.OnAnimationEvent(1);
  helper.OnAnimationEvent(0);
  EXPECT_EQ(fired, 1);
}

TEST(MasterLight, TheGameSceneHasOneMainLightThatTheBiomeLookColoursAndTheMasterLightDimsFromTheBiomesBrightness) {
  MainGame game;
  LightComponent* light = MainLight();
  ASSERT_NE(light, nullptr) << "the scene's light goes by the name the lighting effects look for";
  ASSERT_TRUE(MasterLightScript::Instance);
  MasterLightScript& master = *MasterLightScript::Instance;
  EXPECT_EQ(master.NonShadowLightObject.Get(), light);

  const BiomeManagerData& biomes = *BiomeManagerData::Instance();
  for (const BiomeData* biome : {biomes.plainsBiome.Get(), biomes.desertBiome.Get()}) {
    // The biome that is already current is tested as the scene set it up; another one is unlocked
    // before it is entered.
    if (biome != BiomeController::CurrentBiome()->biomeLocation) {
      BiomeController::Instance()->UnlockBiome(*biome);
      BiomeController::Instance()->SetBiome(*biome, false, false, false);
      Frames::Step();
    }
    const BiomeLook& look = *BiomeEffectData::Instance()->LookFor(*biome);
    EXPECT_EQ(light->Settings().color, *Color::Parse(look.lightColor)) << biome->id;
    // With true as the last argument the default comes back when the second is over: after 0.95 s
    // the light is below 0.3 of it, and after 1.15 s it is full again, although the fade ran down
    // to 0.25.
    master.FadeLightIntensity(1, 0.25f, true);
    Frames::RunFor(0.95);
    EXPECT_LT(light->Settings().intensity, look.lightIntensity * 0.3f) << biome->id;
    Frames::RunFor(0.2);
    EXPECT_FLOAT_EQ(light->Settings().intensity, look.lightIntensity) << biome->id << ": back to the biome's own";
  }
}

}  // namespace
