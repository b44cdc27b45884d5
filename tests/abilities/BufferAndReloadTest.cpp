/*
 * Tests two abilities that act on other abilities: the buffer, which lends levels to the next
 * activation, and the reload, which cuts a cooldown that is already running. Both depend on what
 * the controller remembers, namely the levels waiting to be lent and the order in which abilities
 * were used, so activations go through the controller and their order matters. Time is moved on in
 * ticks where a duration has to run out. The reload test runs once for each of the two reloads.
 */
#include <string>

#include "abilities/kinds/BufferAndReload.h"
#include "game/RecordsController.h"
#include "tests/abilities/AbilityFixture.h"

namespace {

class BufferAndReloadTest : public AbilityFixture {
 protected:
  /// Unlocked at `level`.
  Ability& At(const ContentRef<AbilityEntity>& ref, int32_t level) {
    Ability& ability = Unlocked(ref);
    ability.SetLevel(level);
    return ability;
  }
  /// Fires it through the controller, as its slot would; whether it went off.
  static bool Fire(Ability& ability, bool fromAutoCast) {
    // Success is read from the record of activated abilities: it rises when the ability goes off
    // and stays put on a refusal.
    const int32_t before = RecordsController::GetIntRecord(Record::AbilitiesActivated);
    AbilityController::Instance()->ActivateAbility(&ability, false, fromAutoCast);
    return RecordsController::GetIntRecord(Record::AbilitiesActivated) > before;
  }
  /// The failure term of the next refusal.
  static std::string RefusalOf(Ability& ability, bool fromAutoCast) {
    std::string term;
    ability.OnAbilityActivateFail += Callback<std::string>::Unowned([&term](std::string said) { term = said; });
    AbilityController::Instance()->ActivateAbility(&ability, false, fromAutoCast);
    // The handler writes to a local of this function, so it has to be gone before the return.
    // Clearing removes every handler on this event, not just the one added here.
    ability.OnAbilityActivateFail.Clear();
    // Empty when no failure was reported.
    return term;
  }
};

TEST_F(BufferAndReloadTest, TheNextAbilityTakesTheBuffersLevelsForOneActivationOnly) {
  AbilityController& controller = Build();
  // The levels lent come from the buffer's own level: at 3 it lends 2, so the potion at 3 runs at
  // 3 + 2 = 5.
  Ability& buffer = At(Config().bufferAbility, 3);  // two levels
  Ability& potion = At(Config().potionOfStrengthAbility, 3);
  ASSERT_TRUE(Fire(buffer, false));
  EXPECT_EQ(controller.NextAbilityBuffedLevel, 2);
  ASSERT_TRUE(Fire(potion, false));
  EXPECT_EQ(potion.CalculatedLevel(), 5) << "the potion runs at the levels of five";
  // The activation itself spends the charge, so a third ability fired now would get nothing.
  EXPECT_EQ(controller.NextAbilityBuffedLevel, 0);
  // The two ticks on top carry the potion past its end and into its cooldown, where the lent
  // levels fall away.
  Ticks(static_cast<int>(potion.TotalDuration()) + 2);
  EXPECT_EQ(potion.CurrentAbilityState(), AbilityState::OnCoolDown);
  EXPECT_EQ(potion.CalculatedLevel(), 3) << "and is back at three once it cools down";
}

TEST_F(BufferAndReloadTest, ABufferStillChargedRefusesAHandButNotTheAutoUse) {
  AbilityController& controller = Build();
  Ability& buffer = At(Config().bufferAbility, 1);
  ASSERT_TRUE(Fire(buffer, false));
  // Clears the cooldown, so that the unspent charge is what is left to refuse the next use.
  buffer.ResetCoolDown();
  EXPECT_EQ(RefusalOf(buffer, false), BuffAbility::ALREADY_ARMED);
  EXPECT_TRUE(Fire(buffer, true)) << "the auto-use may charge it again";
  EXPECT_EQ(buffer.BuffedLevel, 1) << "taking the first charge for itself";
  // The old charge went into this activation and a new one took its place, so the value is 1 and
  // not 2.
  EXPECT_EQ(controller.NextAbilityBuffedLevel, 1);
}

struct ReloadCase {
  const char* name;
  // A pointer to a member, so the cases can be listed without any config object; the test applies
  // it to the loaded config with `.*`.
  ContentRef<AbilityEntity> AbilityManagerData::* reload;
  /// The seconds its first level cuts.
  int32_t cut;
};

// Takes the parameter interface alone, because the fixture already brings `testing::Test` as its
// base.
class ReloadTest : public BufferAndReloadTest, public testing::WithParamInterface<ReloadCase> {};

// The long and the short reload behave alike; their own tables say how much each cuts.
TEST_P(ReloadTest, AReloadCutsTheWaitOfTheAbilityUsedLastThatStillCoolsDown) {
  Build();
  const int32_t cut = GetParam().cut;
  Ability& reload = At(Config().*GetParam().reload, 1);
  // Nothing has been used yet, so there is no cooldown to cut.
  EXPECT_EQ(RefusalOf(reload, false), ReloadAbility::NO_TARGET);
  Ability& luck = At(Config().luckPotionAbility, 1);
  Ability& strength = At(Config().potionOfStrengthAbility, 1);
  ASSERT_TRUE(Fire(luck, false));
  // Fired second on purpose: the order of these two lines makes strength the one used last.
  ASSERT_TRUE(Fire(strength, false));
  // Runs past the longer of the two durations, so that both abilities are cooling down.
  Ticks(static_cast<int>(std::max(luck.TotalDuration(), strength.TotalDuration())) + 2);
  const int32_t luckWait = luck.CoolDown(), strengthWait = strength.CoolDown();
  // The wait has to be longer than the cut for the exact subtraction below: with a cut of 30, a
  // wait of 100 becomes 70.
  ASSERT_GT(strengthWait, cut);
  ASSERT_TRUE(Fire(reload, false));
  EXPECT_EQ(strength.CoolDown(), strengthWait - cut) << "the one used last";
  EXPECT_EQ(luck.CoolDown(), luckWait);

  // With the last one ready, the one before it.
  strength.ResetCoolDown();
  // The reload has a cooldown of its own, which would keep it from firing a second time.
  reload.ResetCoolDown();
  ASSERT_TRUE(Fire(reload, false));
  // No ticks have passed since the waits were read, so the difference is exactly the cut.
  EXPECT_EQ(luck.CoolDown(), luckWait - cut);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, ReloadTest,
                         testing::Values(ReloadCase{"Reload", &AbilityManagerData::reloadAbility, 30},
                                         ReloadCase{"ReloadShort", &AbilityManagerData::reloadShortAbility, 10}),
                         [](const testing::TestParamInfo<ReloadCase>& info) { return std::string(info.param.name); });

}  // namespace
