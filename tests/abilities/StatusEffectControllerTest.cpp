/*
 * Drives the status effects by hand: a test starts an effect, advances it by Tick, by frames or by
 * pretending the player was away, then compares the time left with the stat the effect feeds. The
 * two are checked apart because they do not end together: an effect can count as inactive, or be
 * removed, while its stat holds until the next tick. Most cases need only the virtual clock and
 * the content; those about biomes and on-screen looks create the further singletons themselves,
 * before the first frame.
 */
#include <gtest/gtest.h>

#include <limits>

#include "abilities/AbilityFeature.h"
#include "abilities/StatusEffectEntity.h"
#include "abilities/status/PersistentGameObjectController.h"
#include "abilities/status/StatusEffectController.h"
#include "abilities/status/StatusEffectManagerData.h"
#include "content/ContentLoader.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "foundation/TimerController.h"
#include "game/GameData.h"
#include "game/StatController.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/BlockLevelManager.h"
#include "save/QuorvelSaveData.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

namespace {

// Infinity needs no special case in the arithmetic: taking any number of finite seconds from it
// leaves infinity, so such an effect can't run out by counting down.
constexpr float ENDLESS = std::numeric_limits<float>::infinity();

class StatusEffectControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The clock is made virtual first, so that time moves by the test's own steps and exact values
    // such as 30 seconds left can be compared.
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
  }

  StatusEffectController& Effects() { return *StatusEffectController::Instance(); }
  static const StatusEffectEntity& Luck() { return *StatusEffectEntity::StatusEffect_PotOfGoldLuck(); }
  static const StatusEffectEntity& Crit() { return *StatusEffectEntity::StatusEffect_OcelotCritBuff(); }
  static const StatusEffectEntity& Boost() { return *StatusEffectEntity::StatusEffect_AdViewPPSBoost(); }
  // Built with the fixture, so it is already in place when SetUp runs.
  TemporaryDataDirectory folder;

  static float Left(const StatusEffectEntity& effect) {
    // Uses at(), which throws for an effect that is no longer held; tests that expect an effect to
    // be gone ask contains() instead.
    return StatusEffectController::CurrentInUseStatusEffects().at(effect.id).durationRemaining;
  }
};

TEST_F(StatusEffectControllerTest, AnEffectHoldsItsStatForItsWholeSecondsRoundedUp) {
  // Starting from 2.5, two ticks leave 0.5: under a second, so the effect reads as inactive, yet
  // its stat stays. The third tick clears both. Starting from 3, two ticks leave 1, still active,
  // and the third ends it too.
  for (const float seconds : {3.0f, 2.5f}) {
    Effects().SetStatusEffect(Luck(), seconds, false);
    EXPECT_EQ(StatController::Get(Stat::Luck), Luck().statusValueFloat);
    Effects().Tick();
    Effects().Tick();
    EXPECT_EQ(Effects().IsStatusEffectActive(Luck()), seconds == 3) << seconds << ": inactive below 1 s";
    EXPECT_EQ(StatController::Get(Stat::Luck), Luck().statusValueFloat) << seconds;
    Effects().Tick();
    EXPECT_FALSE(Effects().IsAnyStatusEffectActive()) << seconds;
    EXPECT_EQ(StatController::Get(Stat::Luck), 0) << seconds;
  }
}

TEST_F(StatusEffectControllerTest, StartingARunningEffectReplacesItsTimeAndValue) {
  Effects().SetStatusEffect(Luck(), 100, false);
  // The arguments after the effect are its new time, 5, and its new value, 7. Neither adds to what
  // ran before: not 105 seconds, and not 7 on top of the usual luck.
  Effects().SetStatusEffectOverride(Luck(), 5, 7);
  EXPECT_EQ(Left(Luck()), 5);
  EXPECT_EQ(StatController::Get(Stat::Luck), 7);
  Effects().RemoveStatusEffect(Luck());
  EXPECT_EQ(StatController::Get(Stat::Luck), Luck().statusValueFloat) << "kept until the next tick";
  Effects().Tick();
  EXPECT_EQ(StatController::Get(Stat::Luck), 0);
  EXPECT_FALSE(Effects().IsAnyStatusEffectActive());
}

TEST_F(StatusEffectControllerTest, TimeAwayEndsWhatRanOutAndNeverEndsAnEndlessEffect) {
  Effects().SetStatusEffect(Luck(), 60, false);
  Effects().SetStatusEffect(Crit(), 130, false);
  Effects().SetStatusEffect(Boost(), ENDLESS, false);
  // A last-seen time 100 seconds ago: luck's 60 are used up, crit keeps 130 - 100 = 30, and the
  // endless boost is untouched.
  Effects().UpdateStatusEffectDurations(Clock::UnbiasedUtc() - 100);
  EXPECT_FALSE(StatusEffectController::CurrentInUseStatusEffects().contains(Luck().id));
  EXPECT_EQ(StatController::Get(Stat::Luck), 0);
  EXPECT_EQ(Left(Crit()), 30);
  EXPECT_EQ(Left(Boost()), ENDLESS);
}

TEST_F(StatusEffectControllerTest, OnlyFiniteRunningPPSBoostsPayTheirShareOfTimeAway) {
  SaveData::Instance().rawPPS = 10;
  EXPECT_EQ(Effects().GetBoostedPPSForIdleSeconds(600), 0);
  Effects().SetStatusEffect(Boost(), 200, false);
  Effects().SetStatusEffect(Luck(), 500, false);
  // The boost ran for 200 of the 600 seconds away, so it pays its percentage of 10 a second over
  // those 200. Luck ran longer but is no PPS boost and adds nothing.
  EXPECT_EQ(Effects().GetBoostedPPSForIdleSeconds(600), 10 * 200 * (Boost().statusValueFloat / 100));
  // Replaces the 200-second boost with an endless one, which must pay nothing here.
  Effects().SetStatusEffect(Boost(), ENDLESS, false);
  EXPECT_EQ(Effects().GetBoostedPPSForIdleSeconds(600), 0);
}

TEST_F(StatusEffectControllerTest, AnEndlessEffectSurvivesTheSaveAndIsSetAgainAtStart) {
  Effects().SetStatusEffect(Boost(), ENDLESS, false);
  const std::string json = *SaveData::Instance().PrepareSaveData(false, false);
  // Wipes the live stat after saving, so that the value found further down can only have been set
  // anew, not left over.
  StatController::ClearAll();
  const auto back = QuorvelSaveData::CreateFromJson(json);
  ASSERT_TRUE(back);
  // JSON has no literal for infinity, so this proves that the saved form brings back a true
  // endless time.
  EXPECT_EQ(back->statusEffects.at(Boost().id).durationRemaining, ENDLESS);

  Frames::Step();
  // A whole day away, which would finish any timed effect of shorter length.
  Effects().UpdateStatusEffectDurations(Clock::UnbiasedUtc() - 86400);
  EXPECT_EQ(StatController::Get(Stat::TempPPSBoostPercent), Boost().statusValueFloat) << "set again when it starts";
  EXPECT_TRUE(Effects().IsStatusEffectActive(Boost()));
}

TEST_F(StatusEffectControllerTest, AGameLoadedOutsideTheSunLosesItsOverheat) {
  GameData::Instance();
  BlockLevelManager::Instance();
  // A biome has to be current before the controller starts, since the start is where the overheat
  // is judged against the place the player is in.
  BiomeController::Instance()->Setup();
  const StatusEffectEntity& overheat = *StatusEffectManagerData::Instance()->overheatStatusEffectEntity.Get();
  Effects().SetStatusEffect(overheat, ENDLESS, false);
  ASSERT_TRUE(Effects().IsStatusEffectActive(overheat));
  Frames::Step();  // the controller's start, in the plains
  EXPECT_FALSE(Effects().IsStatusEffectActive(overheat));
}

TEST_F(StatusEffectControllerTest, TheBossBoostShowsItsGoldWhileItRunsAndTakesItAwayWithinASecondOfItsEnd) {
  RegisterAbilityTemplates();
  TimerController::CreateSingleton();
  PersistentGameObjectController::CreateSingleton();
  const StatusEffectEntity& boss = *StatusEffectEntity::StatusEffect_BossPPSBoost();
  PersistentGameObjectController& looks = *PersistentGameObjectController::Instance();
  // One frame before any effect exists, so that the controllers have started when the boost
  // arrives.
  Frames::Step();
  Effects().SetStatusEffect(boss, 3, false);
  Effects().SetStatusEffect(Luck(), 3, false);
  Frames::Step(1);
  const GameObject* gold = looks.Shown(boss);
  ASSERT_NE(gold, nullptr);
  EXPECT_NE(gold->GetComponent<ParticleEmitter>(), nullptr);
  EXPECT_EQ(looks.Shown(Luck()), nullptr) << "an effect without a look shows nothing";
  Frames::Step(1);
  EXPECT_EQ(looks.Shown(boss), gold) << "one look an effect";
  // Two of the boost's three seconds have been stepped already; four more pass its end and leave
  // room for the second the look may linger.
  for (int second = 0; second < 4; ++second) Frames::Step(1);
  EXPECT_EQ(looks.Shown(boss), nullptr);
}

}  // namespace
