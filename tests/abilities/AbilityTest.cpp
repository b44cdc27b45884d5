/*
 * Runs abilities through the real controller with loaded content, a save and a virtual clock, and
 * checks their states, stats, slots, rewards and upgrades. The usual path is Build, then Unlocked,
 * then an activation or a cooldown, with Tick moving time on by one second. Saved slots and
 * cooldowns that a test wants restored are written before Build, because setup reads the save at
 * that moment. Stats and records are read back from their own controllers, so the tests see what
 * an ability does to the rest of the game.
 */
#include "abilities/Ability.h"
#include "abilities/kinds/Drill.h"
#include "economy/RewardData.h"
#include "engine/scene/GameObject.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/RecordsController.h"
#include "game/StatController.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "tests/abilities/AbilityFixture.h"
#include "ui/hud/UIPickCount.h"

namespace {

using AbilityTest = AbilityFixture;

TEST_F(AbilityTest, APotionRunsItsDurationThenCoolsDownAndUndoesItsStat) {
  AbilityController& controller = Build();
  Ability& strength = Unlocked(Config().potionOfStrengthAbility);
  const AbilityEntity& entity = strength.Entity();
  ASSERT_EQ(strength.CurrentAbilityState(), AbilityState::Ready);

  controller.ActivateAbility(&strength, false, false);
  EXPECT_EQ(strength.CurrentAbilityState(), AbilityState::InUse);
  EXPECT_EQ(StatController::Get(Stat::ActiveDamage), strength.GetAbilityStatTypeValue(AbilityStatType::DamagePercent));
  EXPECT_EQ(RecordsController::GetIntRecord(Record::AbilitiesActivated), 1);
  EXPECT_EQ(controller.LastAbilitiesUsed(), std::vector<const AbilityEntity*>{&entity});

  controller.ActivateAbility(&strength, false, false);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::AbilitiesActivated), 1) << "a running ability refuses";

  // Ticks are whole seconds, so a fractional duration is rounded up: 7.5 s would still be running
  // after 7 ticks and end on the eighth.
  const int duration = static_cast<int>(std::ceil(strength.TotalDuration()));
  Ticks(duration - 1);
  EXPECT_EQ(strength.CurrentAbilityState(), AbilityState::InUse);
  Tick();
  EXPECT_EQ(strength.CurrentAbilityState(), AbilityState::OnCoolDown);
  EXPECT_EQ(strength.CoolDown(), entity.BaseCoolDown);
  // The stat returns to exactly 0, so ending the potion must take back the same amount it added.
  EXPECT_EQ(StatController::Get(Stat::ActiveDamage), 0);

  // The tick that finds 1 s left makes it Ready: a cooldown of C lasts C ticks.
  Ticks(entity.BaseCoolDown - 1);
  EXPECT_EQ(strength.CurrentAbilityState(), AbilityState::OnCoolDown);
  Tick();
  EXPECT_EQ(strength.CurrentAbilityState(), AbilityState::Ready);
  EXPECT_EQ(strength.Usages(), 1);
}

// A cooldown reads in the clock that the status lines and the pickaxe's power use: the seconds alone below a minute.
TEST_F(AbilityTest, ACooldownReadsInTheSharedClock) {
  Build();
  Ability& strength = Unlocked(Config().potionOfStrengthAbility);
  const struct {
    int32_t seconds;
    const char* text;
    bool big;
  } cases[] = {{45, "45", false}, {60, "1:00", true}, {245, "4:05", true}, {3845, "1:04:05", true}};
  for (const auto& c : cases) {
    // The text is set directly, with no cooldown running. 3845 s is 1 h, 4 min and 5 s, so it
    // reads 1:04:05; of these cases, 60 s is the lowest that gets minutes and the big flag.
    strength.UpdateStatusText(c.seconds);
    EXPECT_EQ(strength.CoolDownText, c.text) << c.seconds;
    EXPECT_EQ(strength.CoolDownTextBig, c.big) << c.seconds;
  }
}

TEST_F(AbilityTest, TwoPotionsOfOneStatAddUpAndEndingOneKeepsTheOther) {
  AbilityController& controller = Build();
  Ability& strength = Unlocked(Config().potionOfStrengthAbility);
  Ability& all = Unlocked(Config().allStatBoostPotionAbility);
  controller.ActivateAbility(&strength, false, false);
  controller.ActivateAbility(&all, false, false);
  const float allDamage = all.GetAbilityStatTypeValue(AbilityStatType::DamagePercent);
  EXPECT_EQ(StatController::Get(Stat::ActiveDamage),
            strength.GetAbilityStatTypeValue(AbilityStatType::DamagePercent) + allDamage);
  // Ending one potion by hand must take off that one's share alone; resetting the stat to zero
  // here would also cancel the potion still running.
  strength.EndAbilityDuration();
  EXPECT_EQ(StatController::Get(Stat::ActiveDamage), allDamage);
  EXPECT_EQ(strength.CurrentAbilityState(), AbilityState::OnCoolDown);
}

TEST_F(AbilityTest, NothingFiresWhileUseIsDisabled) {
  AbilityController& controller = Build();
  Ability& luck = Unlocked(Config().luckPotionAbility);
  controller.DisableAbilityUsage();
  // Both flags are set here, unlike in the other activations, and the block still holds.
  controller.ActivateAbility(&luck, true, true);
  EXPECT_EQ(luck.CurrentAbilityState(), AbilityState::Ready);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::AbilitiesActivated), 0);
  EXPECT_TRUE(controller.LastAbilitiesUsed().empty());
}

TEST_F(AbilityTest, ThreeSlotsAreOpenAtFirstAndOnlyUnlockedAbilitiesStayEquipped) {
  // A saved slot naming a locked ability, and one whose slot no longer exists.
  auto& slots = SaveData::Instance().abilitySaveData->abilitiesEquippedDictionary;
  slots["gone"].abilitySlotID = "gone";
  // The record must be in place before Build, which drops the equipped id because the drill is
  // still locked but keeps the slot itself open.
  slots["abilityslot2"] = {.abilitySlotID = "abilityslot2", .isUnlocked = true, .abilityEquippedID = "drillability"};
  AbilityController& controller = Build();

  std::vector<std::string> open;
  for (const auto& [id, slot] : slots) {
    if (slot.isUnlocked) open.push_back(id);
  }
  EXPECT_EQ(open, (std::vector<std::string>{"abilityslot2", "abilityslot1", "abilityslot3"}))
      << "saved slots come first, new ones are appended";
  EXPECT_FALSE(slots.contains("gone"));
  // Three open slots and two closed ones remain once the unknown slot is gone.
  EXPECT_EQ(slots.size(), 5u);
  EXPECT_EQ(Slot("abilityslot2").AbilityEntityEquipped(), nullptr);

  Ability& drill = Unlocked(Config().drillAbility);
  // The drill lands in abilityslot2 because that slot comes first in stored order. Its key is "1"
  // for the same reason: the key follows the position in the dictionary, not the number in the id.
  controller.EquipAbility(&drill, nullptr, std::nullopt);
  EXPECT_EQ(Slot("abilityslot2").abilityEquipped.Get(), &drill);
  EXPECT_EQ(drill.keyCodeToActive, "1");
}

TEST_F(AbilityTest, APrioritySlotHoldsBackTheAutoUseSlotAfterItUntilItRuns) {
  AbilityController& controller = Build();
  Ability& first = Unlocked(Config().luckPotionAbility);
  Ability& second = Unlocked(Config().critChancePotionAbility);
  controller.SetAbilityEquippedStatus("abilityslot1", &first);
  controller.SetAbilityEquippedStatus("abilityslot2", &second);
  // Both slots fire by themselves, but just the first has priority, so the second must wait even
  // though its ability is Ready.
  Slot("abilityslot1").isSetToAutoUse = Slot("abilityslot1").priority = true;
  Slot("abilityslot2").isSetToAutoUse = true;

  first.SetCoolDown(5);
  Tick();
  EXPECT_EQ(second.CurrentAbilityState(), AbilityState::Ready) << "held back while the priority slot cools down";
  // Together with the tick above this makes six, one more than the cooldown of 5 needs, which
  // leaves room for the automatic use to follow the end of the cooldown.
  Ticks(5);
  EXPECT_EQ(first.CurrentAbilityState(), AbilityState::InUse);
  EXPECT_EQ(second.CurrentAbilityState(), AbilityState::InUse) << "fired on the tick that fired the priority slot";
}

TEST_F(AbilityTest, TimeAwayIsSpentOnTheRunningTimeFirstThenOnTheCooldown) {
  AbilityController& controller = Build();
  Ability& drill = Unlocked(Config().drillAbility);
  Ability& luck = Unlocked(Config().luckPotionAbility);
  controller.ActivateAbility(&drill, false, false);
  // The sums below rely on this 10, so the test stops here if the content changes it.
  ASSERT_EQ(drill.Duration, 10);
  luck.SetCoolDown(30);

  // Of the 40 s away, the drill's 10 s of running time go first and the remaining 30 come off its
  // cooldown. The potion was not running, so the 40 s cover its whole cooldown of 30.
  controller.UpdateCooldownsFromResume(Clock::UnbiasedUtc() - 40);
  EXPECT_EQ(drill.CurrentAbilityState(), AbilityState::OnCoolDown);
  EXPECT_EQ(drill.CoolDown(), drill.Entity().BaseCoolDown - 30);
  EXPECT_EQ(luck.CurrentAbilityState(), AbilityState::Ready);

  const int32_t before = drill.CoolDown();
  // A resume time 100 s ahead gives a negative time away, which must not lengthen the cooldown.
  controller.UpdateCooldownsFromResume(Clock::UnbiasedUtc() + 100);
  EXPECT_EQ(drill.CoolDown(), before) << "a clock that went back changes nothing";
}

TEST_F(AbilityTest, RestartingWhileTheDrillCoolsDownResumesItsCountdown) {
  // Resuming the cooldown checks the drill's uses while the drill itself is still being built.
  auto& records = SaveData::Instance().abilitySaveData->abilityEntitySaveDatas;
  records["drillability"] = {.abilityID = "drillability", .cooldown = 3, .rawLevel = 1, .usages = 600};
  AbilityController& controller = Build();
  // A full count shows that building went on past the drill to the rest of the abilities.
  ASSERT_EQ(controller.allAbilities.size(), Config().abilityEntities.size());
  Ability& drill = Get(Config().drillAbility);
  EXPECT_EQ(drill.CurrentAbilityState(), AbilityState::OnCoolDown);
  Ticks(3);
  EXPECT_EQ(drill.CurrentAbilityState(), AbilityState::Ready);
}

TEST_F(AbilityTest, TheDrillHitsWithTheStrongestOwnedPickaxeWhicheverIsEquipped) {
  PickaxeController::InitSaveDatas();
  PickaxeData& strong = *PickaxeData::IronPickaxe();
  PickaxeController::Instance()->UnlockPickaxe(strong, false);
  ASSERT_EQ(PickaxeController::GetBestPickaxe(), &strong);
  // The iron pickaxe is owned and strongest while the wooden one is equipped, so the two choices
  // give different damage and the test can tell them apart.
  ASSERT_TRUE(PickaxeController::setActivePickaxe(*PickaxeController::WoodPickaxe()));
  AbilityController& controller = Build();
  controller.ActivateAbility(&Unlocked(Config().drillAbility), false, false);
  // The activation puts an object named Drill in the scene, and the damage is read from its
  // component.
  const DrillObject* drill = GameObject::FindAnywhere("Drill")->GetComponent<DrillObject>();
  ASSERT_NE(drill, nullptr);
  EXPECT_DOUBLE_EQ(drill->DamageForDrill, PickaxeController::GetDamage(strong));
  EXPECT_GT(drill->DamageForDrill, PickaxeController::GetDamage(*PickaxeController::WoodPickaxe()));
}

TEST_F(AbilityTest, ThePicksPotionsLookOnTheCounterOutlastsItWhileThePickaxePowerRuns) {
  AbilityController& controller = Build();
  // The order matters: the power is switched on in the second pass and not switched off here, so
  // the pass without it has to come first.
  for (const bool powerRuns : {false, true}) {
    Ability& pps = Unlocked(Config().ppsBoostPotion);
    controller.ActivateAbility(&pps, false, false);
    Ticks(3);
    ASSERT_TRUE(UIPickCount::PPSMulitplierEnabled);
    if (powerRuns) PickaxePowerController::SetState(PowerState::Active);
    // Three ticks have already passed, so this runs about three seconds beyond the end and the
    // look is checked during the cooldown.
    Ticks(static_cast<int>(std::ceil(pps.TotalDuration())));
    ASSERT_EQ(pps.CurrentAbilityState(), AbilityState::OnCoolDown);
    EXPECT_EQ(UIPickCount::PPSMulitplierEnabled, powerRuns) << (powerRuns ? "with" : "without") << " the power";
    // Clears the cooldown so that the second pass can activate the same potion again.
    pps.ResetCoolDown();
  }
}

TEST_F(AbilityTest, AReloadEndsRunningAbilitiesFirst) {
  AbilityController& controller = Build();
  Ability& drill = Unlocked(Config().drillAbility);
  Ability& pps = Unlocked(Config().ppsBoostPotion);
  controller.ActivateAbility(&drill, false, false);
  controller.ActivateAbility(&pps, false, false);
  // Proves the boost was on before the reload; otherwise the zero at the end would show nothing.
  ASSERT_GT(StatController::Get(Stat::OverallPPSPercent), 0);
  // The reload leaves both abilities cooling down rather than Ready and takes the boost back, just
  // as if their time had run out.
  GameLogic::ResetCache();
  EXPECT_EQ(drill.CurrentAbilityState(), AbilityState::OnCoolDown);
  EXPECT_EQ(pps.CurrentAbilityState(), AbilityState::OnCoolDown);
  EXPECT_EQ(StatController::Get(Stat::OverallPPSPercent), 0);
}

TEST_F(AbilityTest, APrestigeClearsTheCooldownOfEquippedAbilitiesOnly) {
  AbilityController& controller = Build();
  Ability& equipped = Unlocked(Config().luckPotionAbility);
  Ability& spare = Unlocked(Config().critChancePotionAbility);
  controller.SetAbilityEquippedStatus("abilityslot1", &equipped);
  equipped.SetCoolDown(40);
  spare.SetCoolDown(40);
  // Both potions are owned and have the same 40 s to go. They differ in being equipped or not, so
  // that alone decides which cooldown is cleared.
  GameData::Instance()->ResetCooldowns();
  EXPECT_EQ(equipped.CurrentAbilityState(), AbilityState::Ready);
  EXPECT_EQ(equipped.CoolDown(), 0);
  EXPECT_EQ(spare.CurrentAbilityState(), AbilityState::OnCoolDown);
}

TEST_F(AbilityTest, AnAbilityRewardAddsCardsToTheAbilityOfItsOldNumberOrToEachOfItsList) {
  Build();
  Ability& drill = Get(Config().drillAbility);
  Ability& luck = Get(Config().luckPotionAbility);
  Ability& crit = Get(Config().critChancePotionAbility);
  RewardData{.rewardType = RewardType::ability, .amount = 3, .ability = AbilityType::Drill}.Collect();
  RewardData list{.rewardType = RewardType::abilityList, .amount = 2};
  // The unknown id sits between two real ones to show that it is skipped without stopping the
  // cards after it. Each real entry gets the full amount of 2, not a share of it.
  list.abilityList = {luck.Entity().id, "nosuchability", crit.Entity().id};
  list.Collect();
  EXPECT_EQ(drill.Quantity(), 3);
  EXPECT_EQ(drill.CurrentAbilityState(), AbilityState::Ready) << "the first cards unlock it";
  EXPECT_EQ(luck.Quantity(), 2);
  EXPECT_EQ(crit.Quantity(), 2);
}

TEST_F(AbilityTest, UpgradingWhileInUseEndsTheRunAndLeavesItReady) {
  AbilityController& controller = Build();
  Ability& luck = Unlocked(Config().luckPotionAbility);
  controller.ActivateAbility(&luck, false, false);
  // Cards and picks are set to exactly what level 2 costs, so the upgrade must accept equal
  // amounts and leave 0 picks.
  luck.SetQuantity(luck.NextLevelQuantityCost);
  SaveData::Instance().currentPicks = luck.GetPicksCostForLevel(2);
  ASSERT_TRUE(controller.AttemptAbilityUpgrade(luck));
  EXPECT_EQ(luck.RawLevel(), 2);
  // Unlike a run that ends by time, this one leaves no cooldown behind, yet its luck bonus is
  // still taken back.
  EXPECT_EQ(luck.CurrentAbilityState(), AbilityState::Ready);
  EXPECT_EQ(luck.CoolDown(), 0);
  EXPECT_EQ(StatController::Get(Stat::Luck), 0);
  EXPECT_EQ(SaveData::Instance().currentPicks, 0);
  EXPECT_FALSE(controller.AttemptAbilityUpgrade(luck)) << "no cards left";
}

TEST_F(AbilityTest, TheLastUsedListKeepsAtMostTwentyAndSurvivesARestart) {
  Build();
  AbilitySaveData& record = *SaveData::Instance().abilitySaveData;
  const AbilityEntity& drill = *Config().drillAbility.Get();
  for (int use = 0; use < 21; ++use) record.AddAbilityUsed(drill);
  // Of 21 uses 11 remain, so going past the limit drops entries in bulk rather than one at a time.
  EXPECT_EQ(record.lastAbilitiesUsedIDs.size(), 11u);
  EXPECT_EQ(record.GetAbilityEntitiesUsed().size(), 11u);

  AbilitySaveData restarted;
  // Filling in the ids alone imitates a loaded save. The id without an entity is left out and the
  // others keep their order.
  restarted.lastAbilitiesUsedIDs = {"drillability", "nolongerthere", "luckpotionability"};
  EXPECT_EQ(restarted.GetAbilityEntitiesUsed(),
            (std::vector<const AbilityEntity*>{&drill, Config().luckPotionAbility.Get()}));
}

TEST_F(AbilityTest, EveryAbilityHasTimesCardsAndTheSameKeysOnEveryLevel) {
  // No controller is built: this reads the configuration alone, so unsuitable content fails here
  // with the id of its ability.
  for (const auto& ref : Config().abilityEntities) {
    const AbilityEntity& entity = *ref.Get();
    EXPECT_GT(entity.BaseCoolDown, 0) << entity.id;
    EXPECT_GT(entity.BaseDuration, 0) << entity.id;
    ASSERT_FALSE(entity.abilityConfigs.empty()) << entity.id;
    EXPECT_GE(entity.abilityConfigs.back().AmountToUpgrade, 2) << entity.id << ": the shard shop needs two cards";
    // The first level's keys are the reference. The vectors compare in order, so the same stats
    // listed in another order would fail too.
    std::vector<AbilityStatType> keys;
    for (const auto& [key, value] : entity.abilityConfigs.front().abilityStatType()) keys.push_back(key);
    for (const AbilityConfig& level : entity.abilityConfigs) {
      std::vector<AbilityStatType> here;
      for (const auto& [key, value] : level.abilityStatType()) here.push_back(key);
      EXPECT_EQ(here, keys) << entity.id;
    }
  }
  const auto& order = Config().abilityEntities;
  EXPECT_EQ(order.front().Id(), "drillability");
  // Anything from 9 to 11 s passes.
  EXPECT_NEAR(Config().drillAbility->BaseDuration, 10, 1) << "the first tutorial waits the drill out";
}

}  // namespace
