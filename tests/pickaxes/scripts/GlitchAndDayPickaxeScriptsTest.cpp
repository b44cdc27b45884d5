/*
 * Runs pickaxe powers that change the world around the player, such as the biome, the time of day,
 * the view or the hammer itself, and checks that what they changed is put back. The tests set the
 * power's state directly, let frames run to just before or just after a timed step, and read the
 * shared controllers. Several swap the pickaxe while its power is still Active, so the clean-up
 * has to work without an End from the test. Equipping comes before Active, because a script must
 * be in place to hear the power start.
 */
#include <gtest/gtest.h>

#include "abilities/StatusEffectEntity.h"
#include "abilities/status/StatusEffectController.h"
#include "abilities/status/StatusEffectManagerData.h"
#include "engine/core/Chance.h"
#include "engine/core/Tracked.h"
#include "engine/scene/World.h"
#include "game/GameData.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "pickaxes/scripts/GlitchAndDayPickaxeScripts.h"
#include "presentation/camera/CameraEffect.h"
#include "presentation/camera/FrostEffect.h"
#include "tests/support/MainGame.h"

namespace {

class GlitchAndDayPickaxeScriptsTest : public testing::Test {
 protected:
  static void Hold(const char* id) {
    auto& pickaxe = const_cast<PickaxeData&>(*ContentRef<PickaxeData>(id).Get());
    PickaxeController::Instance()->UnlockPickaxe(pickaxe, false);
    PickaxeGO_Controller::pickaxeGameObjectSwap(pickaxe, Vec3(0));
    Frames::Step(2);
  }
  static const BiomeData* Here() { return BiomeController::CurrentBiome()->biomeLocation; }
  static void Travel(const BiomeData& biome) {
    BiomeController::Instance()->SetBiome(biome, false, true, false);
    Frames::Step();
  }
  // Gives the first biome marked as a teleport biome, or null if the collection has none, so
  // callers assert the result before travelling there.
  static const BiomeData* Teleport() {
    for (const auto& [data, biome] : BiomeController::Instance()->BiomeCollection()) {
      if (data && data->isTeleportBiome) return data;
    }
    return nullptr;
  }

  MainGame game;
};

TEST_F(GlitchAndDayPickaxeScriptsTest, TheGlitchToursTheBiomesAndComesBackWhereItStarted) {
  // Each hop draws any biome open to the player, the one at hand too: a fixed draw keeps the tour from staying home.
  Chance::Seed(3);
  Hold("glitchpickaxe");
  const BiomeData* home = Here();
  std::set<const BiomeData*> seen;
  PickaxePowerController::SetState(PowerState::Active);
  EXPECT_FALSE(PickaxeScript::ShouldTrackSwinging);
  EXPECT_TRUE(CameraEffect::ShouldEnableGlitch);
  // The biome is noted before each wait, at about 0, 3, 6, 9 and 12 seconds. The first entry is
  // home, so two distinct entries mean at least one hop led elsewhere.
  for (int hop = 0; hop < 5; ++hop) {
    seen.insert(Here());
    Frames::RunFor(3);
  }
  EXPECT_GE(seen.size(), 2u) << "a new biome every three seconds";
  PickaxePowerController::SetState(PowerState::End);
  Frames::Step();
  EXPECT_EQ(Here(), home);
  EXPECT_TRUE(PickaxeScript::ShouldTrackSwinging);
  EXPECT_FALSE(CameraEffect::ShouldEnableGlitch);
}

TEST_F(GlitchAndDayPickaxeScriptsTest, TheGlitchStartedOutsideTheMainChainEndsInThePlains) {
  const BiomeData* teleport = Teleport();
  ASSERT_TRUE(teleport);
  Hold("glitchpickaxe");
  // The player travels after equipping but before the power starts, so the teleport biome is where
  // the glitch begins. That start is not returned to; the plains are the expected end.
  Travel(*teleport);
  PickaxePowerController::SetState(PowerState::Active);
  Frames::RunFor(4);
  PickaxePowerController::SetState(PowerState::End);
  Frames::Step();
  EXPECT_EQ(Here(), BiomeManagerData::Instance()->plainsBiome.Get());
}

TEST_F(GlitchAndDayPickaxeScriptsTest, TheGlitchSwitchedAwayMidPowerStillBringsThePlayerHome) {
  Hold("glitchpickaxe");
  const BiomeData* home = Here();
  PickaxePowerController::SetState(PowerState::Active);
  // Seven seconds take in the hops at about 3 and 6 seconds, so the swap comes in the middle of a
  // tour.
  Frames::RunFor(7);
  Hold("timepickaxe");
  EXPECT_EQ(Here(), home);
  EXPECT_FALSE(CameraEffect::ShouldEnableGlitch);
  EXPECT_TRUE(PickaxeScript::ShouldTrackSwinging);

  // Equipped while another power runs, it hears an end it never started and goes nowhere.
  const BiomeData* teleport = Teleport();
  ASSERT_TRUE(teleport);
  // The player is moved away from home first, so a wrong trip home on the coming End would show as
  // a change of biome.
  Travel(*teleport);
  Hold("glitchpickaxe");
  PickaxePowerController::SetState(PowerState::End);
  Frames::Step();
  EXPECT_EQ(Here(), teleport);
}

TEST_F(GlitchAndDayPickaxeScriptsTest, TheCircadianSwapsDayAndNightForThePowerOnly) {
  Hold("circadianpickaxe");
  BiomeController& biomes = *BiomeController::Instance();
  PickaxePowerController::SetState(PowerState::Active);
  Frames::RunFor(3);
  EXPECT_FALSE(biomes.OverrideOppositeTimeOfDay) << "the clock spins first";
  // This brings the total to 4.5 seconds, so the swap of day and night has to happen between 3 and
  // 4.5 seconds into the power.
  Frames::RunFor(1.5);
  EXPECT_TRUE(biomes.OverrideOppositeTimeOfDay);
  // Hour 20 is night by the normal clock, as the check after the end confirms, so reading Day here
  // shows the override at work.
  EXPECT_EQ(BiomeController::TimeOfDayForHour(20, biomes.OverrideOppositeTimeOfDay), TimeOfDay::Day);
  PickaxePowerController::SetState(PowerState::End);
  // No frame runs between End and this check, so the override must be cleared while the state
  // change itself is being handled.
  EXPECT_FALSE(biomes.OverrideOppositeTimeOfDay);
  EXPECT_EQ(BiomeController::TimeOfDayForHour(20, biomes.OverrideOppositeTimeOfDay), TimeOfDay::Night);

  // Switched away in the middle, the world keeps its own time.
  PickaxePowerController::SetState(PowerState::Active);
  Frames::RunFor(5);
  ASSERT_TRUE(biomes.OverrideOppositeTimeOfDay);
  Hold("timepickaxe");
  EXPECT_FALSE(biomes.OverrideOppositeTimeOfDay);
  EXPECT_TRUE(PickaxeScript::ShouldTrackSwinging);
}

TEST_F(GlitchAndDayPickaxeScriptsTest, TheCopperShardFreezesTheViewAndGrantsCryoTwoSecondsIn) {
  Hold("coppershardpickaxe");
  const StatusEffectEntity& cryo = *StatusEffectManagerData::Instance()->cryoStatusEffectEntity.Get();
  PickaxePowerController::SetState(PowerState::Active);
  // The checks at 1.9 and 2.3 seconds bracket the two-second mark at which the effect is granted.
  Frames::RunFor(1.9);
  EXPECT_FALSE(StatusEffectController::Instance()->IsStatusEffectActive(cryo));
  Frames::RunFor(0.4);
  EXPECT_TRUE(StatusEffectController::Instance()->IsStatusEffectActive(cryo));
  // The effect has been running for a few tenths of a second by now, so 300 is compared with a
  // tolerance of one second.
  EXPECT_NEAR(StatusEffectController::CurrentInUseStatusEffects().find(cryo.id)->second.durationRemaining, 300, 1);
  EXPECT_TRUE(World::Get().FindFirst<FrostEffect>());
}

TEST_F(GlitchAndDayPickaxeScriptsTest, TheMythicHammerDoublesEveryHitAndTakesItsDummyAway) {
  Hold("mythichammerpickaxe");
  auto* hammer = World::Get().FindFirst<MythicHammerScript>();
  ASSERT_TRUE(hammer);
  // The resting position is read before the power moves the pickaxe, so its return can be compared
  // with the real starting point.
  const float rest = PickaxeScript::Instance->GetTransform().Position().x;
  PickaxePowerController::SetState(PowerState::Active);
  Frames::RunFor(1.2);
  EXPECT_NEAR(PickaxeScript::Instance->GetTransform().Position().x, hammer->pickaxePowerPosition, 1e-3);
  ASSERT_TRUE(hammer->Dummy());
  // A reference of its own is kept so that the test can still ask, after the end, whether the
  // dummy exists.
  Ref<GameObject> dummy = *hammer->Dummy();
  double tapped = 0;
  // This local name hides the fixture's member of the same name for the rest of the test.
  GameData& game = *GameData::Instance();
  Tracked listening;
  game.TouchPickEvent += {listening, [&tapped](double picks, std::string, bool, double) { tapped += picks; }};
  const double before = game.currentPicks();
  game.ApplyTap({.blockDamage = 1, .picks = 1000, .text = "+1K"}, 0);
  // The handler sums the picks reported by the tap event, and the player's total must grow by
  // twice that. If 1000 were reported, the gain would be 2000.
  EXPECT_DOUBLE_EQ(game.currentPicks() - before, 2 * tapped) << "the second hammer earns the hit again";
  PickaxePowerController::SetState(PowerState::End);
  Frames::RunFor(1.2);
  EXPECT_NEAR(PickaxeScript::Instance->GetTransform().Position().x, rest, 1e-3);
  EXPECT_FALSE(dummy) << "the dummy goes a second after the end";
  const double after = game.currentPicks();
  game.ApplyTap({.blockDamage = 1, .picks = 1000, .text = "+1K"}, 0);
  // With the power over, the same tap earns its plain 1000, so no doubling has stayed behind.
  EXPECT_DOUBLE_EQ(game.currentPicks() - after, 1000);
}

TEST_F(GlitchAndDayPickaxeScriptsTest, TheMoltenPowerEndsOnceItsFourSpikesHaveRisen) {
  Hold("moltenpickaxe");
  PickaxePowerController::SetState(PowerState::Active);
  // The power must have more than 6 seconds to run on its own; otherwise a duration of 0 at 6.1
  // seconds could simply be the timer running out and not the script ending it early.
  ASSERT_GT(PickaxePowerController::CurrentDuration, 6);
  Frames::RunFor(5.9);
  EXPECT_GT(PickaxePowerController::CurrentDuration, 0);
  EXPECT_FALSE(PickaxeScript::ShouldTrackSwinging);
  Frames::RunFor(0.2);
  EXPECT_EQ(PickaxePowerController::CurrentDuration, 0) << "1 + 4 + 1 seconds";
  PickaxePowerController::SetState(PowerState::End);
  Frames::RunFor(1.1);
  EXPECT_TRUE(PickaxeScript::ShouldTrackSwinging) << "swinging comes back as the spikes sink";
}

}  // namespace
