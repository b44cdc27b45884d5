#include "abilities/status/StatusEffectController.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/RududozeBossScript.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "game/RecordsController.h"
#include "progression/AchievementEntity.h"
#include "tests/chests_bosses/bosses/FightFixture.h"
#include "ui/UIScreenManager.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

class RududozeFightTest : public FightFixture {
 protected:
  void SetUp() override {
    FightFixture::SetUp();
    fight = dynamic_cast<RududozeBossScript*>(BossControllerNew::SummonBoss(BossType::Rududoze, true));
    ASSERT_TRUE(fight) << "Rududoze has a fight of its own";
    Bosses().OnBossCompleted += {Bosses(), [this](BossType, bool success) { outcome = success; }};
    fight->OnHalfTimerPacifist += {*fight, [this] { ++hints; }};
  }

  /// A press on the sleeper, as a finger on it would give.
  void Tap() {
    GameObject* rududoze = fight->Object().Find("Rududoze");
    ASSERT_TRUE(rududoze);
    rududoze->GetComponent<Collider>()->OnPointerDown({});
  }

  RududozeBossScript* fight = nullptr;
  std::optional<bool> outcome;
  int hints = 0;
};

TEST_F(RududozeFightTest, TappingItWhileItLiesStillBeatsItAndCountsAKill) {
  int hits = 0;
  for (int frame = 0; frame < 60 * 40 && Bosses().BossActive(); ++frame) {
    if (Bosses().GetCurrentBoss() && fight->CanBeHit() && frame % 6 == 0) {
      Tap();
      ++hits;
    }
    Frames::Step();
  }
  EXPECT_EQ(outcome, true);
  EXPECT_GE(hits, 24);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::RududozeKilled), 1);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::RududozeSpared), 0);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::BossRududozeWins), 1);
  EXPECT_EQ(hints, 0) << "a hit before half time closes the quiet route";
}

TEST_F(RududozeFightTest, LettingItSleepTheWholeClockSparesItAsAWinThatIsNoKill) {
  Frames::RunFor(fight->TotalBossTimer + 4);
  EXPECT_EQ(outcome, true);
  EXPECT_EQ(hints, 1);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::RududozeSpared), 1);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::RududozeKilled), 0);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::BossRududozeWins), 1);
  EXPECT_TRUE(AchievementEntity::Achievement_RududozeDontHit()->IsUnlocked());
}

TEST_F(RududozeFightTest, OneHitClosesTheQuietRouteAndTheClockThenLoses) {
  Frames::RunFor(fight->TotalBossTimer * 0.7f);
  EXPECT_EQ(hints, 1);
  while (!fight->CanBeHit()) Frames::Step();
  Tap();
  Frames::RunFor(fight->TotalBossTimer);
  EXPECT_EQ(outcome, false);
  EXPECT_FALSE(Bosses().BossActive());
  EXPECT_EQ(RecordsController::GetIntRecord(Record::RududozeSpared), 0);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::RududozeKilled), 0);
}

TEST_F(RududozeFightTest, TapsReachItOverTheBackdropAndNeverWhileItRolls) {
  const Vec3 at = fight->Object().Find("Rududoze")->GetTransform().Position();
  const auto hit = Physics::Raycast(Ray{.origin = Vec3(at.x, at.y, -10)});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->Object().Name(), "Rududoze");
  const auto beside = Physics::Raycast(Ray{.origin = Vec3(3.5f, 4, -10)});
  ASSERT_TRUE(beside);
  EXPECT_EQ(beside->collider->Object().Name(), "RududozeLair");
  while (fight->CanBeHit() || !Bosses().GetCurrentBoss() || fight->CurrentBossTimer > fight->TotalBossTimer - 1)
    Frames::Step();
  const int before = fight->CurrentBossHealth;
  Tap();
  EXPECT_EQ(fight->CurrentBossHealth, before) << "rolling over";
}

}  // namespace
