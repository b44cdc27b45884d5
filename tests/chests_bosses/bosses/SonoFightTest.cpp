#include "abilities/status/StatusEffectController.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/SonoBossScript.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "game/RecordsController.h"
#include "progression/AchievementEntity.h"
#include "tests/chests_bosses/bosses/FightFixture.h"
#include "ui/UIScreenManager.h"
#include "ui/behaviours/UITweenBehaviours.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

class SonoFightTest : public FightFixture {
 protected:
  SonoBossScript& Summon() {
    auto* fight = dynamic_cast<SonoBossScript*>(BossControllerNew::SummonBoss(BossType::Sono, true));
    EXPECT_TRUE(fight) << "Sono has a fight of its own";
    return *fight;
  }

  /// A tap on the record player, where a finger would land.
  static void Tap(SonoBossScript& fight) {
    GameObject* stage = fight.Object().Find("SonoStage");
    ASSERT_TRUE(stage);
    stage->GetComponent<Collider>()->OnPointerDown({});
  }

  /// Lets the frames run until the needle turns, as it does once the fight is on.
  static void AwaitSpin(SonoBossScript& fight) {
    for (int frame = 0; frame < 60 * 15 && fight.NeedleRotateOverTime->rotatePerSecond.z == 0; ++frame) Frames::Step();
    ASSERT_NE(fight.NeedleRotateOverTime->rotatePerSecond.z, 0);
  }
};

TEST_F(SonoFightTest, TheGreetingHoldsTheNeedleAndTheClockAndTapsMeanwhileOnlyAskToWait) {
  SonoBossScript& fight = Summon();
  Frames::RunFor(1.5);
  ASSERT_EQ(RecordsController::GetIntRecord(Record::BossSonoWins), 0) << "a newcomer, who is greeted";
  const float clock = fight.CurrentBossTimer;
  EXPECT_EQ(fight.NeedleRotateOverTime->rotatePerSecond.z, 0) << "the needle waits while the greeting types";
  EXPECT_EQ(fight.TapWord(), Terms::Get("SONO/Wait"));
  for (int tap = 0; tap < 5; ++tap) Tap(fight);
  // Taps before the spin are neither misses, whose advice would cut the greeting short, nor hits.
  EXPECT_FALSE(fight.hasFailed);
  EXPECT_EQ(fight.CurrentBossHealth, fight.TotalBossHealth);
  AwaitSpin(fight);
  EXPECT_NEAR(fight.CurrentBossTimer, clock, 1.0f) << "the clock waited with the needle";
}

// One who has beaten Sono before is told again at the start what to tap, and the needle waits for it as for the
// greeting. Then the groove says when a tap counts: lit only while the turning needle lies in it, and grey while the
// record stands still after a miss, when a tap is told it is blocked.
TEST_F(SonoFightTest, AReturningPlayerIsToldWhatToTapAndTheGrooveLightsWhileATapWouldHit) {
  RecordsController::SetRecord(Record::BossSonoWins, 1);
  SonoBossScript& fight = Summon();
  Frames::RunFor(1.5);
  const UIChatBoxInstance* chat = fight.OpeningWords();
  ASSERT_TRUE(chat) << "the start says what to do";
  EXPECT_NE(chat->PreparedText().find("gold groove"), std::string::npos) << chat->PreparedText();
  EXPECT_EQ(fight.NeedleRotateOverTime->rotatePerSecond.z, 0) << "the needle waits while it is read";
  AwaitSpin(fight);

  const auto* groove = fight.NeedleCollider->Object().GetComponent<SpriteRenderer>();
  ASSERT_TRUE(groove);
  GameObject& tip = *fight.SonoNeedle->Find("SonoNeedleTip");
  const auto holdTip = [&](bool onTheGroove) {
    const Vec3 at = fight.NeedleCollider->GetTransform().Position();
    fight.NeedleRotateOverTime->SetEnabled(false);
    tip.GetTransform().SetPosition(onTheGroove ? at : at + Vec3(0, 3, 0));
    Frames::Step();
  };
  holdTip(false);
  const Color away = groove->Tint();
  EXPECT_FALSE(fight.CanHit());
  holdTip(true);
  EXPECT_TRUE(fight.CanHit());
  EXPECT_GT(groove->Tint().r, away.r) << "lit while a tap would hit";
  holdTip(false);
  Tap(fight);
  Frames::RunFor(0.4);
  EXPECT_LT(groove->Tint().r, away.r) << "greyed while the record stands still";
  EXPECT_EQ(fight.TapWord(), Terms::Get("SONO/Wait"));
  EXPECT_NE(fight.TapWord().find("Blocked"), std::string::npos);
}

TEST_F(SonoFightTest, EachTapIsToldOnTheBeatTooEarlyOrTooLateAndOnlyTheBeatHurts) {
  SonoBossScript& fight = Summon();
  // Early and late are told by the needle's way round: a positive speed turns it to greater angles.
  AwaitSpin(fight);
  fight.SonoNeedle->GetTransform().SetEulerAngles(Vec3(0, 0, 180));
  Frames::Step();
  const float turned = fight.SonoNeedle->GetTransform().EulerAngles().z - 180;
  ASSERT_GT(turned * fight.NeedleRotateOverTime->rotatePerSecond.z, 0);
  struct Case {
    float groove;
    /// Degrees from the groove's middle along the needle's way: below 0 it has still to reach it.
    float needleFrom;
    const char* word;
  };
  for (const Case c : {Case{90, -60, "SONO/Early"}, Case{90, 60, "SONO/Late"}, Case{350, 30, "SONO/Late"},
                       Case{10, -30, "SONO/Early"}, Case{200, 0, "SONO/OnBeat"}}) {
    SCOPED_TRACE(std::string(c.word) + " at " + std::to_string(c.groove) + std::to_string(c.needleFrom));
    AwaitSpin(fight);
    const float way = fight.NeedleRotateOverTime->rotatePerSecond.z > 0 ? 1 : -1;
    fight.SonoRecordHolder->GetTransform().SetEulerAngles(Vec3(0, 0, c.groove));
    fight.SonoNeedle->GetTransform().SetEulerAngles(Vec3(0, 0, c.groove + way * c.needleFrom));
    const int before = fight.CurrentBossHealth;
    const std::string expected = Terms::Get(c.word, {{"NUM", "3"}});
    EXPECT_EQ(fight.TapWord(), expected);
    Tap(fight);
    EXPECT_EQ(before - fight.CurrentBossHealth, c.needleFrom == 0 ? 3 : 0);
    // A miss stops the record for a moment; the next case waits for it to turn again.
    Frames::RunFor(1);
  }
  fight.EndBossFailure();
  EXPECT_EQ(fight.TapWord(), "") << "an ended fight tells nothing";
}

TEST_F(SonoFightTest, TappingOnTheBeatWinsWithoutAMissAndEarnsTheOneShot) {
  SonoBossScript& fight = Summon();
  bool won = false;
  Bosses().OnBossCompleted +=
      {Bosses(), [&won](BossType type, bool success) { won = success && type == BossType::Sono; }};
  for (int frame = 0; frame < 60 * 40 && Bosses().BossActive(); ++frame) {
    if (Bosses().GetCurrentBoss() && fight.NeedleInGroove()) Tap(fight);
    Frames::Step();
  }
  EXPECT_TRUE(won);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::BossSonoWins), 1);
  EXPECT_TRUE(AchievementEntity::Achievement_SonoOneShot()->IsUnlocked());
}

TEST_F(SonoFightTest, AStreakHurtsMoreWithEveryMatchAndAMissStartsItAgain) {
  SonoBossScript& fight = Summon();
  Frames::RunFor(1);
  fight.BaseHealthToHitFor = 2;
  int firstFails = 0;
  fight.OnFirstFail += {fight, [&firstFails] { ++firstFails; }};
  // Holds the needle's tip on the groove or away from it, as the record would bring it there.
  GameObject& tip = *fight.SonoNeedle->Find("SonoNeedleTip");
  const auto hitFor = [&](bool onTheGroove) {
    const int before = fight.CurrentBossHealth;
    const Vec3 groove = fight.NeedleCollider->GetTransform().Position();
    tip.GetTransform().SetPosition(onTheGroove ? groove : groove + Vec3(0, 3, 0));
    fight.CheckIfNeedleMatches();
    return before - fight.CurrentBossHealth;
  };
  EXPECT_EQ(hitFor(false), 0) << "a miss before any match";
  EXPECT_EQ(firstFails, 1);
  EXPECT_EQ(hitFor(true), 3);
  EXPECT_EQ(hitFor(true), 4);
  EXPECT_EQ(hitFor(true), 5);
  EXPECT_EQ(hitFor(false), 0);
  EXPECT_EQ(hitFor(true), 3);
  EXPECT_EQ(firstFails, 1) << "only the fight's first miss";
  EXPECT_TRUE(fight.hasFailed);
}

TEST_F(SonoFightTest, TheNeedleTurnsBackAtEachRestartAndTheGrooveMovesBehindIt) {
  SonoBossScript& fight = Summon();
  Frames::RunFor(1);
  RotateOverTime& needle = *fight.NeedleRotateOverTime;
  needle.rotatePerSecond.z = 150;
  fight.StopNeedleSpin();
  EXPECT_EQ(needle.rotatePerSecond.z, 0);
  fight.StartNeedleSpin();
  EXPECT_EQ(needle.rotatePerSecond.z, -fight.BaseRecordSpeed) << "a restart turns the other way";
  fight.IncrementNeedleSpin();
  EXPECT_FLOAT_EQ(needle.rotatePerSecond.z, fight.BaseRecordSpeed * fight.SpeedMultiplier);

  // Turning with a positive speed, the groove lands the drawn offset behind the needle.
  fight.MinZAngleOffset = fight.MaxZAngleOffset = 90;
  fight.SonoNeedle->GetTransform().SetEulerAngles(Vec3(0, 0, 200));
  fight.MoveTargetToNewPosition();
  EXPECT_NEAR(fight.SonoRecordHolder->GetTransform().EulerAngles().z, 110, 0.01f);
  needle.rotatePerSecond.z = -150;
  fight.MoveTargetToNewPosition();
  EXPECT_NEAR(fight.SonoRecordHolder->GetTransform().EulerAngles().z, 290, 0.01f);
}

TEST_F(SonoFightTest, WaitingOutTheClockLosesAndTapsNeverReachTheWall) {
  GameObject& wall = GameObject::Create("TapArea");
  wall.GetTransform().SetPosition(Vec3(0, 0.3f, 0));
  wall.AddComponent<Collider>().size = Vec3(6.4f, 8.4f, 0.2f);
  SonoBossScript& fight = Summon();
  const auto hit = Physics::Raycast(Ray{.origin = Vec3(2.9f, -3.5f, -10)});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->Object().Name(), "SonoStage");
  bool lost = false;
  Bosses().OnBossCompleted += {Bosses(), [&lost](BossType, bool success) { lost = !success; }};
  // A newcomer's greeting holds the clock a few seconds first.
  Frames::RunFor(fight.TotalBossTimer + 13);
  EXPECT_TRUE(lost);
  EXPECT_FALSE(Bosses().BossActive());
}

}  // namespace
