/*
 * Plays the Veze fight, in which bolts sent back lead to a colour game, and only tapping creeps of
 * the rolled colour there hurts the boss. That colour is the static CurrentRolledMob, set when the
 * game starts and cleared when it ends, which the tests compare with each creep's own data. The
 * first test plays a whole fight through real taps, the others look closely at a missed bolt and
 * at the choice of creeps.
 */
#include "abilities/status/StatusEffectController.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/MobData.h"
#include "chests_bosses/bosses/VezeBossScript.h"
#include "chests_bosses/mobs/MobGameObject.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/RecordsController.h"
#include "tests/chests_bosses/bosses/FightFixture.h"
#include "ui/UIScreenManager.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

class VezeFightTest : public FightFixture {
 protected:
  VezeBossScript& Summon() {
    auto* fight = dynamic_cast<VezeBossScript*>(BossControllerNew::SummonBoss(BossType::VEZE, true));
    EXPECT_TRUE(fight) << "Veze has a fight of its own";
    return *fight;
  }
};

TEST_F(VezeFightTest, SendingThreeBoltsBackOpensTheColourGameWhoseRightCreepsWinTheFight) {
  // TapWorld needs this camera to turn a creep's place in the world into a tap on the screen.
  const CameraComponent& camera = StandCamera();
  VezeBossScript& fight = Summon();
  ASSERT_EQ(fight.MatchMaker->mobsToSpawn.size(), 3U) << "three coloured creeps";
  bool won = false;
  Bosses().OnBossCompleted += {Bosses(), [&won](BossType, bool success) { won = success; }};
  bool opened = false;
  for (int frame = 0; frame < 60 * 60 && Bosses().BossActive(); ++frame) {
    if (Bosses().GetCurrentBoss()) {
      // The bolt's script and its collider can each be missing on a given frame, so both are
      // checked before the press.
      if (fight.ProjectileIncoming() && fight.VEzeProjScriptInstance && fight.VEzeProjScriptInstance->thisCollider)
        fight.VEzeProjScriptInstance->thisCollider->OnPointerDown({});
      if (fight.MatchMaker->Spawning()) {
        opened = true;
        // One tap a look, as a finger would: a tap may clear the other creeps away.
        for (MobGameObject* mob : World::Get().FindAll<MobGameObject>()) {
          // Taps fall on one frame in ten, and only on an active creep of the rolled colour that
          // still has its collider. The break after the tap matters, since the remaining pointers
          // in the list may no longer be valid.
          if (frame % 10 != 0 || !mob->mobActive || mob->MobDataToUse != VezeMatchMakerHelper::CurrentRolledMob ||
              !mob->thisCollider)
            continue;
          TapWorld(camera, mob->GetTransform().Position());
          break;
        }
      }
    }
    Frames::Step();
  }
  EXPECT_TRUE(opened);
  EXPECT_TRUE(won);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::BossVEZEWins), 1);
}

TEST_F(VezeFightTest, ABoltThatGetsThroughCostsFiveSecondsAndVezeCannotBeHurtOutsideTheColourGame) {
  VezeBossScript& fight = Summon();
  for (int frame = 0; frame < 60 * 10 && !fight.ProjectileIncoming(); ++frame) Frames::Step();
  ASSERT_TRUE(fight.ProjectileIncoming());
  // Held by its own reference while the bolt still flies, because the trail is later cut loose and
  // can no longer be found through the bolt.
  const Ref<GameObject> trail = fight.VEZEProjInstance->Find("Trail");
  ASSERT_TRUE(trail);
  EXPECT_TRUE(trail->GetComponent<ParticleEmitter>()->IsEmitting()) << "sparks along its way";
  const float before = fight.CurrentBossTimer;
  for (int frame = 0; frame < 60 * 5 && fight.VEZEProjInstance; ++frame) Frames::Step();
  // Five seconds are the penalty; the rest, less than two, is the time the bolt spent in flight.
  EXPECT_GE(before - fight.CurrentBossTimer, 5);
  EXPECT_LT(before - fight.CurrentBossTimer, 7);

  // The bolt is gone; its last sparks stay where it struck, and the player's mark jumps and settles.
  ASSERT_TRUE(trail);
  EXPECT_EQ(trail->Parent(), nullptr);
  EXPECT_FALSE(trail->GetComponent<ParticleEmitter>()->IsEmitting());
  const Transform& mark = fight.CameraTransform->GetTransform();
  EXPECT_GT(mark.LocalScale().x, 1.2f);
  Frames::RunFor(0.6);  // a little past the longest spark's life
  EXPECT_FALSE(trail);
  EXPECT_FLOAT_EQ(mark.LocalScale().x, 1);
  // No colour game is running here, so the three points of damage must leave the health full.
  fight.Object().GetComponent<BossHealthHelper>()->DecrementBossHealth(3);
  EXPECT_EQ(fight.CurrentBossHealth, fight.TotalBossHealth);
}

TEST_F(VezeFightTest, AtTheThirdWrongCreepInARowVezesOwnColourComesInstead) {
  VezeBossScript& fight = Summon();
  VezeMatchMakerHelper& match = *fight.MatchMaker;
  // At most two wrong creeps may come in a row now, and the third spawn has to be the rolled one.
  match.MaxWrongColorMobSpawn = 3;
  match.StartMiniGame();
  MobData* rolled = VezeMatchMakerHelper::CurrentRolledMob;
  ASSERT_TRUE(rolled);
  // Veze takes the colour through the material its picture draws with.
  const SpriteRenderer& veze = *fight.Object().Find("Veze")->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(veze.GetMaterial());
  EXPECT_EQ(veze.GetMaterial()->GetColor("color"), rolled->DefaultColorValue());
  // Only wrong colours left to draw from: the third comes in Veze's colour.
  std::erase(match.mobsToSpawn, rolled);
  // Moving the rolled creep to the end makes the first entry a wrong one: if A was rolled from A,
  // B, C, the list becomes B, C, A.
  match.mobsToSpawn.push_back(rolled);
  const std::vector<MobData*> all = match.mobsToSpawn;
  // Only a wrong creep is left to draw, so a right one can come from the rule about wrong creeps
  // in a row and not from luck.
  match.mobsToSpawn = {all[0]};
  int rightOnes = 0;
  MobControllerNew::OnMobSummoned +=
      {match, [&rightOnes](GameObject& made) {
         if (made.GetComponent<MobGameObject>()->MobDataToUse == VezeMatchMakerHelper::CurrentRolledMob) ++rightOnes;
       }};
  // Two wrong creeps, then the forced right one, which makes the count 1. No frames run in
  // between, so the game's own spawning cannot add to it.
  for (int i = 0; i < 3; ++i) match.SpawnAMob();
  EXPECT_EQ(rightOnes, 1);
  match.EndGame(false);
  EXPECT_EQ(VezeMatchMakerHelper::CurrentRolledMob, nullptr);
  EXPECT_EQ(veze.GetMaterial()->GetColor("color"), Color::White) << "Veze's own colour again after the game";
}

}  // namespace
