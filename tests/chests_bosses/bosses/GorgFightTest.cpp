#include <algorithm>

#include "abilities/status/StatusEffectController.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/GorgBossScript.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/TimerController.h"
#include "game/RecordsController.h"
#include "tests/chests_bosses/bosses/FightFixture.h"
#include "ui/UIScreenManager.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

class GorgFightTest : public FightFixture {
 protected:
  void SetUp() override {
    FightFixture::SetUp();
    fight = dynamic_cast<GorgBossScript*>(BossControllerNew::SummonBoss(BossType::GORG, true));
    ASSERT_TRUE(fight) << "Gorg has a fight of its own";
    Bosses().OnBossCompleted += {Bosses(), [this](BossType, bool success) { outcome = success; }};
  }

  static std::vector<GorgBossCreepScript*> Creeps() {
    std::vector<GorgBossCreepScript*> live;
    for (GorgBossCreepScript* creep : World::Get().FindAll<GorgBossCreepScript>()) {
      if (!creep->onDestroyCalled) live.push_back(creep);
    }
    return live;
  }

  /// Lets a newcomer's greeting go, with the clock held: Gorg starts dropping creeps only then.
  void AwaitPlay() {
    const float clock = fight->CurrentBossTimer;
    for (int frame = 0; frame < 60 * 15 && fight->GorgState != GorgGameplay::MainLoop; ++frame) {
      ASSERT_TRUE(Creeps().empty());
      Frames::Step();
    }
    ASSERT_EQ(fight->GorgState, GorgGameplay::MainLoop);
    EXPECT_NEAR(fight->CurrentBossTimer, clock, 1.5f) << "the clock waited with the creeps";
  }

  /// A press on a creep, as a finger on it would give.
  static void Tap(GorgBossCreepScript& creep) { creep.Object().GetComponent<Collider>()->OnPointerDown({}); }

  GorgBossScript* fight = nullptr;
  std::optional<bool> outcome;
};

TEST_F(GorgFightTest, PoppingEachCreepAsGorgDropsItWinsAndStopsTheDropTimer) {
  for (int frame = 0; frame < 60 * 60 && Bosses().BossActive(); ++frame) {
    for (GorgBossCreepScript* creep : Creeps()) Tap(*creep);
    Frames::Step();
  }
  EXPECT_EQ(outcome, true);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::BossGorgWins), 1);
  EXPECT_FALSE(TimerController::IsRunning(GorgBossScript::GorgTimer));
  Frames::RunFor(3);  // the drop timer must reach no fight that is gone
}

TEST_F(GorgFightTest, CreepsThatReachTheWallCostTimeUntilTheFightLoses) {
  AwaitPlay();
  int hurts = 0;
  fight->onPlayerHurt += {*fight, [&hurts] { ++hurts; }};
  const float start = fight->CurrentBossTimer;
  // Speeds and walks are drawn at random: a few slow creeps on long walks may all be on their way after 8 s, but the
  // first creep, dropped within 1.2 s, reaches the wall within 7.6 s even at the slowest speed on the longest walk.
  int frames = 0;
  for (; (frames < 60 * 8 || hurts == 0) && frames < 60 * 10; ++frames) Frames::Step();
  ASSERT_GT(hurts, 0) << "untouched creeps reach the wall";
  EXPECT_NEAR(start - frames / 60.0f - fight->CurrentBossTimer, hurts * fight->WallDamageSeconds, 0.1f);
  Frames::RunFor(fight->TotalBossTimer);
  EXPECT_EQ(outcome, false);
  EXPECT_FALSE(Bosses().BossActive());
  EXPECT_FALSE(TimerController::IsRunning(GorgBossScript::GorgTimer));
}

TEST_F(GorgFightTest, AFightTornDownMidPlayLeavesNoDropTimerRunning) {
  AwaitPlay();
  ASSERT_TRUE(TimerController::IsRunning(GorgBossScript::GorgTimer));
  Destroy(fight->Object().Root());
  Frames::RunFor(3);
  EXPECT_FALSE(TimerController::IsRunning(GorgBossScript::GorgTimer));
}

TEST_F(GorgFightTest, AnExplosionKnocksAtMostThreeCreepsAndHurtsGorgOnlyNearHim) {
  Frames::RunFor(1);
  fight->MoveToComplete(false);  // no drops of its own meanwhile
  fight->GorgState = GorgGameplay::MainLoop;
  const Vec3 gorg = fight->Gorg()->GetTransform().LocalPosition();
  // A crowd well below Gorg, clear of the wall: the first set off knocks three, and Gorg is out of reach.
  std::vector<GorgBossCreepScript*> crowd;
  for (int i = 0; i < 5; ++i) crowd.push_back(fight->SpawnCreepAtPosition(Vec3(gorg.x, gorg.y - 4.2f, gorg.z)));
  Frames::Step();
  const int health = fight->CurrentBossHealth;
  Tap(*crowd.front());
  EXPECT_EQ(crowd.front()->creepNeighborHits, 3);
  EXPECT_EQ(fight->CurrentBossHealth, health);
  // One just under Gorg hurts him.
  GorgBossCreepScript* near = fight->SpawnCreepAtPosition(gorg - Vec3(0, fight->GorgHeightOverDrop, 0));
  Frames::Step();
  Tap(*near);
  EXPECT_EQ(fight->CurrentBossHealth, health - 1);
  EXPECT_TRUE(near->onDestroyCalled);
}

}  // namespace
