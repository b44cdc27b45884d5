/*
 * Follows battle fury from use to expiry by reading its share of the ActiveDamage stat. A use
 * raises the bonus by one step up to a cap and leaves a status effect with a countdown of its own,
 * so the bonus outlives the ability's running time; when that countdown ends, the effect and the
 * bonus go together and the next use starts from one step.
 */
#include <gtest/gtest.h>

#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/kinds/StatusEffectStrength.h"
#include "abilities/status/StatusEffect.h"
#include "game/StatController.h"
#include "tests/support/MainGame.h"

namespace {

class StatusEffectStrengthTest : public testing::Test {
 protected:
  /// The shipped battle fury, unlocked at level 1: a step of 10 up to 40.
  static StatusEffectStrengthAbility& Fury() {
    // Found by its type, not through a named field; the first match is unlocked before its level
    // is set.
    for (Ability* ability : AbilityController::Instance()->allAbilities) {
      if (ability->Entity().abilityType != AbilityType::StatusEffectStrength) continue;
      ability->UnlockAbility();
      ability->SetLevel(1);
      return dynamic_cast<StatusEffectStrengthAbility&>(*ability);
    }
    throw std::runtime_error("no battle fury in the content");
  }
  static float Bonus(const Ability& fury) {
    const auto& origins = StatController::GetStatModifiers(Stat::ActiveDamage);
    // Modifiers are kept by the id of their origin, so other sources of damage don't blur the
    // figure; no entry means no bonus.
    const auto found = origins.find(fury.Entity().id);
    return found == origins.end() ? 0 : found->second;
  }
  static void Fire(Ability& fury) {
    fury.ResetCoolDown();
    AbilityController::Instance()->ActivateAbility(&fury, false, false);
    Frames::Step(2);
  }

  MainGame game;
};

TEST_F(StatusEffectStrengthTest, EachUseAddsItsStepUpToTheCapAndOutlastsTheAbility) {
  StatusEffectStrengthAbility& fury = Fury();
  // Five uses for four steps: the last one must leave 40 as it is.
  for (const float expected : {10.f, 20.f, 30.f, 40.f, 40.f}) {
    Fire(fury);
    EXPECT_EQ(Bonus(fury), expected);
  }
  ASSERT_TRUE(fury.StatusEffectForAbility);
  EXPECT_EQ(fury.StatusEffectForAbility->Duration, 2.0f * static_cast<float>(fury.Entity().BaseCoolDown));
  Frames::RunFor(fury.TotalDuration() + 2);
  EXPECT_EQ(fury.CurrentAbilityState(), AbilityState::OnCoolDown);
  EXPECT_EQ(Bonus(fury), 40) << "the fury outlasts the ability's own running time";
}

TEST_F(StatusEffectStrengthTest, OnceItsCountdownRunsOutTheBonusGoesAndStartsOverFromOneStep) {
  StatusEffectStrengthAbility& fury = Fury();
  Fire(fury);
  Fire(fury);
  StatusEffect& effect = *fury.StatusEffectForAbility;
  // Cuts the long countdown to two seconds; `effect` must not be used after the run below, when
  // the ability has let go of it.
  effect.Duration = 2;
  effect.RefreshStatusEffect();
  Frames::RunFor(3.5);
  EXPECT_FALSE(fury.StatusEffectForAbility);
  EXPECT_EQ(Bonus(fury), 0);
  Fire(fury);
  EXPECT_EQ(Bonus(fury), 10);
}

}  // namespace
