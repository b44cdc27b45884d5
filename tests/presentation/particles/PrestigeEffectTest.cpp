/*
 * Follows the prestige effect from its pearl clip to the callback that hands the screen back, and
 * the runic shower from its request to its removal. Time is virtual: a test steps frames and reads
 * the state between them. The effect opens its portal when the clip ends, calls back about 1.5 s
 * later and is then gone, but one without a callback stays. Both effects depend on the quality
 * setting in the save, so it is set before they are spawned.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Material.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "presentation/particles/ParticleSystems.h"
#include "presentation/particles/PrestigeEffect.h"
#include "save/SaveData.h"
#include "tests/support/Frames.h"

namespace {

class PrestigeEffectTest : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    RegisterPrestigeEffect();
  }
  /// Copies the effect as the prestige screen does, counting the screen's completions.
  Ref<GameObject> Spawn(bool withCallback) {
    GameObject* effect = Resources::Instantiate(PrestigeEffectScript::TEMPLATE);
    if (withCallback) {
      // The callback captures the fixture, so it must not be called after the test is over; the
      // fixture outlives the frames a test steps.
      effect->GetComponent<PrestigeEffectScript>()->callback = Callback<>::Unowned([this] { ++completed; });
    }
    return *effect;
  }
  int completed = 0;
};

// No frame here draws: the pearl clip's event alone must carry the prestige through.
TEST_F(PrestigeEffectTest, ThePortalHandsBackOneAndAHalfSecondsAfterThePearlAndRemovesItself) {
  const Ref<GameObject> effect = Spawn(true);
  const Ref<GameObject> portal = *effect->Find("Portal");
  EXPECT_FALSE(portal->ActiveSelf());
  Frames::RunFor(1.55);
  EXPECT_TRUE(portal->ActiveSelf()) << "the pearl clip ends at 1.5 s and opens the portal";
  Frames::RunFor(1.4);
  EXPECT_EQ(completed, 0);
  Frames::RunFor(0.2);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(effect);
}

// The open portal's sparks run from blue through violet to white, half a second each, and round again.
TEST_F(PrestigeEffectTest, TheOpenPortalsLightRunsFromBlueThroughVioletToWhite) {
  const Ref<GameObject> effect = Spawn(true);
  const Ref<GameObject> portal = *effect->Find("Portal");
  // Stepping until the portal opens puts the colour samples on the opening itself. The limit of
  // 120 frames ends the wait if it never opens, and the assertion below then fails.
  for (int frame = 0; frame < 120 && !portal->ActiveSelf(); ++frame) Frames::Step();
  ASSERT_TRUE(portal->ActiveSelf());
  const MaterialPtr light = portal->GetComponent<ParticleEmitter>()->SharedMaterial();
  const Color blue = Color::Hex(0x4db8ff), violet = Color::Hex(0xb678ff), white = Color::Hex(0xf6f1e4);
  for (const auto& [after, colour] : {std::pair{0.0, blue}, {0.5, violet}, {1.0, white}}) {
    // Each run adds only the gap since the last sample, so the colours are read 0.02, 0.52 and
    // 1.02 s after the portal is seen open.
    Frames::RunFor(after == 0 ? 0.02 : 0.5);
    const Color shown = light->GetColor("color");
    EXPECT_NEAR(shown.r, colour.r, 0.05f) << after << " s after it opens";
    EXPECT_NEAR(shown.g, colour.g, 0.05f) << after << " s after it opens";
  }
}

TEST_F(PrestigeEffectTest, AtLowQualityTheEffectHandsBackWithoutAPortalAndStaysWithoutACallback) {
  SaveData::Instance().gfxQualitySetting = 0;
  const Ref<GameObject> effect = Spawn(true);
  const Ref<GameObject> lonely = Spawn(false);
  Frames::RunFor(1.5 + 1.7);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(effect);
  // The expectation above does not stop the test, so the reference is asked again before anything
  // is looked up through it.
  EXPECT_FALSE(effect ? effect->Find("Portal")->ActiveSelf() : false);
  Frames::RunFor(3);
  EXPECT_TRUE(lonely) << "nothing hands back, so it stays";
  EXPECT_FALSE(lonely->Find("Portal")->ActiveSelf());
}

TEST(RunicShower, BurstsAtMostFiveHundredGrainsAndSoundsOncePerTenthOfASecond) {
  Frames::UseVirtualClock();
  RegisterParticleTemplates();
  GameObject& object = *Resources::Instantiate(RunicPurchasedParticleSystem::TEMPLATE);
  auto& shower = *object.GetComponent<RunicPurchasedParticleSystem>();
  // The second request replaces the first one's burst, since entry 0 reads 3 after having read
  // 500.
  for (const auto& [asked, burst] : {std::pair{1200, 500}, std::pair{3, 3}}) {
    shower.StartRunicFlow(asked);
    EXPECT_EQ(shower.runicParticleSystem->System().settings.bursts.at(0).count, burst);
  }
  EXPECT_FALSE(shower.runicParticleSystem->IsEmitting());
  Frames::RunFor(0.55);
  EXPECT_TRUE(shower.runicParticleSystem->IsEmitting()) << "released half a second later";

  // Twenty hits land with no time between them and leave one flag set; it clears within 0.12 s.
  for (int grain = 0; grain < 20; ++grain) shower.OnParticleCollision();
  EXPECT_TRUE(shower.isPlaying);
  Frames::RunFor(0.12);
  EXPECT_FALSE(shower.isPlaying);
}

TEST(RunicShower, AnAwardShowsAShowerThatClearsItselfExceptAtLowQuality) {
  Frames::UseVirtualClock();
  RegisterParticleTemplates();
  SaveData::Instance().gfxQualitySetting = 0;
  EXPECT_FALSE(RunicPurchasedParticleSystem::Spawn(50));
  EXPECT_EQ(GameObject::FindAnywhere("RunicPurchased"), nullptr);
  SaveData::Instance().gfxQualitySetting = 1;
  ASSERT_TRUE(RunicPurchasedParticleSystem::Spawn(50));
  const Ref<GameObject> shower = *GameObject::FindAnywhere("RunicPurchased");
  Frames::RunFor(0.6);
  EXPECT_TRUE(shower->GetComponent<RunicPurchasedParticleSystem>()->runicParticleSystem->IsEmitting());
  Frames::RunFor(RunicPurchasedParticleSystem::Lifetime);
  EXPECT_FALSE(shower);
}

}  // namespace
