/*
 * Plays the Rududoze fight, which can be won in two ways: by tapping the sleeper until it is
 * beaten, or by leaving it alone until the clock runs out. The fixture summons the boss before
 * each test and gathers the result and the half-time hints from the fight's events, so the tests
 * only tap or let time pass and then compare these with the saved records. The last two tests look
 * at where taps land and where the snores are drawn.
 */
#include "abilities/status/StatusEffectController.h"
#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/RududozeBossScript.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/core/Paths.h"
#include "engine/data/Terms.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "game/RecordsController.h"
#include "mining/MainSceneObjects.h"
#include "mining/WallFraming.h"
#include "progression/AchievementEntity.h"
#include "tests/chests_bosses/bosses/FightFixture.h"
#include "ui/UIScreenManager.h"
#include "ui/legacy/ChatBoxController.h"
#include "ui/popups/UITextInfoModal.h"

namespace {

class RududozeFightTest : public FightFixture {
 protected:
  // The base set-up runs first, as the summon relies on it. A failed assertion here is fatal, so
  // the test body, which uses the fight pointer unchecked, does not run.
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
  // Empty until the fight reports its end, so comparing it with false tells a real loss from a
  // fight that is still going on.
  std::optional<bool> outcome;
  int hints = 0;
};

TEST_F(RududozeFightTest, TappingItWhileItLiesStillBeatsItAndCountsAKill) {
  int hits = 0;
  for (int frame = 0; frame < 60 * 40 && Bosses().BossActive(); ++frame) {
    // One tap in six frames at most, and only while a hit can land, so the hits counted are all
    // taps on a sleeper that lies still.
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
  // The extra four seconds leave room for the ending after the clock has run out.
  Frames::RunFor(fight->TotalBossTimer + 4);
  EXPECT_EQ(outcome, true);
  EXPECT_EQ(hints, 1);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::RududozeSpared), 1);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::RududozeKilled), 0);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::BossRududozeWins), 1);
  EXPECT_TRUE(AchievementEntity::Achievement_RududozeDontHit()->IsUnlocked());
}

TEST_F(RududozeFightTest, OneHitClosesTheQuietRouteAndTheClockThenLoses) {
  // At 70 percent of the clock half time has passed without a hit, so the hint has already come
  // once. The single tap afterwards must still take the spared win away.
  Frames::RunFor(fight->TotalBossTimer * 0.7f);
  EXPECT_EQ(hints, 1);
  while (!fight->CanBeHit()) Frames::Step();
  Tap();
  // A full clock's length is more than the 30 percent or less that remains, so the fight is sure
  // to run out.
  Frames::RunFor(fight->TotalBossTimer);
  EXPECT_EQ(outcome, false);
  EXPECT_FALSE(Bosses().BossActive());
  EXPECT_EQ(RecordsController::GetIntRecord(Record::RududozeSpared), 0);
  EXPECT_EQ(RecordsController::GetIntRecord(Record::RududozeKilled), 0);
}

TEST_F(RududozeFightTest, TapsReachItOverTheBackdropAndNeverWhileItRolls) {
  const Vec3 at = fight->Object().Find("Rududoze")->GetTransform().Position();
  // The ray starts in front of the scene at the sleeper's own x and y, so the first collider it
  // meets is the one a finger there would press.
  const auto hit = Physics::Raycast(Ray{.origin = Vec3(at.x, at.y, -10)});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->Object().Name(), "Rududoze");
  const auto beside = Physics::Raycast(Ray{.origin = Vec3(3.5f, 4, -10)});
  ASSERT_TRUE(beside);
  EXPECT_EQ(beside->collider->Object().Name(), "RududozeLair");
  // The sleeper may also be out of reach before the fight is under way. Waiting until a boss is
  // current and a second has gone from the clock makes sure that it is the roll which blocks the
  // tap.
  while (fight->CanBeHit() || !Bosses().GetCurrentBoss() || fight->CurrentBossTimer > fight->TotalBossTimer - 1)
    Frames::Step();
  const int before = fight->CurrentBossHealth;
  Tap();
  EXPECT_EQ(fight->CurrentBossHealth, before) << "rolling over";
}

/// Upright the wall in view is narrow: a snore's "z" rises whole inside the window, also from the bed's right end,
/// where the sleeper lies nearest the window's edge.
TEST_F(RududozeFightTest, ItsSnoresStayInsideTheUprightWindowFromEverySpotOfTheBed) {
  // The camera carries the main camera's name so that CameraComponent::Main() finds it below.
  GameObject& eye = GameObject::Create(std::string(CameraComponent::mainName));
  eye.GetTransform().SetPosition(Vec3(0, 0, -MainSceneObjects::CameraDistance));
  eye.AddComponent<CameraComponent>().Settings().fieldOfView = 60;
  eye.AddComponent<WallFraming>();
  const Vec2 screen(540, 960);
  Input::Resize(Vec2i(screen));
  Canvases::SetScreenSize(screen);
  // The spot furthest right, and so the one the bubbles would leave the window from.
  const Vec3 right = fight->BedSpots.back();
  ASSERT_GT(right.x, 1);
  // With every spot the same, the sleeper lies at the right end whichever one is picked.
  fight->BedSpots = {right, right, right};

  int seen = 0;
  float rightmost = 0;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    Frames::Step();
    const Camera camera = CameraComponent::Main()->Placed();
    for (GameObject* snore : fight->Object().Children()) {
      if (snore->Name() != "Snore") continue;
      const auto* picture = snore->GetComponent<SpriteRenderer>();
      ASSERT_TRUE(picture);
      const Vec3 at = snore->GetTransform().Position();
      // Half the drawn size in world units: a picture 1 wide at scale 0.5 reaches 0.25 to each
      // side of its middle.
      const Vec2 half = picture->Size() * Vec2(snore->GetTransform().LossyScale()) / 2.0f;
      const Vec3 low = camera.WorldToScreenPoint(at - Vec3(half, 0), screen);
      const Vec3 high = camera.WorldToScreenPoint(at + Vec3(half, 0), screen);
      // Taking the smaller and the larger of the two projected corners makes the check hold
      // whichever of them lands further left on the screen.
      EXPECT_GE(std::min(low.x, high.x), 0) << "at frame " << frame;
      EXPECT_LE(std::max(low.x, high.x), screen.x) << "at frame " << frame;
      rightmost = std::max(rightmost, at.x);
      ++seen;
    }
  }
  // Without a count, a run in which no snore appeared would pass the window checks untested.
  EXPECT_GT(seen, 0);
  EXPECT_GT(rightmost, right.x) << "the snores that were seen rose from the right end";
}

}  // namespace
