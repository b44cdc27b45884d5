/*
 * Takes mobs from their summoning to their end in a running game world and checks what they leave
 * behind: events, records, payments, chests, status effects and the lists of living mobs. A test
 * usually gets its mob from SummonOne, then hits it directly or through a simulated finger, or
 * lets frames pass until its time or its path runs out. The result is read from the mob, its
 * MobData, the controllers or the save, so how much time runs between two checks is part of what
 * is tested. MobData objects are shared by whoever looks them up; tests that need other health,
 * effects or clips change a copy and empty its GameObjectMobs first, so that it lists only mobs of
 * its own.
 */
#include <map>
#include <set>
#include <vector>

#include "abilities/AbilityFeature.h"
#include "abilities/StatusEffectEntity.h"
#include "abilities/status/StatusEffectController.h"
#include "chests_bosses/MobData.h"
#include "chests_bosses/bosses/RududozeBossScript.h"
#include "chests_bosses/chests/ChestController.h"
#include "chests_bosses/chests/ChestData.h"
#include "chests_bosses/mobs/MobGameObject.h"
#include "chests_bosses/mobs/MobManagerData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/GameData.h"
#include "game/RecordsController.h"
#include "game/StatController.h"
#include "mining/BiomeData.h"
#include "mining/BlockData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"
#include "mining/wall/BlockLevelManager.h"
#include "tests/chests_bosses/BossAndMobFixture.h"
#include "ui/GUIUtil.h"

namespace {

using MobGameObjectTest = BossAndMobFixture;

// Summons through the controller and hands back the one mob made. A group's leader counts as that
// one, its children being reached through spawnedChildren. The caller must be in a state where
// mobs may come, as no mob is made during a boss fight. A test that looks at the mob after it may
// have been destroyed keeps a Ref instead of this reference, since a Ref turns false once the mob
// is gone.
MobGameObject& SummonOne(MobData& kind) {
  auto made = MobControllerNew::SummonMob(&kind, 1, true);
  EXPECT_TRUE(made && made->size() == 1);
  Frames::Step();  // the mob starts its first wave
  return *made->front();
}

TEST_F(MobGameObjectTest, EveryListedMobHasATemplateAHitAndAnIntroSound) {
  const MobManagerData& config = *MobManagerData::Instance();
  // The exact size of the list: adding or removing a mob means changing this number too.
  EXPECT_EQ(config.mobDataList.size(), 69u);
  for (const auto& ref : config.mobDataList) {
    // An assertion rather than an expectation, because the lines below reach through the
    // reference.
    ASSERT_TRUE(ref.Get());
    EXPECT_FALSE(ref->mobPrefabs.empty()) << ref->id;
    EXPECT_FALSE(ref->HitEffects.empty()) << ref->id;
    EXPECT_FALSE(ref->IntroEffect.empty()) << ref->id;
  }
}

TEST_F(MobGameObjectTest, ThePlainCreepIsTappedAwayInFourWavesAndCountsOnce) {
  MobData& creep = *MobManagerData::Instance()->creepMobData.Get();
  // Total health over health per wave is the number of waves, here four. The wave numbers expected
  // in the loop rest on it.
  ASSERT_EQ(creep.TotalTapHealth / creep.TapHealthPerWave, 4);
  int defeats = 0;
  MobControllerNew::OnMobDefeated += {*MobControllerNew::Instance(), [&defeats](MobData*) { ++defeats; }};
  const Ref<MobGameObject> mob = SummonOne(creep);
  EXPECT_TRUE(MobControllerNew::IsMobActive());
  for (int tap = 0; tap < creep.TotalTapHealth; ++tap) {
    // Integer division turns hits already landed into a wave. With 2 hits to a wave, taps 0 and 1
    // would find wave 1 and tap 2 would find wave 2.
    EXPECT_EQ(mob->CurrentWaveNumber, 1 + tap / creep.TapHealthPerWave);
    mob->RegisterHit(Vec3(0));
    // Read before another frame runs: the award comes with the last hit itself, not after the
    // fade.
    if (tap + 1 == creep.TotalTapHealth) EXPECT_TRUE(mob->mobAwarded);
    Frames::RunFor(0.7);  // the defeated wave fades and the next comes in
  }
  EXPECT_FALSE(MobControllerNew::IsMobActive()) << "a defeated mob no longer holds back the next";
  EXPECT_EQ(defeats, 1);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::MobCreepWins), 1);
  EXPECT_EQ(SaveData::Instance().mobDefeatRecords.at(creep.id), 1);

  // A defeated mob waiting to be destroyed cannot time out any more.
  bool failed = false;
  // Added only after the defeat, so it hears nothing but a late failure.
  MobControllerNew::OnMobFailed += {*MobControllerNew::Instance(), [&failed](MobData*) { failed = true; }};
  Frames::RunFor(creep.Duration * 3 + 1);
  EXPECT_FALSE(failed);
}

// A defeat says what it paid, once its payments are all in: the mob's name and every block it gave with its count,
// the carrier's block among them, in the same words the bag counts them in.
TEST_F(MobGameObjectTest, ADefeatedMobNamesItselfAndWhatItPaidOnce) {
  // The words are built from localized names, so the texts are loaded before any mob is beaten.
  Terms::LoadFolder(Paths::Asset("data/text"));
  GameData::CreateSingleton();
  // The plain creep pays only its reward, while the stoneling also drops the block it carries,
  // which has to appear in the same words.
  for (MobData* kind : {MobManagerData::Instance()->creepMobData.Get(), MobData::MobData_Stoneling()}) {
    SCOPED_TRACE(kind->id);
    std::map<const BlockData*, int> gained;
    // Adds up by block, because one block may arrive in several payments, such as a reward and a
    // carried block of the same kind.
    GameData::Instance()->BlockAddedEvent +=
        {*MobControllerNew::Instance(),
         [&gained](const BlockData& block, int64_t n) { gained[&block] += static_cast<int>(n); }};
    MobGameObject& mob = SummonOne(*kind);
    for (int tap = 0; tap < kind->TotalTapHealth; ++tap) {
      EXPECT_EQ(MobControllerNew::PaidWords(), "") << "nothing is said before the defeat";
      mob.RegisterHit(Vec3(0));
      // No time runs after the last hit: the words are there at once and gone a frame later, so
      // they must be read in between.
      if (tap + 1 < kind->TotalTapHealth) Frames::RunFor(0.7);
    }
    ASSERT_FALSE(gained.empty());
    const std::string words = MobControllerNew::PaidWords();
    EXPECT_TRUE(words.starts_with(kind->NameLocalized() + " beaten: +")) << words;
    for (const auto& [block, count] : gained) {
      // The count goes through the same formatting as the message, so a shortened large amount
      // would still match.
      EXPECT_NE(words.find("+" + GUIUtil::Amount(count) + " " + block->NameLocalized()), std::string::npos) << words;
    }
    Frames::Step();
    EXPECT_EQ(MobControllerNew::PaidWords(), "") << "said once, and forgotten";
    // The listener writes to this pass's map, which ends with the pass. Left in place, it would
    // write to a dead map when the next kind pays.
    GameData::Instance()->BlockAddedEvent.Clear();
    Frames::RunFor(3);
  }
}

TEST_F(MobGameObjectTest, AFingerHitsAMobOnceAPressWhereItLandsAndNotAgainHardOnTheLastPress) {
  const CameraComponent& camera = StandCamera();
  // Static, so that the template's function can fill it without capturing anything from this
  // test's stack.
  static Ref<GameObject> poof;
  Resources::RegisterTemplate("Tests/Poof", [](GameObject& root) { poof = root; });
  MobData kind = *MobManagerData::Instance()->creepMobData.Get();
  kind.GameObjectMobs.clear();
  // Three hits in a single wave: no change of wave comes between the taps, and the third counted
  // hit is the last.
  kind.TotalTapHealth = kind.TapHealthPerWave = 3;
  kind.EndEffect = "Tests/Poof";
  kind.SpawnEndEffectAtHit = true;
  RecordsController::SetRecord(Record::MobCreepWins, 10);
  MobGameObject& mob = SummonOne(kind);
  Frames::RunFor(0.6);  // in from the side
  int hits = 0;
  mob.OnMobHit += {mob, [&hits] { ++hits; }};
  // Far enough from the middle to tell the two places apart: an effect at the mob's centre would
  // miss by 0.3 and 0.2, well over the 0.05 allowed below.
  const Vec3 offCentre(0.3f, 0.2f, 0);

  TapWorld(camera, mob.GetTransform().Position() + offCentre, 30);
  EXPECT_EQ(hits, 1) << "held for half a second, one hit";
  // The first press was held for half a second, so this one starts well after it and counts. The
  // next follows a short tap and does not.
  TapWorld(camera, mob.GetTransform().Position() + offCentre);
  EXPECT_EQ(hits, 2);
  TapWorld(camera, mob.GetTransform().Position() + offCentre);
  EXPECT_EQ(hits, 2) << "a press hard on the last one's heels";
  Frames::RunFor(0.2);
  TapWorld(camera, mob.GetTransform().Position() - Vec3(0, 3, 0));
  EXPECT_EQ(hits, 2) << "beside the mob";

  Frames::RunFor(0.3);
  // Taken before the tap, because that tap ends the mob and the effect is compared with where the
  // finger went down.
  const Vec3 landed = mob.GetTransform().Position() + offCentre;
  TapWorld(camera, landed);
  EXPECT_EQ(hits, 3);
  ASSERT_TRUE(poof) << "the last hit ends it with its effect";
  EXPECT_NEAR(poof->GetTransform().Position().x, landed.x, 0.05f) << "where the finger landed, not the mob's middle";
  EXPECT_NEAR(poof->GetTransform().Position().y, landed.y, 0.05f);
}

TEST_F(MobGameObjectTest, AMobThatTimesOutFailsAndLeaves) {
  MobData& creep = *MobManagerData::Instance()->creepMobData.Get();
  RecordsController::SetRecord(Record::MobCreepWins, 10);  // no newcomer's extra time
  MobGameObject& mob = SummonOne(creep);
  // The mob's time starts once it is in, about half a second after the summon, so the extra 1.5
  // seconds cover the entrance and leave a second for the failure and the fade.
  Frames::RunFor(creep.Duration + 1.5);
  EXPECT_TRUE(mob.mobFailed);
  EXPECT_FALSE(MobControllerNew::IsMobActive());
  EXPECT_EQ(RecordsController::GetIntRecord(Record::MobsDefeated), 0);
}

TEST_F(MobGameObjectTest, AMobTappedAwayJustBeforeItsTimeIsUpStaysDefeatedWhileItFades) {
  MobData kind = *MobManagerData::Instance()->creepMobData.Get();
  kind.GameObjectMobs.clear();
  // One hit defeats it, so the moment of the defeat can be set exactly.
  kind.TotalTapHealth = kind.TapHealthPerWave = 1;
  RecordsController::SetRecord(Record::MobCreepWins, 10);  // no newcomer's extra time
  MobGameObject& mob = SummonOne(kind);
  Frames::RunFor(0.5 + kind.Duration - 0.2);  // in, then all but the last moment of its time
  ASSERT_FALSE(mob.mobFailed);
  mob.RegisterHit(Vec3(0));
  EXPECT_TRUE(mob.mobAwarded);
  // With a Duration of 10, the hit lands 10.3 seconds in, time is up at 10.5 and this run ends at
  // 10.7, so the deadline passes during the fade.
  Frames::RunFor(0.4);  // its time runs out while it fades, before it is destroyed
  EXPECT_FALSE(mob.mobFailed);
  Frames::RunFor(1);
  // The list empties when the object is destroyed, which is later than the moment the mob stops
  // being active.
  EXPECT_TRUE(kind.GameObjectMobs.empty());
}

TEST_F(MobGameObjectTest, AFailingAnimatedMobIsStillCleanedUp) {
  MobData kind = *MobManagerData::Instance()->creepMobData.Get();
  kind.GameObjectMobs.clear();
  // Sends the copy down the path of mobs moved by a clip, whose clean-up must not depend on that
  // clip reaching its end.
  kind.MobAnimation = MobAnimationType::DefinedAnimation;
  MobGameObject& mob = SummonOne(kind);
  mob.FailMob();
  // Checked without a frame in between: failing frees the place at once, though the object takes
  // up to a second to go.
  EXPECT_FALSE(kind.IsMobActive()) << "it would block every later mob";
  Frames::RunFor(1);
  EXPECT_TRUE(kind.GameObjectMobs.empty());
}

TEST_F(MobGameObjectTest, NoMobComesDuringAFightAndAFightClearsTheMobs) {
  MobData& creep = *MobManagerData::Instance()->creepMobData.Get();
  SummonOne(creep);
  ASSERT_TRUE(BossControllerNew::SummonBoss(BossType::BoleMole, true));
  EXPECT_FALSE(MobControllerNew::IsMobActive());
  // A refused summon gives an empty optional, not an empty list of mobs. The fight both removes
  // the mob already there and holds off new ones.
  EXPECT_FALSE(MobControllerNew::SummonMob(&creep, 3, false).has_value());
  EXPECT_FALSE(MobControllerNew::IsMobActive());
}

TEST_F(MobGameObjectTest, ADefeatedOcelotGivesFifteenSecondsOfCriticalHits) {
  // The defeat hands its buff to this controller, so the controller has to exist first.
  StatusEffectController::CreateSingleton();
  const StatusEffectEntity& crit = *StatusEffectEntity::StatusEffect_OcelotCritBuff();
  MobData& ocelot = *MobData::MobData_Ocelot();
  MobGameObject& mob = SummonOne(ocelot);
  // Hits registered directly need no pause for the waves to change or between presses, so the
  // whole health can go in one frame.
  for (int tap = 0; tap < ocelot.TotalTapHealth; ++tap) mob.RegisterHit(Vec3(0));
  Frames::Run(2);
  EXPECT_TRUE(StatusEffectController::Instance()->IsStatusEffectActive(crit));
  // One second past the fifteen the buff lasts. RunFor counts seconds, where Run counts frames.
  Frames::RunFor(16);
  EXPECT_FALSE(StatusEffectController::Instance()->IsStatusEffectActive(crit));
}

TEST_F(MobGameObjectTest, AChestCreepLeavesTheNextFoundChestInAFreeSlot) {
  ChestController::CreateSingleton();
  ChestController::Instance()->Init();
  // Read before the win, since handing out the chest may move the order on.
  const ChestEntity* next = ChestController::Instance()->DiscoveryOrder().front();
  MobData& creep = *MobManagerData::Instance()->creepChestMobData.Get();
  MobGameObject& mob = SummonOne(creep);
  for (int tap = 0; tap < creep.TotalTapHealth; ++tap) mob.RegisterHit(Vec3(0));
  Frames::Run(2);
  const ChestData& slot = *ChestController::Instance()->chestDatas().front();
  EXPECT_EQ(slot.State(), ChestState::Active);
  EXPECT_EQ(slot.chestEntity(), next);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::MobCreepChestWins), 1);
}

TEST_F(MobGameObjectTest, ACreepBunnyLeavesAnEggBundleWaiting) {
  GameData::CreateSingleton();
  MobData& bunny = *MobData::MobData_CreepBunny();
  MobGameObject& mob = SummonOne(bunny);
  for (int tap = 0; tap < bunny.TotalTapHealth; ++tap) mob.RegisterHit(Vec3(0));
  Frames::Run(2);
  // The bundle is only counted as pending here; the defeat does not open it.
  EXPECT_EQ(GameData::Instance()->eggBundlesPending, 1);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::MobCreepBunnyWins), 1);
}

// What three mobs leave behind when tapped away, each through the helpers their end effects carry.
TEST_F(MobGameObjectTest, AUnicornEnchantsTheWallABeeQueensSwarmFollowsAndARududozeCreepWakesRududozeInBetween) {
  // The end effects of these mobs carry their helpers as templates, which must be registered
  // before the first defeat.
  RegisterAbilityTemplates();
  // Beats one mob of the kind and gives its end effect three frames to do its work. The mob is not
  // used after that, so no reference to it leaves the lambda.
  const auto defeat = [](MobData& kind) {
    MobGameObject& mob = SummonOne(kind);
    for (int tap = 0; tap < kind.TotalTapHealth; ++tap) mob.RegisterHit(Vec3(0));
    Frames::Run(3);
  };
  // Compared as a difference, so whatever the stat already holds does not matter.
  const double before = StatController::Get(Stat::BlockWallBlockAdder);
  defeat(*MobData::MobData_Unicorn());
  EXPECT_DOUBLE_EQ(StatController::Get(Stat::BlockWallBlockAdder), before + 3);

  defeat(*MobData::MobData_BeeQueen());
  int bees = 0;
  // Counts only live mobs of the honey bee's kind, which leaves out the beaten queen if she is
  // still fading.
  for (const MobGameObject* mob : World::Get().FindAll<MobGameObject>())
    bees += mob->mobActive && mob->MobDataToUse == MobData::MobData_BeeHoney() ? 1 : 0;
  EXPECT_EQ(bees, 3);

  // The player was on the way to their own boss.
  SaveData& save = SaveData::Instance();
  // Values other than zero, so that both a reset and an advance of the player's own progress would
  // show at the end.
  save.bossBlocks = 40;
  save.bossSummons = 2;
  EXPECT_FALSE(Bosses().BossActive());
  defeat(*MobData::MobData_CreepRududoze());
  EXPECT_TRUE(Bosses().BossActive());
  auto* rududoze = dynamic_cast<RududozeBossScript*>(Bosses().GetCurrentBoss());
  // The cast gives null for any other boss, and the fight is ended through this pointer below.
  ASSERT_NE(rududoze, nullptr);
  // The fight clears the swarm.
  EXPECT_FALSE(MobControllerNew::IsMobActive());
  rududoze->EndBossSuccess();
  Frames::RunFor(6);
  EXPECT_FALSE(Bosses().BossActive());
  EXPECT_EQ(RecordsController::GetIntRecord(Record::BossWins), 1);
  // Beaten in between, he leaves the player's own boss where it was.
  EXPECT_EQ(save.bossBlocks, 40);
  EXPECT_EQ(save.bossSummons, 2);
  EXPECT_EQ(save.bossTimerRemaining, 0);
}

TEST_F(MobGameObjectTest, AFlyingMobFailsWhenItReachesTheFarSideAndPaysWhenTappedOnTheWay) {
  MobData& asteroid = *MobManagerData::Instance()->asteroidMobData.Get();
  ASSERT_EQ(asteroid.MobAnimation, MobAnimationType::FlyBy);
  MobGameObject& missed = SummonOne(asteroid);
  // The crossing itself is the mob's time: after Duration it is at the far side and fails there.
  // The extra 0.2 seconds still fall within its fade, so the mob can be read.
  Frames::RunFor(asteroid.Duration + 0.2);
  EXPECT_TRUE(missed.mobFailed);
  Frames::RunFor(0.6);  // it fades out
  EXPECT_FALSE(asteroid.IsMobActive());

  bool failed = false;
  // Added after the first asteroid has failed, so only the second one could set the flag.
  MobControllerNew::OnMobFailed += {*MobControllerNew::Instance(), [&failed](MobData*) { failed = true; }};
  const Ref<MobGameObject> hit = SummonOne(asteroid);
  for (int tap = 0; tap < asteroid.TotalTapHealth; ++tap) hit->RegisterHit(Vec3(0));
  EXPECT_TRUE(hit->mobAwarded);
  Frames::RunFor(asteroid.Duration + 0.2);
  EXPECT_FALSE(failed) << "a defeated mob cannot fail any more";
  EXPECT_EQ(SaveData::Instance().mobDefeatRecords.at(asteroid.id), 1);
}

TEST_F(MobGameObjectTest, AGroupPaysOnceForItsThreeAndOneEscapeTakesTheRestAway) {
  MobData& leaderKind = *MobData::MobData_Hydra_Parent();
  // Sums the inventory over every block the leader may pay in, because the test does not know
  // which row will be drawn.
  const auto paid = [&leaderKind] {
    int64_t total = 0;
    for (const BlockIndexQuantityMap& row : leaderKind.BlockTypeAward)
      total += GameData::GetInventoryCount(*row.blockData.Get());
    return total;
  };
  const int64_t before = paid();
  // A cast to a reference throws if the leader is of another class, which fails the test at this
  // point.
  auto& leader = dynamic_cast<MainMobGameObject&>(SummonOne(leaderKind));
  ASSERT_EQ(leader.spawnedChildren.size(), 3u);
  EXPECT_FALSE(leader.CanBeTargeted());
  // Goes over a copy, since beating a child may change the leader's own list during the loop. The
  // leader cannot be hit itself; only its children are.
  for (const Ref<MobGameObject>& child : std::vector(leader.spawnedChildren)) {
    EXPECT_EQ(leader.mobAwarded, false) << "the group pays only for the last of its three";
    while (child && !child->mobAwarded) child->RegisterHit(Vec3(0));
  }
  EXPECT_TRUE(leader.mobAwarded);
  EXPECT_GT(paid(), before);
  Frames::RunFor(2);
  EXPECT_FALSE(MobControllerNew::IsMobActive());

  auto& second = dynamic_cast<MainMobGameObject&>(SummonOne(leaderKind));
  // The copied Refs keep the three members at hand even if the leader drops its list when one of
  // them fails.
  const std::vector<Ref<MobGameObject>> members = second.spawnedChildren;
  members.front()->FailMob();
  // A member that is already gone counts as taken away, just like one that is marked failed.
  for (const Ref<MobGameObject>& member : members) EXPECT_TRUE(!member || member->mobFailed);
  EXPECT_FALSE(second.mobAwarded);
  Frames::RunFor(2);
  EXPECT_FALSE(MobControllerNew::IsMobActive()) << "a failed group leaves nothing behind";
}

// The list of mobs there are holds every one a search of the world finds, a group's leader and its three alike, and
// lets each go once it is destroyed.
TEST_F(MobGameObjectTest, TheMobsThereAreAreTheOnesTheWorldHoldsUntilTheyAreGone) {
  // Builds a new set at each call, so each check sees the list as it is at that moment, and the
  // order of entries plays no part.
  const auto listed = [] {
    return std::set<MobGameObject*>(MobGameObject::Existing().begin(), MobGameObject::Existing().end());
  };
  // The end is compared with this starting state rather than with an empty list.
  const std::set<MobGameObject*> before = listed();
  auto& leader = dynamic_cast<MainMobGameObject&>(SummonOne(*MobData::MobData_Hydra_Parent()));
  const std::vector<MobGameObject*> found = World::Get().FindAll<MobGameObject>();
  // One leader and its three children.
  ASSERT_EQ(found.size(), 4u);
  for (MobGameObject* mob : found) EXPECT_TRUE(listed().contains(mob));
  for (const Ref<MobGameObject>& child : std::vector(leader.spawnedChildren)) {
    while (child && !child->mobAwarded) child->RegisterHit(Vec3(0));
  }
  Frames::RunFor(5);
  EXPECT_TRUE(World::Get().FindAll<MobGameObject>().empty());
  EXPECT_EQ(listed(), before);
}

TEST_F(MobGameObjectTest, AStonelingDropsTheBlockItCarriesBesidesItsReward) {
  // Called only to bring the singletons up before the biomes are set up; the stoneling's block is
  // picked to suit the current biome.
  GameData::Instance();
  BlockLevelManager::Instance();
  BiomeController::Instance()->Setup();
  auto& stoneling = dynamic_cast<MobStoneLing&>(SummonOne(*MobData::MobData_Stoneling()));
  ASSERT_NE(stoneling.blockToAward, nullptr);
  EXPECT_EQ(stoneling.blockToAward->biomeDataAffinity.Get(), BiomeController::CurrentBiome()->biomeLocation);
  // Refers to the block's data and not to the mob, so it can still be used after the hit that ends
  // the mob.
  const BlockData& carried = *stoneling.blockToAward;
  const int64_t before = GameData::GetInventoryCount(carried);
  // Leaves a single hit to go, so the test need not work through the waves.
  stoneling.CurrentTapHealth = 1;
  stoneling.RegisterHit(Vec3(0));
  // At least one more, not exactly one: the normal reward may pay in the same block.
  EXPECT_GE(GameData::GetInventoryCount(carried), before + 1);
}

TEST_F(MobGameObjectTest, ANewPlayerMeetsOnlyThePlainsVisitorsAndTheyPayInThePlainsBlocks) {
  GameData::Instance();
  BlockLevelManager::Instance();
  BiomeController::Instance()->Setup();
  const BiomeData& plains = *BiomeData::Plain();
  ASSERT_FALSE(plains.biomeMobDropConfig.defaultMobs.empty());
  std::set<const MobData*> locals;
  for (const MobConfig& row : plains.biomeMobDropConfig.defaultMobs) locals.insert(row.mobData.Get());
  // Both ways of drawing a random mob must keep to the open biome, the one told which biome to use
  // and the one that is not. Twelve draws each make a stray visitor likely to show.
  for (const bool fromTheBiome : {true, false}) {
    for (int summon = 0; summon < 12; ++summon) {
      if (fromTheBiome) {
        MobControllerNew::SummonRandomMobFromBiome(&plains, true);
      } else {
        MobControllerNew::SummonRandomMobNoWeights(true);
      }
      Frames::Step();
      std::vector<MobData*> active;
      // Finds the visitor by asking each kind whether it has a live mob, so it does not rely on
      // what the summon returns.
      for (const auto& ref : MobManagerData::Instance()->mobDataList) {
        if (ref->IsMobActive()) active.push_back(ref.Get());
      }
      ASSERT_EQ(active.size(), 1u);
      EXPECT_TRUE(locals.contains(active.front())) << active.front()->id << " is not from the only open biome";
      // Each draw starts with no mob left, otherwise the next pass would find two active kinds.
      MobControllerNew::ClearAllMobs();
      Frames::RunFor(2);
    }
  }
  const auto plainsBlocks = [&plains] {
    int64_t total = 0;
    // A mob pays in its biome's wall blocks (dirt among them, which chests do not give) and its own materials
    // (which chests of the biome give).
    std::set<const BlockData*> blocks;
    for (const BlockConfig& row : plains.biomeBlockDropConfig.defaultBlocks) blocks.insert(row.blockData.Get());
    for (const BlockData* block : plains.ChestBlocks()) blocks.insert(block);
    // The set holds each block once, so one that is both in the wall and in the chests is not
    // counted twice.
    for (const BlockData* block : blocks) {
      if (block) total += GameData::GetInventoryCount(*block);
    }
    return total;
  };
  const int64_t before = plainsBlocks();
  // Dirt, the creep's likeliest row, is no chest block, so a single defeat may rightly add none of these.
  for (int defeat = 0; defeat < 4; ++defeat) {
    MobGameObject& creep = SummonOne(*MobManagerData::Instance()->creepMobData.Get());
    while (!creep.mobAwarded) creep.RegisterHit(Vec3(0));
    Frames::RunFor(1);
  }
  EXPECT_GT(plainsBlocks(), before);
}

TEST_F(MobGameObjectTest, ACurvedMobCrossesFromOneBandToTheOtherAndFailsAtTheEnd) {
  MobData& bee = *MobData::MobData_BeeHoney();
  ASSERT_EQ(bee.MobAnimation, MobAnimationType::AnimationCurve);
  MobGameObject& mob = SummonOne(bee);
  const float startX = mob.Object().GetTransform().Position().x;
  std::set<float> heights;
  // Four steps of a fifth each stop at 80% of the flight, so the mob is still on its way when it
  // is measured.
  for (int step = 0; step < 4; ++step) {
    Frames::RunFor(bee.Duration / 5);
    heights.insert(mob.Object().GetTransform().Position().y);
  }
  const float travelled = std::abs(mob.Object().GetTransform().Position().x - startX);
  // A mob that turned round halfway at an even speed would be only 40% of the way out at this
  // point, below the 60% asked for.
  EXPECT_GT(travelled, mob.xDistance * 0.6f) << "it goes across, not in and back";
  EXPECT_GT(heights.size(), 2u) << "and it rises and falls on its way";
  bool failed = false;
  MobControllerNew::OnMobFailed += {*MobControllerNew::Instance(), [&failed](MobData*) { failed = true; }};
  // The last fifth of the flight and a second more, so the path has reached its end.
  Frames::RunFor(bee.Duration / 5 + 1);
  EXPECT_TRUE(failed);
}

TEST_F(MobGameObjectTest, AClipMobFollowsItsClipAndItsEndFailsOrDefeatsIt) {
  const MobData& tumbleweed = *MobData::MobData_Tumbleweed();
  ASSERT_EQ(tumbleweed.MobAnimation, MobAnimationType::DefinedAnimation);
  ASSERT_FALSE(tumbleweed.AnimationClips.empty());
  int failed = 0, defeated = 0;
  MobControllerNew::OnMobFailed += {*MobControllerNew::Instance(), [&failed](MobData*) { ++failed; }};
  MobControllerNew::OnMobDefeated += {*MobControllerNew::Instance(), [&defeated](MobData*) { ++defeated; }};
  for (const MobClipEnd end : {MobClipEnd::FailMob, MobClipEnd::EndMobAndAward}) {
    SCOPED_TRACE(EnumName(end));
    // Both passes share these counters and their listeners, so each starts again from zero.
    failed = defeated = 0;
    MobData kind = tumbleweed;
    kind.GameObjectMobs.clear();
    // Sets the end of every clip of the copy, so the outcome is the one under test whichever clip
    // plays.
    for (MobClip& clip : kind.AnimationClips) clip.end = end;
    const Ref<MobGameObject> mob = SummonOne(kind);
    ASSERT_TRUE(mob->AnimationInstance);
    // The time of the last key is the length of the clip.
    const float length = kind.AnimationClips.front().keys.back().time;
    std::set<float> xs, ys;
    // Samples at 0 to 4 sixths of the clip and stops at 5 sixths. With a clip of 6 seconds, the
    // mob must still be active at second 5, and the run below goes on to 6.2.
    for (int step = 0; step < 5; ++step) {
      xs.insert(mob->Object().GetTransform().Position().x);
      ys.insert(mob->Object().GetTransform().Position().y);
      Frames::RunFor(length / 6);
    }
    EXPECT_EQ(xs.size(), 5u) << "it travels";
    EXPECT_GT(ys.size(), 2u) << "and hops on its way";
    EXPECT_TRUE(kind.IsMobActive()) << "nothing but the clip ends it";
    Frames::RunFor(length / 6 + 0.2);
    // Exactly one of the two events comes, and only once: a failing end must not award, and an
    // awarding end must not fail.
    EXPECT_EQ(failed, end == MobClipEnd::FailMob ? 1 : 0);
    EXPECT_EQ(defeated, end == MobClipEnd::EndMobAndAward ? 1 : 0);
    EXPECT_FALSE(kind.IsMobActive()) << "it would hold back every later mob";
    Frames::RunFor(1);
    EXPECT_FALSE(mob) << "and it is gone";
  }
}

TEST_F(MobGameObjectTest, AClipMobTappedAwayOnItsPathIsNotFailedByItsClipLater) {
  MobData& tumbleweed = *MobData::MobData_Tumbleweed();
  bool failed = false;
  MobControllerNew::OnMobFailed += {*MobControllerNew::Instance(), [&failed](MobData*) { failed = true; }};
  MobGameObject& mob = SummonOne(tumbleweed);
  Frames::RunFor(1);
  while (!mob.mobAwarded) mob.RegisterHit(Vec3(0));
  EXPECT_FALSE(tumbleweed.IsMobActive());
  // Longer than the whole clip, so its end would have come even if it had started only now.
  Frames::RunFor(tumbleweed.AnimationClips.front().keys.back().time + 1);
  EXPECT_FALSE(failed);
  EXPECT_EQ(SaveData::Instance().mobDefeatRecords.at(tumbleweed.id), 1);
}

TEST_F(MobGameObjectTest, ATappedClipMobRaisesItsHitFlagForASecondAndSquashesWithoutLeavingItsPath) {
  MobData& tumbleweed = *MobData::MobData_Tumbleweed();
  // With one hit of health the tap would defeat the mob, and there would be no hit to watch.
  ASSERT_GT(tumbleweed.TotalTapHealth, 1);
  MobGameObject& mob = SummonOne(tumbleweed);
  Frames::RunFor(1);
  Animator& animator = *mob.AnimationInstance;
  // The squash scales the sprite's own transform, while the clip moves the mob's object. That is
  // why both can run at once.
  const Transform& sprite = mob.mobSpriteRenderers.front()->GetTransform();
  // The path plays on the animator's default layer and the hit on a layer of its own, so a tap
  // must leave this state as it is.
  const std::string path = animator.CurrentStateName();
  EXPECT_EQ(animator.CurrentStateName(MobGameObject::HIT_LAYER), "Rest");
  mob.RegisterHit(mob.Object().GetTransform().Position());
  EXPECT_TRUE(animator.Flag(MobGameObject::HIT_FLAG));
  const Vec3 tapped = mob.Object().GetTransform().Position();
  Frames::RunFor(0.1);
  EXPECT_EQ(animator.CurrentStateName(MobGameObject::HIT_LAYER), "Hit");
  EXPECT_LT(sprite.LocalScale().x, 1.0f);
  // Now 0.9 seconds after the tap, with the flag still up. The next run brings it to 1.1 seconds,
  // past the one second it lasts.
  Frames::RunFor(0.8);
  EXPECT_TRUE(animator.Flag(MobGameObject::HIT_FLAG));
  EXPECT_EQ(animator.CurrentStateName(), path) << "the path goes on";
  EXPECT_NE(mob.Object().GetTransform().Position(), tapped);
  Frames::RunFor(0.2);
  EXPECT_FALSE(animator.Flag(MobGameObject::HIT_FLAG));
  EXPECT_EQ(animator.CurrentStateName(MobGameObject::HIT_LAYER), "Rest");
  EXPECT_FLOAT_EQ(sprite.LocalScale().x, 1.0f);
}

TEST_F(MobGameObjectTest, AMobsPictureIsDrawnInFrontOfThePickaxeOverTheSpotWhereTheMobIs) {
  // The camera carries the main camera's name and must exist before the mob, whose picture is
  // placed relative to it.
  GameObject& eye = GameObject::Create(std::string(CameraComponent::mainName));
  eye.GetTransform().SetPosition(Vec3(0, 0, -10));
  eye.AddComponent<CameraComponent>();
  MobGameObject& mob = SummonOne(*MobData::MobData_Tumbleweed());
  Frames::RunFor(1);
  const Vec3 at = mob.Object().GetTransform().Position();
  const Vec3 shown = mob.picture->GetTransform().Position();
  // The camera stands at z = -10 and the mob lies beyond it at a greater z, so a smaller z is
  // nearer the camera.
  EXPECT_LT(shown.z, -4.0f) << "nearer the camera than any part of the pickaxe";
  const Vec3 camera = eye.GetTransform().Position();
  // Finds the point at the picture's depth on the line from the camera to the mob. With the camera
  // at z = -10, the mob at z = 0 and the picture at z = -5, the factor is 5 / 10, so a mob at x =
  // 4 is drawn at x = 2 and still covers the same spot on the screen.
  const Vec3 onScreen = camera + (at - camera) * ((shown.z - camera.z) / (at.z - camera.z));
  EXPECT_NEAR(glm::distance(onScreen, shown), 0.0f, 1e-4f) << "on the line from the camera through the mob";
}

}  // namespace
