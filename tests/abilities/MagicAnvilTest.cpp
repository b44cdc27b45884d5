/*
 * Runs the anvil inside a whole MainGame: abilities are fired through the shared
 * AbilityController, the pile they build is read back from the anvil, and the damage is measured
 * as growth in the lifetime count of broken blocks. The fixture unlocks and equips up front, since
 * an anvil outside the bar gathers nothing. The second test calls ActivateAbility on the anvil
 * directly, because there the returned refusal and the popup it raises are what matters.
 */
#include <gtest/gtest.h>

#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/kinds/MagicAnvil.h"
#include "game/RecordsController.h"
#include "tests/support/MainGame.h"
#include "ui/UIScreenManager.h"
#include "ui/UISimplePopup.h"

namespace {

class MagicAnvilTest : public testing::Test {
 protected:
  MagicAnvilTest() {
    anvil.UnlockAbility();
    tnt.UnlockAbility();
    Of(AbilityManagerData::Instance()->drillAbility).UnlockAbility();
    // The second argument is the ability that gives way: nullptr here, and the anvil itself when
    // the first test puts the drill into this same slot.
    AbilityController::Instance()->EquipAbility(&anvil, nullptr, "abilityslot2");
  }
  static Ability& Of(const ContentRef<AbilityEntity>& entity) {
    return *AbilityController::Instance()->GetAbilityForEntity(entity.Get());
  }
  /// Fires an ability through the bar's controller, ready or not.
  static void Fire(Ability& ability) {
    ability.ResetCoolDown();
    AbilityController::Instance()->ActivateAbility(&ability, false, false);
    Frames::Step();
  }
  static double Broken() { return RecordsController::GetDoubleRecord(Record::LifetimeBlocksBroken); }
  static UISimplePopup* Question() {
    UIScreen* shown = UIScreenManager::Instance()->GetActiveScreenInStack(LightningStrikeAbility::CONFIRM_SCREEN);
    return shown ? shown->Object().GetComponent<UISimplePopup>() : nullptr;
  }

  // Must stay the first member: members are initialised in order of declaration, and the two
  // references below are looked up through the controller of a running game.
  MainGame game;
  Ability& anvil = Of(AbilityManagerData::Instance()->anvilAbility);
  Ability& tnt = Of(AbilityManagerData::Instance()->tntAbility);
};

TEST_F(MagicAnvilTest, EveryAbilityFiredWhileEquippedStacksItAndItsFallBreaksThemAll) {
  for (int shot = 0; shot < 5; ++shot) Fire(tnt);
  EXPECT_EQ(anvil.StackableUsageLevel(), 5) << "one stack a firing at the first level";
  Frames::RunFor(3);
  // Read only after three seconds of play, so that the blocks the five TNT throws break are not
  // credited to the anvil.
  const double before = Broken();
  Fire(anvil);
  EXPECT_EQ(anvil.StackableUsageLevel(), 6) << "its own firing adds to the pile it drops";
  Frames::RunFor(3);
  EXPECT_EQ(anvil.StackableUsageLevel(), 0);
  EXPECT_GE(Broken() - before, 6);

  AbilityController::Instance()->EquipAbility(&Of(AbilityManagerData::Instance()->drillAbility), &anvil,
                                              "abilityslot2");
  Fire(tnt);
  EXPECT_EQ(anvil.StackableUsageLevel(), 0) << "out of the bar it gathers nothing";
}

TEST_F(MagicAnvilTest, AFullPileAsksOnceAndFallsOnlyWhenConfirmed) {
  anvil.SetStackableUsageLevel(499);
  EXPECT_TRUE(anvil.ActivateAbility(false, false)) << "below the mark it falls at once";
  Frames::RunFor(3);
  ASSERT_EQ(anvil.StackableUsageLevel(), 0);

  // Without the reset, a refusal below could come from the cooldown of the first fall instead of
  // from the size of the pile.
  anvil.ResetCoolDown();
  anvil.SetStackableUsageLevel(500);
  EXPECT_FALSE(anvil.ActivateAbility(false, false));
  EXPECT_FALSE(anvil.ActivateAbility(false, false));
  Frames::Run(3);
  UISimplePopup* question = Question();
  ASSERT_TRUE(question);
  EXPECT_EQ(UIScreenManager::Instance()->QueuedCount(), 0U) << "a second tap asks nothing more";
  question->OnCancelButton();
  Frames::RunFor(1);
  EXPECT_EQ(anvil.StackableUsageLevel(), 500) << "cancelled, the pile stays";

  EXPECT_FALSE(anvil.ActivateAbility(false, false));
  Frames::Run(3);
  ASSERT_TRUE(Question());
  const double before = Broken();
  Question()->OnOkayButton();
  Frames::RunFor(8);
  EXPECT_EQ(anvil.StackableUsageLevel(), 0);
  // Past thirty breaks the wall settles the rest at once, by the shares of its blocks.
  EXPECT_GT(Broken() - before, 450);
}

}  // namespace
