#include <gtest/gtest.h>

#include "abilities/Ability.h"
#include "abilities/AbilityController.h"
#include "abilities/AbilityEntity.h"
#include "abilities/AbilityManagerData.h"
#include "game/StatController.h"
#include "tests/pickaxes/scripts/ThemedPickaxeBed.h"

namespace {

class StepPowersTest : public testing::Test {
 protected:
  ThemedPickaxeBed bed;
};

// The clock gear's fire winds every equipped ability's wait back by a minute as it catches; one that is ready stays
// ready.
TEST_F(StepPowersTest, TheClockGearsFireWindsTheAbilitiesWaitsBackByAMinute) {
  AbilityController& abilities = *AbilityController::Instance();
  const AbilityManagerData& config = *AbilityManagerData::Instance();
  Ability& luck = *abilities.GetAbilityForEntity(config.luckPotionAbility.Get());
  Ability& crit = *abilities.GetAbilityForEntity(config.critChancePotionAbility.Get());
  for (Ability* ability : {&luck, &crit}) ability->UnlockAbility();
  abilities.EquipAbility(&luck, nullptr, "abilityslot1");
  abilities.EquipAbility(&crit, nullptr, "abilityslot2");
  Frames::Step(2);
  luck.SetCoolDown(500);
  ThemedPickaxeBed::Hold("clockgearpickaxe");
  ThemedPickaxeBed::Fire();
  Frames::Step(2);
  EXPECT_NEAR(luck.CoolDown(), 440, 3) << "a minute less, and the moment it took";
  EXPECT_EQ(crit.CurrentAbilityState(), AbilityState::Ready);
}

// The coffee's fire taps the wall by itself while it burns, and stops with it; a pickaxe switched away mid-fire takes
// the taps with it.
TEST_F(StepPowersTest, TheCoffeesFireTapsTheWallByItselfUntilItEnds) {
  ThemedPickaxeBed::Hold("coffeepickaxe");
  EXPECT_EQ(StatController::Get(Stat::AutoclickingEnabled), 0);
  ThemedPickaxeBed::Fire();
  // Past the fire's opening burst, so that every break counted is a tap of its own.
  Frames::RunFor(1);
  EXPECT_EQ(StatController::Get(Stat::AutoclickingEnabled), 4);
  const ThemedPickaxeBed::BreakCounter breaks;
  Frames::RunFor(1);
  EXPECT_GE(breaks.Breaks(), 3) << "about four taps a second, each breaking a block in the fire";
  ThemedPickaxeBed::End();
  Frames::Step();
  EXPECT_EQ(StatController::Get(Stat::AutoclickingEnabled), 0);

  PickaxePowerController::ResetCoolDown();
  ThemedPickaxeBed::Fire();
  Frames::Step(2);
  ThemedPickaxeBed::Hold("oakwoodpickaxe");
  EXPECT_EQ(StatController::Get(Stat::AutoclickingEnabled), 0);
}

}  // namespace
