/*
 * Checks what owned machines do in a running game: pearls paid, popups told, creeps chained and
 * shards dropped. A machine is owned through its level in the save. Buy raises that level through
 * MythicalBlockController, while some tests write it directly to imitate a loaded save. The
 * effects are scripts in the world, so a test buys, steps a frame for the script to appear, then
 * finds it and lets virtual time run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "abilities/Ability.h"
#include "abilities/AbilityController.h"
#include "abilities/AbilityEntity.h"
#include "abilities/AbilityManagerData.h"
#include "activities/machines/MachineEffects.h"
#include "activities/machines/MythicalBlockController.h"
#include "chests_bosses/MobData.h"
#include "chests_bosses/mobs/MobControllerNew.h"
#include "chests_bosses/mobs/MobGameObject.h"
#include "chests_bosses/mobs/MobManagerData.h"
#include "economy/currencies/PremiumCurrencies.h"
#include "engine/scene/World.h"
#include "game/GameLogic.h"
#include "game/PPSItem.h"
#include "game/SceneController.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "progression/prestige/PrestigeController.h"
#include "save/SaveData.h"
#include "tests/support/MainGame.h"
#include "ui/UIScreenManager.h"

namespace {

class MachineEffectsTest : public testing::Test {
 protected:
  /// Buys the machine's first level as the gear store does, after the price.
  static void Buy(const PPSItem* machine) { MythicalBlockController::Instance()->UpgradeMythicItem(*machine); }
  template <class T>
  static size_t Live() {
    return World::Get().FindAll<T>().size();
  }
  // Reads the mob data's own list, so it counts one kind of creep, where Live<MobGameObject>
  // counts them all.
  static size_t OnScreen(const ContentRef<MobData>& mob) { return mob->GameObjectMobs.size(); }
  MainGame game;
};

TEST_F(MachineEffectsTest, TheContraptionPaysItsFirstPurchaseOnceAndEachPrestigeItsLevel) {
  SaveData::Instance().prestigeLevel = 3;
  const int64_t before = EnderPearls::Instance()->GetCount();
  Buy(PPSItem::LegendaryContraptionOfTheEnd());
  ASSERT_EQ(Live<LegendaryContraptionOfTheEndScript>(), 1U);
  Frames::RunFor(3);
  EXPECT_EQ(EnderPearls::Instance()->GetCount(), before + 3) << "the prestige level's worth, and only once";

  // A second level, which prestige 3 allows, pays again; a prestige then pays one pearl a level.
  Buy(PPSItem::LegendaryContraptionOfTheEnd());
  Frames::RunFor(3);
  EXPECT_EQ(EnderPearls::Instance()->GetCount(), before + 6);
  PrestigeController::PrestigeEvent();
  Frames::RunFor(3);
  // The contraption is at level 2 by now, so the prestige adds 2 to the 6 already paid.
  EXPECT_EQ(EnderPearls::Instance()->GetCount(), before + 8);
}

// An owner hears once per save, at a start, what the contraption now does; a player without it never does.
TEST_F(MachineEffectsTest, TheContraptionsOwnerIsToldOnceWhatItNowDoes) {
  const auto restart = [] {
    GameLogic::Instance()->Save(false);
    SceneController::Instance->ReloadWithLoadingScene();
    for (int frame = 0; frame < 600 && SceneController::IsMainScene(); ++frame) Frames::Step();
    for (int frame = 0; frame < 600 && !SceneController::IsMainScene(); ++frame) Frames::Step();
    Frames::Run(5);
  };
  // Looks in both the stack and the queue, because a popup may still be waiting its turn behind
  // another screen.
  const auto told = [] {
    const std::string& name = LegendaryContraptionOfTheEndScript::RENEWED_POPUP;
    const auto screens = UIScreenManager::Instance();
    return screens->ScreenExistsInStack(name) || screens->GetExistingUIPopupQueueData(name) != nullptr;
  };
  SaveData::Instance().checkedForContraptionUpdatePopup = false;
  restart();
  EXPECT_FALSE(told()) << "not owned";
  // The check is marked done for a player without the machine too, so the flag must be cleared
  // again before the owner's case.
  EXPECT_TRUE(SaveData::Instance().checkedForContraptionUpdatePopup);

  SaveData::Instance().checkedForContraptionUpdatePopup = false;
  // Written to the save instead of bought, so that only the start can be what brings up the popup.
  PPSItem::LegendaryContraptionOfTheEnd()->GetPPSItemSaveData(true)->level = 2;
  restart();
  EXPECT_TRUE(told());
  restart();
  EXPECT_FALSE(told()) << "once per save";
}

TEST_F(MachineEffectsTest, AFreshControllerSpawnsTheOwnedMachinesOnly) {
  EXPECT_EQ(Live<DominatingDeviceOfIronScript>(), 0U);
  PPSItem::DominatingDeviceOfIron()->GetPPSItemSaveData(true)->level = 1;
  // As at the next start: a fresh controller spawns what the save owns.
  Destroy(MythicalBlockController::Instance()->Object());
  // Lets the destroyed controller go before its successor is created.
  Frames::Step();
  MythicalBlockController::CreateSingleton();
  Frames::Step();
  EXPECT_EQ(Live<DominatingDeviceOfIronScript>(), 1U);
  EXPECT_EQ(Live<GuantletOfFireScript>(), 0U);
}

TEST_F(MachineEffectsTest, TheDeviceChainsCreepKillsUpToTheDiamondCreep) {
  // Creeps come once the first tutorials are past, as after a prestige.
  SaveData::Instance().prestigeLevel = 1;
  Buy(PPSItem::DominatingDeviceOfIron());
  Frames::Step();
  const MobManagerData& mobs = *MobManagerData::Instance();
  const std::pair<const ContentRef<MobData>*, const ContentRef<MobData>*> chain[] = {
      {&mobs.creepMobData, &mobs.ironCreepMobData},
      {&mobs.ironCreepMobData, &mobs.goldCreepMobData},
      {&mobs.goldCreepMobData, &mobs.diamondCreepMobData}};
  for (const auto& [killed, next] : chain) {
    // Counted anew for each link, since the creep spawned by the previous link is still there.
    const size_t before = OnScreen(*next);
    // Reports the defeat by mob data alone, so no creep has to be spawned and fought first.
    MobControllerNew::OnMobDefeated(killed->Get());
    Frames::Step();
    EXPECT_EQ(OnScreen(*next), before + 1) << (*killed)->id;
  }
  const size_t mobsBefore = Live<MobGameObject>();
  MobControllerNew::OnMobDefeated(mobs.diamondCreepMobData.Get());
  Frames::Step();
  EXPECT_EQ(Live<MobGameObject>(), mobsBefore) << "the diamond creep ends the chain";
}

// The last row repeats the first with a bonus of 0.01: 13 blocks become 14, so a started block
// counts as a whole one.
TEST(ArmorCreepExplodeRule, BlocksToBreak) {
  struct Case {
    int32_t scalar, level;
    float percent;
    int32_t blocks;
  };
  const Case cases[] = {{2, 1, 0, 13}, {10, 20, 0.5f, 300}, {5, 0, 0, 30}, {2, 1, 0.01f, 14}};
  for (const Case& row : cases) {
    EXPECT_EQ(ArmorCreepExplode::GetBlocksToBreak(row.scalar, row.level, row.percent), row.blocks)
        << row.scalar << " " << row.level << " " << row.percent;
  }
  // Casting infinity to an int is undefined in C++, so CeilToInt has to give this case a fixed
  // result of its own.
  EXPECT_EQ(MachineEffects::CeilToInt(std::numeric_limits<float>::infinity()), std::numeric_limits<int32_t>::min());
}

TEST_F(MachineEffectsTest, GauntletAndDeviceTextsSayTheirSecondsAndBlocks) {
  // The seconds are five plus the level: 1 gives 6 and 4 gives 9.
  EXPECT_EQ(MythicalBlockController::GetEffectValue(*PPSItem::FabledGuantletOfFire(), 1), "6");
  EXPECT_EQ(MythicalBlockController::GetEffectValue(*PPSItem::FabledGuantletOfFire(), 4), "9");
  // The iron, gold and diamond creeps' explosions at level 1: 13, 19 and 31 blocks.
  EXPECT_EQ(MythicalBlockController::GetEffectValue(*PPSItem::DominatingDeviceOfIron(), 1), "13-31");
}

TEST_F(MachineEffectsTest, FrostShardsFallOnlyDuringThePowerAtMostLevelPlusSix) {
  Buy(PPSItem::MythicalMachineOfFrost());
  Frames::Step();
  MachineOfFrostSpawner& frost = *World::Get().FindAll<MachineOfFrostSpawner>().front();
  Frames::RunFor(20);
  EXPECT_EQ(frost.shardCount, 0) << "no power, no shards";

  PickaxePowerController::SetState(PowerState::Active);
  // Both durations are set far beyond the 8.5 seconds run next, so the power cannot end before the
  // first shard falls.
  PickaxePowerController::CurrentDuration = PickaxePowerController::TotalDuration = 1000;
  Frames::RunFor(8.5);
  EXPECT_EQ(frost.shardCount, 1) << "one shard each 8 s";
  // Tapping a shard to pieces lengthens the power by five seconds.
  PickaxePowerController::CurrentDuration = 100;
  MachineShard* shard = World::Get().FindAll<MachineShard>().back();
  for (int tap = 0; tap < 3; ++tap) shard->Hit();
  EXPECT_FLOAT_EQ(PickaxePowerController::CurrentDuration, 105);
  // At one shard each 8 seconds, 120 seconds leave time for 15, well past the limit of 7. The
  // duration is refilled every second so that the power ending is not what stops them.
  for (int second = 0; second < 120; ++second) {
    PickaxePowerController::CurrentDuration = 1000;
    Frames::RunFor(1);
  }
  EXPECT_EQ(frost.shardCount, 7) << "level 1 plus six";
}

TEST_F(MachineEffectsTest, GauntletShardsWaitForACooldownAndCutIt) {
  Buy(PPSItem::FabledGuantletOfFire());
  Frames::Step();
  GuantletOfFireScript& gauntlet = *World::Get().FindAll<GuantletOfFireScript>().front();
  Frames::RunFor(45);
  EXPECT_EQ(gauntlet.shardCount, 0) << "every ability is ready";

  AbilityController& abilities = *AbilityController::Instance();
  Ability* drill = abilities.GetAbilityForEntity(AbilityManagerData::Instance()->drillAbility.Get());
  ASSERT_TRUE(drill);
  // The cooldown needs an ability that is unlocked and equipped. Its 300 seconds outlast the 21
  // run below, so the shard finds something left to cut.
  drill->UnlockAbility();
  abilities.EquipAbility(drill, nullptr, std::nullopt);
  drill->SetCoolDown(300);
  ASSERT_TRUE(abilities.AnyAbilityOnCooldown());
  Frames::RunFor(21);
  ASSERT_EQ(gauntlet.shardCount, 1);
  // Read right before the taps with no frame between, so the difference is the shard's cut alone:
  // 1 + 5 = 6 seconds.
  const int32_t before = drill->CoolDown();
  MachineShard* shard = World::Get().FindAll<MachineShard>().front();
  for (int tap = 0; tap < 3; ++tap) shard->Hit();
  EXPECT_EQ(drill->CoolDown(), before - 6) << "level 1 and five a shard";
}

}  // namespace
