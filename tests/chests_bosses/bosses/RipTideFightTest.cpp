/*
 * Plays the RipTide fight, in which a thrown ball goes back and forth until RipTide fails to
 * return it and turns around, open to taps. The tests follow the ball through the fight's
 * reference to it, which empties when the ball is gone, and answer throws either by pressing its
 * collider or by reflecting it directly. Some shorten the rally through StartingBounces, which has
 * to happen before the ball is sent back.
 */
#include <algorithm>

#include "abilities/status/StatusEffectController.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/RipTideBossScript.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/RecordsController.h"
#include "presentation/helpers/LifetimeHelpers.h"
#include "tests/chests_bosses/bosses/FightFixture.h"
#include "ui/UIScreenManager.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

class RipTideFightTest : public FightFixture {
 protected:
  RipTideBossScript& Summon() {
    auto* fight = dynamic_cast<RipTideBossScript*>(BossControllerNew::SummonBoss(BossType::Riptide, true));
    EXPECT_TRUE(fight) << "RipTide has a fight of its own";
    return *fight;
  }

  /// Runs until a thrown ball flies at the player.
  static RipTideProjectileScript& AwaitThrow(RipTideBossScript& fight) {
    // The reference is empty between throws, so it is checked before the ball is asked for its
    // direction. After 600 frames without a throw the exception ends the test, as there is no ball
    // to return a reference to.
    for (int frame = 0; frame < 60 * 10; ++frame) {
      if (RipTideProjectileScript* ball = fight.RipTideProjectileScriptInstance.Get(); ball && ball->HeadingForPlayer())
        return *ball;
      Frames::Step();
    }
    throw std::runtime_error("RipTide never threw");
  }
};

TEST_F(RipTideFightTest, ReturningEveryThrowAndTappingRipTideWhileItIsTurnedWins) {
  RipTideBossScript& fight = Summon();
  bool won = false;
  Bosses().OnBossCompleted +=
      {Bosses(), [&won](BossType type, bool success) { won = success && type == BossType::Riptide; }};
  for (int frame = 0; frame < 60 * 70 && Bosses().BossActive(); ++frame) {
    // The fight is touched only while there is a current boss, a narrower condition than the
    // loop's BossActive.
    if (Bosses().GetCurrentBoss()) {
      if (RipTideProjectileScript* ball = fight.RipTideProjectileScriptInstance.Get();
          ball && ball->HeadingForPlayer()) {
        ball->thisCollider->OnPointerDown({});
      } else if (fight.TurnedAround() && frame % 6 == 0) {
        // The modulo allows a tap on one frame in six, so the taps are spread out as a player's
        // would be.
        fight.Object().Find("RipTide")->GetComponent<Collider>()->OnPointerDown({});
      }
    }
    Frames::Step();
  }
  EXPECT_TRUE(won);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::BossRiptideWins), 1);
}

TEST_F(RipTideFightTest, EachWonRallyAsksForOneMoreReturnUpToTheCap) {
  RipTideBossScript& fight = Summon();
  fight.StartingBounces = 2;
  fight.BounceCountIncreasePerSuccess = 1;
  fight.MaxBounceCount = 3;
  int turns = 0;
  fight.OnBossTurnAroundEvent += {fight, [&turns] { ++turns; }};
  std::vector<int> returns;
  for (int rally = 0; rally < 3; ++rally) {
    // ShouldReflect grants one return per call until the rally's allowance is used up, so counting
    // the grants measures the rally. With a start of 2, a step of 1 and a cap of 3, the rallies
    // give 2, 3 and again 3, since 4 would pass the cap.
    int count = 0;
    while (fight.ShouldReflect()) ++count;
    returns.push_back(count);
    fight.EndBounce();
  }
  EXPECT_EQ(returns, (std::vector<int>{2, 3, 3}));
  EXPECT_EQ(turns, 3);
}

TEST_F(RipTideFightTest, ABallThatGetsThroughCostsFiveSecondsAndStartsTheRallyOverWithoutWinningIt) {
  RipTideBossScript& fight = Summon();
  fight.StartingBounces = 1;
  // The player returns the first throw; RipTide sends it back, which was the rally's last return, and the player
  // lets it through.
  AwaitThrow(fight).ReflectBackToRipTide();
  // The count reaches 1 when RipTide sends the ball back, so from here on the ball is on its way
  // to the player.
  for (int frame = 0; frame < 60 * 5 && fight.m_bounceCount == 0; ++frame) Frames::Step();
  ASSERT_EQ(fight.m_bounceCount, 1);
  bool turned = false;
  fight.OnBossTurnAroundEvent += {fight, [&turned] { turned = true; }};
  // Read only after RipTide's return, so that the drop measured below holds the penalty and one
  // flight, which leaves the flight less than 1.5 seconds.
  const float before = fight.CurrentBossTimer;
  for (int frame = 0; frame < 60 * 5 && fight.RipTideProjectileInstance; ++frame) Frames::Step();
  EXPECT_FALSE(turned) << "a miss never completes a rally";
  EXPECT_EQ(fight.m_bounceCount, 0);
  // Five seconds and the ball's flight.
  EXPECT_GE(before - fight.CurrentBossTimer, 5);
  EXPECT_LT(before - fight.CurrentBossTimer, 6.5f);
  EXPECT_TRUE(AwaitThrow(fight).HeadingForPlayer()) << "RipTide throws again";
}

TEST_F(RipTideFightTest, ABallSentIntoRipTideSplashesWhereItLands) {
  RipTideBossScript& fight = Summon();
  // With no returns allowed, the first ball sent back gets through to RipTide.
  fight.StartingBounces = 0;
  RipTideProjectileScript& ball = AwaitThrow(fight);
  // The plain reference to the ball may not be used once the ball is destroyed; this one can be
  // tested for that.
  const Ref<GameObject> thrown = ball.Object();
  ball.ReflectBackToRipTide();
  Vec3 last = ball.GetTransform().Position();
  for (int frame = 0; frame < 60 * 5 && thrown; ++frame) {
    // Taken before the step, because the step that destroys the ball leaves no position to read.
    // The splash may therefore lie a frame's travel away, which the half unit below allows for.
    last = thrown->GetTransform().Position();
    Frames::Step();
  }
  ASSERT_FALSE(thrown);
  const std::vector<DestroyHelper*> left = World::Get().FindAll<DestroyHelper>();
  const auto splash = std::ranges::find_if(left, [](DestroyHelper* gone) { return gone->Object().Name() == "Splash"; });
  ASSERT_NE(splash, left.end());
  EXPECT_LT(glm::distance((*splash)->GetTransform().Position(), last), 0.5f);
}

TEST_F(RipTideFightTest, WaitingOutTheClockLosesAndTapsNeverReachTheWall) {
  GameObject& wall = GameObject::Create("TapArea");
  // The box spans x from -3.2 to 3.2 and y from -3.9 to 4.5, so the ray at (2.9, -3.5) would
  // strike it if the fight's stage did not lie in front.
  wall.GetTransform().SetPosition(Vec3(0, 0.3f, 0));
  wall.AddComponent<Collider>().size = Vec3(6.4f, 8.4f, 0.2f);
  RipTideBossScript& fight = Summon();
  const auto hit = Physics::Raycast(Ray{.origin = Vec3(2.9f, -3.5f, -10)});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->Object().Name(), "RipTideStage");
  bool lost = false;
  Bosses().OnBossCompleted += {Bosses(), [&lost](BossType, bool success) { lost = !success; }};
  Frames::RunFor(fight.TotalBossTimer + 3);
  EXPECT_TRUE(lost);
  EXPECT_FALSE(Bosses().BossActive());
}

}  // namespace
