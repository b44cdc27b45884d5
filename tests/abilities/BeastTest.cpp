/*
 * Plays the beast's parts and the assembled beast in a running main game, with simulated taps,
 * boss fights and chest rolls. The fixture sorts the controller's abilities into five unlocked
 * parts and one locked main beast, and the tests activate these directly and step frames until the
 * effects show. Loose skips the assembly by unlocking the main beast itself, for tests about what
 * the beast does once it is out.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "abilities/AbilityController.h"
#include "abilities/AbilityManagerData.h"
#include "abilities/kinds/Beast.h"
#include "abilities/ui/UIAbilityButton.h"
#include "abilities/ui/UIAbilityScreen.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/chests/ChestDrops.h"
#include "chests_bosses/chests/ChestManagerData.h"
#include "engine/input/Input.h"
#include "game/GameBalance.h"
#include "game/RecordsController.h"
#include "game/StatController.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "presentation/camera/CameraEffect.h"
#include "save/SaveData.h"
#include "tests/support/MainGame.h"
#include "ui/hud/UIHUDController.h"

namespace {

class BeastTest : public testing::Test {
 protected:
  void SetUp() override {
    for (Ability* ability : Controller().allAbilities) {
      auto* beast = dynamic_cast<BeastAbility*>(ability);
      if (!beast) continue;
      // The main beast is a BeastAbility as well, so it has to be picked out here or it would be
      // counted and unlocked as a sixth part.
      if (dynamic_cast<MainBeastAbility*>(beast)) {
        main = beast;
      } else {
        parts.push_back(beast);
        beast->UnlockAbility();
      }
    }
    ASSERT_EQ(parts.size(), 5u) << "the beast has five parts";
    ASSERT_TRUE(main);
    ASSERT_EQ(main->CurrentAbilityState(), AbilityState::Locked);
  }

  static AbilityController& Controller() { return *AbilityController::Instance(); }
  static OrderedMap<std::string, AbilitySlotSaveData>& Slots() { return Controller().GetAbilitySlotEquips(); }
  /// A press and release of the finger over the header, out of the wall's reach.
  static void PressAway() {
    // Press and release fall in separate frames, each followed by a step, so the game gets to see
    // the finger down before it is lifted.
    Input::PressFinger(0, {270, 20});
    Input::NextFrame();
    Frames::Step();
    Input::ReleaseFinger(0, {270, 20});
    Input::NextFrame();
    Frames::Step();
  }
  static double Broken() { return RecordsController::GetDoubleRecord(Record::LifetimeBlocksBroken); }
  /// Unlocks the beast and fires it, then waits for its intro to open it to taps.
  void Loose() {
    main->UnlockAbility();
    ASSERT_TRUE(main->ActivateAbility(false, false));
    Frames::RunFor(1.5);
  }

  MainGame game;
  std::vector<BeastAbility*> parts;
  BeastAbility* main = nullptr;
};

TEST_F(BeastTest, FivePartsRunningTogetherAssembleTheBeastIntoTheFirstSlotAtOnce) {
  const std::string first = Slots().begin()->first, second = std::next(Slots().begin())->first;
  Controller().SetAbilityEquippedStatus(first, parts[0]);
  Controller().SetAbilityEquippedStatus(second, parts[1]);
  // Only the first two parts sit in slots; the others are activated directly, so the assembly does
  // not depend on a part being equipped.
  for (size_t index = 0; index < 4; ++index) ASSERT_TRUE(parts[index]->ActivateAbility(false, false));
  Frames::Step();
  EXPECT_EQ(TheBeastSecondaryAbility::beastAbilitiesActivated.size(), 4u);
  EXPECT_TRUE(std::isinf(StatController::Get(Stat::ActiveDamage))) << "a part makes every blow unlimited";
  EXPECT_EQ(main->CurrentAbilityState(), AbilityState::Locked) << "four are not enough";

  ASSERT_TRUE(parts[4]->ActivateAbility(false, false));
  Frames::Step(2);
  EXPECT_EQ(main->RawLevel(), 1);
  EXPECT_EQ(Slots().at(first).abilityEquipped.Get(), main) << "the live slot holds the beast, not only the save";
  EXPECT_EQ(Slots().at(first).abilityEquippedID, main->Entity().id);
  EXPECT_EQ(Slots().at(second).abilityEquipped.Get(), parts[1]) << "the other slots keep theirs";
  // The parts come back Ready instead of cooling down, including the one that the beast pushed out
  // of the first slot.
  for (BeastAbility* part : {parts[0], parts[1]}) EXPECT_EQ(part->CurrentAbilityState(), AbilityState::Ready);
  const auto& buttons = UIAbilityScreen::Instance()->abilityButtons;
  ASSERT_TRUE(buttons.contains(first));
  EXPECT_EQ(buttons.at(first)->currentAbility.Get(), main) << "the bar's button shows and fires the beast";
}

TEST_F(BeastTest, OnePartEndingTakesTheAuraAwayButTheOthersKeepTheirBlows) {
  ASSERT_TRUE(parts[0]->ActivateAbility(false, false));
  ASSERT_TRUE(parts[1]->ActivateAbility(false, false));
  Frames::Step();
  EXPECT_TRUE(CameraEffect::ShouldEnableBeastSecondaryEffect);
  parts[0]->EndAbilityDuration();
  Frames::Step(2);
  EXPECT_FALSE(CameraEffect::ShouldEnableBeastSecondaryEffect);
  // An unlimited blow cannot be added and subtracted like a potion's bonus, as infinity minus
  // infinity is not a number. The stat has to stay infinite until the last part ends.
  EXPECT_TRUE(std::isinf(StatController::Get(Stat::ActiveDamage)));
  parts[1]->EndAbilityDuration();
  Frames::Step(2);
  EXPECT_FALSE(std::isinf(StatController::Get(Stat::ActiveDamage)));
  EXPECT_TRUE(TheBeastSecondaryAbility::beastAbilitiesActivated.empty());
}

TEST_F(BeastTest, NothingOfTheBeastFiresInABossRush) {
  std::vector<std::string> terms;
  // Collects the failure terms; the empty list at the end shows that the refusal is silent.
  parts[0]->OnAbilityActivateFail += {Controller(), [&terms](const std::string& term) { terms.push_back(term); }};
  BossControllerNew::Instance()->isBossRush = true;
  EXPECT_FALSE(parts[0]->ActivateAbility(false, false));
  BossControllerNew::Instance()->isBossRush = false;
  EXPECT_EQ(parts[0]->CurrentAbilityState(), AbilityState::Ready) << "no cooldown";
  EXPECT_TRUE(terms.empty());
}

TEST_F(BeastTest, TheLooseBeastBreaksABlockAtEveryTapAndItsBoostsGoWithIt) {
  Loose();
  ASSERT_TRUE(UIHUDController::Instance && UIHUDController::Instance->beastBanner);
  EXPECT_TRUE(UIHUDController::Instance->beastBanner->ActiveSelf()) << "the banner tells every tap wins";
  EXPECT_GT(StatController::Get(Stat::BlockAdder), 0);
  EXPECT_GT(StatController::Get(Stat::TempPPSBoostPercent), 0);
  // The record may already hold blocks broken earlier, so the taps are measured as a difference:
  // three taps must add exactly 3.
  const double before = Broken();
  for (int tap = 0; tap < 3; ++tap) PressAway();
  Frames::RunFor(0.5);
  EXPECT_EQ(Broken() - before, 3);
  main->EndAbilityDuration();
  Frames::Step(2);
  EXPECT_EQ(StatController::Get(Stat::TempPPSBoostPercent), 0);
  EXPECT_FALSE(UIHUDController::Instance->beastBanner->ActiveSelf());
  const double after = Broken();
  PressAway();
  EXPECT_EQ(Broken(), after) << "the beast is gone";
}

struct FightCase {
  BossType boss;
  bool won;
};

class BeastFight : public BeastTest, public testing::WithParamInterface<FightCase> {};

TEST_P(BeastFight, ATapEndsABossFightAsTheBossIsMade) {
  // Empty until the fight completes, so a fight that never ends is told apart from one that is
  // lost.
  std::optional<bool> outcome;
  BossControllerNew::Instance()->OnBossCompleted +=
      {Controller(), [&outcome](BossType, bool success) { outcome = success; }};
  ASSERT_TRUE(BossControllerNew::SummonBoss(GetParam().boss, true));
  Frames::RunFor(1);
  Loose();
  PressAway();
  Frames::RunFor(6);
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(*outcome, GetParam().won);
}

INSTANTIATE_TEST_SUITE_P(ByBoss, BeastFight,
                         testing::Values(FightCase{BossType::Witch, true}, FightCase{BossType::Larkspin, false},
                                         FightCase{BossType::Riptide, true}),
                         [](const testing::TestParamInfo<FightCase>& info) {
                           // GoogleTest takes letters, digits and underscores in these names, so
                           // the enum name can serve as it is and tells which boss failed.
                           return std::string(EnumName(info.param.boss));
                         });

TEST_F(BeastTest, TheBeastDropsOnlyOnceItWasAssembled) {
  EXPECT_FALSE(main->IsDroppableInChests());
  EXPECT_FALSE(main->IsDroppableInDiscoveryWheel());
  // Unlocking stands in for the assembly here: both drop checks turn on the ability being
  // unlocked.
  main->UnlockAbility();
  EXPECT_TRUE(main->IsDroppableInChests());
  EXPECT_TRUE(main->IsDroppableInDiscoveryWheel());
}

// A chest's guaranteed cards keep to the same never-drops flags as its drawn ones, or one guaranteeing the beast's
// rarity would hand the player the beast before its parts were ever put together.
TEST_F(BeastTest, AChestsGuaranteedCardsNeverBringTheBeastBeforeItWasAssembled) {
  ChestDropData guaranteed;
  guaranteed.DROP_TIER_MAX = 10;
  guaranteed.ABILITY_MIN = guaranteed.ABILITY_MAX = 1;
  guaranteed.T1_ABILITY_WEIGHT = guaranteed.T4_ABILITY_WEIGHT = 1;
  guaranteed.T1_ABILITY_DROP_GUARANTEE = guaranteed.T4_ABILITY_DROP_GUARENTEE = 40;
  // Everything else is held already, so a beast drawn would be the one new card the chest keeps.
  for (Ability* ability : Controller().allAbilities)
    if (ability != main && !ability->IsUnlocked()) ability->UnlockAbility();
  // Past the desert, where chests roll their full tables.
  SaveData::Instance().biomeSaveDatas[BiomeManagerData::Instance()->desertBiome->id].unlockedAmount = 1;
  ChestDrops& drops = GameBalance::ChestDef();
  // The pointer refers to a local of this test, so it has to be cleared before the test returns.
  // The checks in the loop do not return early, so the clearing line below is reached even when
  // one of them fails.
  drops.overrideDropData = &guaranteed;
  bool anyCards = false;
  for (int chest = 0; chest < 5; ++chest) {
    drops.CalculateRolls(*ChestManagerData::Instance()->ironChestEntity.Get());
    // Without this, chests that rolled no cards at all would pass the test, as the beast cannot
    // turn up in an empty list.
    anyCards |= !drops.generatedAbilityEntities.empty();
    EXPECT_EQ(std::ranges::count(drops.generatedAbilityEntities, main), 0);
  }
  drops.overrideDropData = nullptr;
  EXPECT_TRUE(anyCards);
  EXPECT_EQ(main->CurrentAbilityState(), AbilityState::Locked);
}

}  // namespace
