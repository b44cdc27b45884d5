/*
 * Checks the timing of the frost aura: its damage boost and its cut of other abilities' cooldowns
 * arrive about a second after activation, behind a flash, and the boost leaves when its time is
 * up. The boost is read from the active damage modifiers under the ability's own id, so other
 * sources of damage do not disturb the checks. The second test ends the ability inside that first
 * second, when the boost is still to come.
 */
#include <gtest/gtest.h>

#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/kinds/FrostAura.h"
#include "game/StatController.h"
#include "tests/support/MainGame.h"

namespace {

class FrostAuraTest : public testing::Test {
 protected:
  static Ability& Unlocked(const ContentRef<AbilityEntity>& ref, int32_t level) {
    Ability& ability = *AbilityController::Instance()->GetAbilityForEntity(ref.Get());
    ability.UnlockAbility();
    ability.SetLevel(level);
    return ability;
  }
  static const AbilityManagerData& Config() { return *AbilityManagerData::Instance(); }
  /// The damage the frost adds under its own id; none while it adds nothing.
  static float Damage(const Ability& frost) {
    const auto& origins = StatController::GetStatModifiers(Stat::ActiveDamage);
    const auto found = origins.find(frost.Entity().id);
    // A missing entry counts as 0, so "not yet added" and "removed again" read the same.
    return found == origins.end() ? 0 : found->second;
  }

  MainGame game;
};

TEST_F(FrostAuraTest, ASecondAfterTheFlashItHitsHarderAndCutsTheBarsWaitsUntilItsTimeIsUp) {
  AbilityController& controller = *AbilityController::Instance();
  Ability& luck = Unlocked(Config().luckPotionAbility, 1);
  Ability& crit = Unlocked(Config().critChancePotionAbility, 1);
  Ability& frost = Unlocked(Config().frostAuraAbility, 5);  // a cut of 10 s
  // The three go into separate slots because the cut is meant for the abilities on the bar.
  controller.EquipAbility(&luck, nullptr, "abilityslot1");
  controller.EquipAbility(&crit, nullptr, "abilityslot2");
  controller.EquipAbility(&frost, nullptr, "abilityslot3");
  Frames::Step(2);
  // Set by hand to meet both outcomes of a 10 s cut: 50 - 10 leaves 40, while 5 - 10 falls below
  // zero and has to end in Ready.
  luck.SetCoolDown(50);
  crit.SetCoolDown(5);
  controller.ActivateAbility(&frost, false, false);
  Frames::RunFor(0.5);
  EXPECT_EQ(Damage(frost), 0) << "not under the flash yet";
  // 0.5 + 0.6 makes 1.1 s since activation, just past the flash.
  Frames::RunFor(0.6);
  EXPECT_GT(Damage(frost), 0);
  EXPECT_LE(luck.CoolDown(), 40);
  // Room for one second of normal cooldown beside the cut.
  EXPECT_GE(luck.CoolDown(), 39);
  EXPECT_EQ(crit.CurrentAbilityState(), AbilityState::Ready) << "a cut past the end makes it ready";
  Frames::RunFor(frost.TotalDuration() + 2);
  EXPECT_EQ(Damage(frost), 0);
}

TEST_F(FrostAuraTest, EndedUnderTheFlashItLeavesNoBoostBehind) {
  Ability& frost = Unlocked(Config().frostAuraAbility, 1);
  AbilityController::Instance()->ActivateAbility(&frost, false, false);
  Frames::RunFor(0.3);
  frost.EndAbilityDuration();
  // Runs well past the one-second mark at which the boost would have come, so a delayed start that
  // outlived the ending would show here.
  Frames::RunFor(2);
  EXPECT_EQ(Damage(frost), 0);
}

}  // namespace
