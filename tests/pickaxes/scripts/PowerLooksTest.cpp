/*
 * Samples the animated looks of several powers over time: a turning sign, a swelling glow, a
 * flickering flame and a changing carrot picture. Each test holds a pickaxe, finds the helper on
 * its template by type, and reads the transform, tint, sprite or texture that the helper drives.
 * Looks that alternate are gathered into a set of pointers, whose size tells how many different
 * pictures appeared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "engine/gfx/Material.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "pickaxes/scripts/ForcingPickaxeScripts.h"
#include "presentation/helpers/ColorHelpers.h"
#include "presentation/particles/ParticleSystems.h"
#include "tests/pickaxes/scripts/ThemedPickaxeBed.h"

// The looks that the powers' templates animate with the shared colour and sprite helpers: each is checked on the
// template as the held pickaxe builds it.

namespace {

class PowerLooksTest : public testing::Test {
 protected:
  /// The helper of that kind on the held pickaxe's power, active or not.
  template <class Helper>
  static Helper& On() {
    Helper* helper = World::Get().FindFirst<Helper>(true);
    // The function returns a reference and the ASSERT macros only work in functions returning
    // void, so a missing helper is thrown, which fails the test at once.
    if (!helper) throw std::runtime_error("the power's template has no such helper");
    return *helper;
  }
  // Ends the power and then clears its cooldown and progress, so that the next Fire can start a
  // new power without waiting.
  static void Reset() {
    PickaxePowerController::SetState(PowerState::End);
    PickaxePowerController::ResetCoolDown();
    PickaxePowerController::ResetProgressionAndPower();
  }

  ThemedPickaxeBed bed;
};

TEST_F(PowerLooksTest, TheRadioactiveSignTurnsWhileThePowerHums) {
  ThemedPickaxeBed::Hold("radioactivepickaxe");
  ThemedPickaxeBed::Fire();
  Frames::Step();
  GameObject& sign = On<SpriteRotator>().Object();
  EXPECT_EQ(sign.Name(), "Symbol");
  ASSERT_TRUE(sign.ActiveInHierarchy());
  const float before = sign.GetTransform().LocalEulerAngles().z;
  Frames::RunFor(0.5);
  // Half a second should give -30 degrees. From 100 to 70 the difference is -30, from 10 to 340 it
  // is 330; adding 360 and taking the remainder makes both 330.
  const float turned = sign.GetTransform().LocalEulerAngles().z - before;
  // Sixty degrees a second, against the clock; the angle may wrap round once.
  EXPECT_NEAR(std::fmod(turned + 360, 360.0f), 330, 3);
}

TEST_F(PowerLooksTest, TheTorchsGlowSwellsToSixTenthsAndSinksBackEachTwoSeconds) {
  ThemedPickaxeBed::Hold("torchpickaxe");
  // No power is fired here: the glow already swells while the torch is merely held.
  auto& glow = *On<FadeSpriteHelper>().Object().GetComponent<SpriteRenderer>();
  const float rest = 0.4f;
  EXPECT_NEAR(glow.Tint().a, rest, 0.02f);
  Frames::RunFor(1);
  EXPECT_NEAR(glow.Tint().a, 0.6f, 0.02f);
  Frames::RunFor(1);
  EXPECT_NEAR(glow.Tint().a, rest, 0.02f);
}

TEST_F(PowerLooksTest, ALitLanternsFireFlickersBetweenItsTwoFlames) {
  // The count is static and can carry over from earlier lanterns, so it is zeroed before the
  // pickaxe is held.
  SpookyLanternPickaxeScript::SpookyLanternCount = 0;
  ThemedPickaxeBed::Hold("spookylanternpickaxe");
  ThemedPickaxeBed::Fire();
  Frames::Step();
  SpriteRenderer& flame = *On<SpriteCycleHelper>().SpriteRendererToUse;
  ASSERT_TRUE(flame.Object().ActiveInHierarchy()) << "the first power lights the first lantern";
  std::set<const Sprite*> shown;
  // Thirty looks 0.05 s apart cover 1.5 s. A stuck flame would leave one sprite in the set, a
  // stray third picture would make three.
  for (int frame = 0; frame < 30; ++frame) {
    Frames::RunFor(0.05);
    shown.insert(flame.GetSprite().get());
  }
  EXPECT_EQ(shown.size(), 2u);
}

TEST_F(PowerLooksTest, EachBunnyPowerThrowsPlainOrGoldenCarrotsAndBothCome) {
  ThemedPickaxeBed::Hold("bunnypickaxe");
  const MaterialPtr carrots = On<MaterialTextureHelper>().MaterialToChangeTexture;
  const auto emitters = World::Get().FindAll<ParticleEmitter>(true);
  ASSERT_TRUE(std::ranges::any_of(emitters, [&carrots](const ParticleEmitter* emitter) {
    return emitter->Object().Name() == "Carrots" && emitter->SharedMaterial() == carrots;
  })) << "the helper changes the carrots' own material";
  const auto picture = [&carrots] { return std::get<TexturePtr>(carrots->GetTexture("mainTexture")).get(); };
  // Taken before the first power, since firing replaces the texture on this same material.
  const Texture* authored = picture();
  std::set<const Texture*> thrown;
  // Sixteen powers give both pictures room to turn up: were they equally likely, one would be
  // missing in only 2 of 65536 runs.
  for (int power = 0; power < 16; ++power) {
    ThemedPickaxeBed::Fire();
    Frames::Step();
    thrown.insert(picture());
    Reset();
  }
  EXPECT_EQ(thrown.size(), 2u);
  EXPECT_FALSE(thrown.contains(authored)) << "the pictures thrown are the helper's own";
}

}  // namespace
