/*
 * Runs the powers of the pickaxes that call mobs or hand out candy in a live game, and checks what
 * comes, how many, when, and what is left after the end. The fixture listens to the summon event
 * and files the data of each mob in one list. A test puts a pickaxe in hand, fires its power, lets
 * frames run and then reads that list, clearing it before a second round. Season, level and open
 * wall are shared game state, so they are set before the power that depends on them.
 */
#include <map>

#include "chests_bosses/MobData.h"
#include "chests_bosses/mobs/MobControllerNew.h"
#include "chests_bosses/mobs/MobGameObject.h"
#include "chests_bosses/mobs/MobManagerData.h"
#include "engine/gfx/RendererComponent.h"
#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "game/GameData.h"
#include "game/RecordsController.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "pickaxes/PickaxeSaveData.h"
#include "pickaxes/scripts/PowerScriptHelpers.h"
#include "pickaxes/scripts/SummonPickaxeScripts.h"
#include "save/SaveData.h"
#include "tests/pickaxes/scripts/PowerTestBed.h"
#include "ui/UIScreenManager.h"

namespace {

class SummonPickaxeScriptsTest : public PowerTestBed {
 protected:
  SummonPickaxeScriptsTest() {
    // The handler writes into this fixture and is registered under its member `summoned`. An
    // object without a MobGameObject is not counted.
    MobControllerNew::OnMobSummoned += Callback<GameObject&>(summoned, [this](GameObject& mob) {
      if (auto* made = mob.GetComponent<MobGameObject>()) mobs.push_back(made->MobDataToUse);
    });
  }
  // The tests pass null for "out of season".
  static void InSeason(const SeasonEntity* season) { EventController::Instance()->ACTIVE_SEASON = season; }
  /// Mobs that are not forced come only to the open wall of a player who has met mobs before.
  static void OpenWall() {
    RecordsController::SetRecord(Record::MobCreepWins, 10);
    for (const char* done :
         {"fte1_swing", "fte2_buy", "fte11_fire", "fte5_ability", "fte10_boss", "fte6_pickstore", "fte7_cheststore"}) {
      SaveData::Instance().tutorialsCompleted.push_back(done);
    }
    UIScreenManager::Instance()->BackToRoot();
    // A failed ASSERT leaves only this function: the calling test carries on with the failure
    // recorded.
    ASSERT_TRUE(MobControllerNew::Instance()->IsSummonable());
  }
  static const MobManagerData& Mobs() { return *MobManagerData::Instance(); }

  Tracked summoned;
  // One entry a mob, in the order of the events, so a kind called twenty times stands here twenty
  // times.
  std::vector<MobData*> mobs;
};

TEST_F(SummonPickaxeScriptsTest, AWeightedDrawTakesEachIndexByItsShareAndNothingFromNoWeight) {
  std::map<int32_t, int> drawn;
  for (int draw = 0; draw < 4000; ++draw) ++drawn[PowerScriptHelpers::DrawByWeight({1, 1, 2})];
  // Checked before the reads below, since `drawn[2]` would itself add a missing key. A fourth key,
  // such as -1, fails here too.
  EXPECT_EQ(drawn.size(), 3u);
  // The weights add up to 4, so index 2 expects 4000 * 2/4 = 2000 draws and index 0 expects 1000.
  // The margins are over four standard deviations (about 32 and 27), so chance alone hardly ever
  // fails them.
  EXPECT_NEAR(drawn[2], 2000, 150);
  EXPECT_NEAR(drawn[0], 1000, 120);
  for (const std::vector<int32_t>& none : {std::vector<int32_t>{}, {0, 0}}) {
    EXPECT_EQ(PowerScriptHelpers::DrawByWeight(none), -1);
  }
}

TEST_F(SummonPickaxeScriptsTest, TheHarvestDinnerCallsTwentyGuestsOfItsListInSeasonAndCreepsOutOfIt) {
  auto& dinner = Held<HarvestDinnerPickaxeScript>("harvestdinnerpickaxe");
  // Its guests come as any mob does: only to the open wall of a player who has met mobs before.
  RecordsController::SetRecord(Record::MobCreepWins, 10);
  for (const char* done :
       {"fte1_swing", "fte2_buy", "fte11_fire", "fte5_ability", "fte10_boss", "fte6_pickstore", "fte7_cheststore"}) {
    SaveData::Instance().tutorialsCompleted.push_back(done);
  }
  UIScreenManager::Instance()->BackToRoot();
  ASSERT_TRUE(MobControllerNew::Instance()->IsSummonable());
  InSeason(SeasonEntity::HarvestSeasonEntity());
  Fire();
  Frames::RunFor(12);
  ASSERT_EQ(mobs.size(), 20u) << "the intro's end starts the summons";
  for (MobData* mob : mobs) {
    // Which guests come is left open: only their number and their place on the list are checked.
    EXPECT_TRUE(std::ranges::any_of(dinner.MobDatasToSpawn, [mob](const auto& listed) { return listed.Get() == mob; }));
  }
  End();
  Frames::RunFor(2);

  // Cleared only after the end has had two seconds, so the second count of twenty starts from
  // nothing.
  mobs.clear();
  InSeason(nullptr);
  Fire();
  Frames::RunFor(12);
  ASSERT_EQ(mobs.size(), 20u);
  for (MobData* mob : mobs) EXPECT_EQ(mob, Mobs().creepMobData.Get());
}

TEST_F(SummonPickaxeScriptsTest, TheHeartCallsMobsWhileItBeatsAndGivesTheSwingBackHoweverItEnds) {
  Held<HeartPickaxeScript>("heartpickaxe");
  Fire();
  // The flag is static and shared by every pickaxe script, so a heart that left it false would
  // also affect the next pickaxe in hand.
  EXPECT_FALSE(PickaxeScript::ShouldTrackSwinging);
  Frames::RunFor(1.4);
  EXPECT_TRUE(mobs.empty()) << "nothing comes before the first beat has settled";
  Frames::RunFor(3);
  EXPECT_GE(mobs.size(), 4u);
  End();
  // Beats under way get three seconds to run out. The count taken then must not grow in the second
  // after.
  Frames::RunFor(3);
  const size_t called = mobs.size();
  Frames::RunFor(1);
  EXPECT_EQ(mobs.size(), called);
  EXPECT_TRUE(PickaxeScript::ShouldTrackSwinging);

  // Swapped away mid-beat, the heart leaves the next pickaxe swinging.
  Hold("heartpickaxe");
  Fire();
  Frames::RunFor(2);
  // No End is sent here: the swap alone has to give the swing back.
  Hold(PickaxeControllerData::Instance()->chestPickaxe);
  EXPECT_TRUE(PickaxeScript::ShouldTrackSwinging);
}

TEST_F(SummonPickaxeScriptsTest, TheAsteroidAndTheTumbleweedCallTheirCountsForcedAndTheTumbleweedThenEnds) {
  auto& asteroid = Held<AsteroidPickaxeScript>("asteroidpickaxe");
  Fire();
  // A second of lead, one delay for each asteroid and half a second to spare, read from the script
  // so that the wait follows its settings.
  Frames::RunFor(1.0 + asteroid.AsteroidToSpawn * asteroid.DelayBetweenAsteroidInSeconds + 0.5);
  EXPECT_EQ(mobs.size(), static_cast<size_t>(asteroid.AsteroidToSpawn));
  for (MobData* mob : mobs) EXPECT_EQ(mob, Mobs().asteroidMobData.Get());
  End();

  // With 0 there is no last tumbleweed to end the power, yet it must end by itself all the same.
  for (int32_t count : {3, 0}) {
    mobs.clear();
    auto& weeds = Held<TumbleweedPickaxeScript>("tumbleweedpickaxe");
    weeds.TumbleweedToSpawn = count;
    Fire();
    EXPECT_FALSE(PickaxeScript::ShouldTrackSwinging);
    Frames::RunFor(1.5 + count * weeds.DelayBetweenSpawns + 1.5);
    EXPECT_EQ(mobs.size(), static_cast<size_t>(count));
    EXPECT_FALSE(PickaxePowerController::IsActive()) << "the last tumbleweed ends the power, " << count;
    EXPECT_TRUE(PickaxeScript::ShouldTrackSwinging);
  }
}

TEST_F(SummonPickaxeScriptsTest, TheScarecrowHandsOneCandyAPowerAtTheSeasonsOddsAndHangsTrinketsByLevel) {
  auto& scarecrow = Held<ScarecrowPickaxeScript>("scarecrowpickaxe");
  ASSERT_EQ(scarecrow.PickaxeHangingObjects.size(), 3u);
  // At level 13 the trinkets set to 0 and 3 show and the one set to 4 does not, so these numbers
  // are not compared with the plain pickaxe level.
  scarecrow.HangingObjectsActivationLevels = {0, 3, 4};
  PickaxeController::ActivePickaxe()->GetPickaxeSaveData(true)->level = 13;
  scarecrow.UpdateHangingObjects();
  EXPECT_TRUE(scarecrow.PickaxeHangingObjects[0]->ActiveSelf());
  EXPECT_TRUE(scarecrow.PickaxeHangingObjects[1]->ActiveSelf());
  EXPECT_FALSE(scarecrow.PickaxeHangingObjects[2]->ActiveSelf());

  const BlockManagerData& blocks = *BlockManagerData::Instance();
  const BlockData* candies[] = {blocks.SpookyCandyFinal.Get(), blocks.SpookyCandyB.Get(), blocks.SpookyCandyC.Get(),
                                blocks.SpookyCandy.Get()};
  std::map<const BlockData*, int64_t> before;
  // The save may already hold candy, so only the difference counts.
  for (const BlockData* candy : candies) before[candy] = GameData::GetInventoryCount(*candy);
  InSeason(SeasonEntity::SpookySeasonEntity());
  constexpr int powers = 2000;
  for (int power = 0; power < powers; ++power) {
    // The script is called directly, without the power controller or any frames, which keeps 2000
    // powers quick.
    scarecrow.CheckPowerState(PowerState::Active);
    scarecrow.CheckPowerState(PowerState::End);
  }
  // In the order of `candies`. Of 2000 powers 4% is 80 candies and 32% is 640. The margin of 0.035
  // is 70 candies, so a rare candy that never came would still fail.
  const double share[] = {0.04, 0.32, 0.32, 0.32};
  int64_t total = 0;
  for (int i = 0; i < 4; ++i) {
    const int64_t got = GameData::GetInventoryCount(*candies[i]) - before[candies[i]];
    total += got;
    EXPECT_NEAR(static_cast<double>(got) / powers, share[i], 0.035) << candies[i]->id;
  }
  // The shares have room for a few candies too many or too few; the exact total does not.
  EXPECT_EQ(total, powers) << "one candy a power";

  InSeason(nullptr);
  const int64_t plain = GameData::GetInventoryCount(*blocks.SpookyCandy.Get());
  scarecrow.CheckPowerState(PowerState::Active);
  EXPECT_EQ(GameData::GetInventoryCount(*blocks.SpookyCandy.Get()), plain + 1) << "out of season only plain candy";
}

}  // namespace

namespace {

TEST_F(SummonPickaxeScriptsTest, TheCoralCallsItsStarfishAndTheLeafTurnsToABranchCallingLeavesOnlyInHarvest) {
  auto& coral = Held<CoralPickaxeScript>("coralpickaxe");
  Fire();
  Frames::RunFor(1.0 + coral.StarfishToSpawn * coral.DelayBetweenStarfishInSeconds + 0.5);
  EXPECT_EQ(mobs.size(), static_cast<size_t>(coral.StarfishToSpawn));
  for (MobData* mob : mobs) EXPECT_EQ(mob, Mobs().starfishMobData.Get());
  End();

  for (const SeasonEntity* season : std::vector<const SeasonEntity*>{nullptr, SeasonEntity::HarvestSeasonEntity()}) {
    mobs.clear();
    auto& leaf = Held<LeafPickaxeScript>("leafpickaxe");
    // A leaf pickaxe equipped mid-power hears an end it never started, and keeps its own look.
    End();
    Frames::RunFor(6);
    ASSERT_TRUE(leaf.ThisRenderer);
    // Read before the power starts, because the renderer must carry this very material again
    // afterwards.
    const MaterialPtr own = leaf.ThisRenderer->SharedMaterial();
    // Opened in both rounds, so that the missing season is the only reason for no leaves in the
    // first.
    OpenWall();
    InSeason(season);
    Fire();
    Frames::RunFor(2.2);
    EXPECT_EQ(leaf.ThisRenderer->SharedMaterial(), leaf.BranchMaterial) << "the branch shows";
    Frames::RunFor(3);
    // Covers both rounds: no mob without a season, at least one in harvest.
    EXPECT_EQ(mobs.empty(), season == nullptr);
    End();
    Frames::RunFor(5.2);
    EXPECT_EQ(leaf.ThisRenderer->SharedMaterial(), own) << "and turns back after the power";
  }
}

}  // namespace
