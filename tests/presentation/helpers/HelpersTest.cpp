/*
 * Steps the general-purpose helper components frame by frame and checks where they end up:
 * movement, shaking, detaching, colours, textures, health, timers, sprites and presses. Each test
 * builds its objects by hand, sets the helper's public fields, and often steps once so that the
 * helper starts before it is used. The clock is virtual, at sixty frames a second, so waits are
 * given in frames or seconds and chosen just short of or just past the expected moment. Several
 * tests also destroy the helper midway, because what it changed must be put back and what it had
 * pending must not act later.
 */
#include <gtest/gtest.h>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "presentation/camera/CameraController.h"
#include "presentation/helpers/ColorHelpers.h"
#include "presentation/helpers/LifetimeHelpers.h"
#include "presentation/helpers/MotionHelpers.h"
#include "presentation/helpers/RelayHelpers.h"
#include "presentation/particles/PaintSplatter.h"
#include "tests/support/Frames.h"

namespace {

// Ink is what a material holds before a helper touches it; red and blue are what helpers paint.
// Being distinct, they tell a restored colour from a painted one.
const Color red = Color::Hex(0xf0594f), blue = Color::Hex(0x4db8ff), ink = Color::Hex(0x14121f);

// The virtual clock is set before every test, as the frame counts below only mean something when
// each frame lasts equally long: 30 frames are half a second.
class Helpers : public testing::Test {
 protected:
  void SetUp() override { Frames::UseVirtualClock(); }
};

TEST_F(Helpers, MoversLandExactlyOnTheirTargetAndStay) {
  auto& toPoint = GameObject::Create("Point").AddComponent<MoveTowardsPosHelper>();
  // The target is 0.01 away and a frame covers 0.05, so a mover that did not stop at its target
  // would overshoot on its first real step.
  toPoint.VectorToMoveTowards = {0.01f, 0, 0};

  GameObject& target = GameObject::Create("Target");
  target.GetTransform().SetPosition({0, 1, 0});
  auto& toObject = GameObject::Create("Follower").AddComponent<MoveTowardsGameObjectHelper>();
  toObject.TransformToMoveTowards = target;

  Frames::Step();  // the first frame covers no time
  Frames::Step();
  EXPECT_EQ(toPoint.GetTransform().Position(), toPoint.VectorToMoveTowards) << "closer than a frame's reach";
  // With the step before, 19 moving frames give 0.95 of the one unit. Two more would reach 1.05,
  // so the last move has to be cut to land exactly on 1.
  Frames::Run(18);  // a twentieth of a unit a frame
  EXPECT_LT(toObject.GetTransform().Position().y, 1.0f);
  Frames::Run(2);
  EXPECT_EQ(toObject.GetTransform().Position(), Vec3(0, 1, 0));
  // Further frames show that it rests there and does not swing around the target.
  Frames::Run(10);
  EXPECT_EQ(toObject.GetTransform().Position(), Vec3(0, 1, 0));
}

TEST_F(Helpers, AJoltSettlesAtTheRestPositionButATrembleStaysWhereItEnds) {
  GameObject& rock = GameObject::Create("Rock");
  rock.GetTransform().SetLocalPosition({1, 2, 3});
  auto& shaker = GameObject::Create("Shaker").AddComponent<TransformShakeHelper>();
  shaker.TransformToShake = rock;
  shaker.ContinousShakeForce = 0.5f;
  // The rest position is taken as the shaker starts, so this step must come before the rock is
  // moved.
  Frames::Step();

  // Jolted from somewhere else, it still comes back to where it rested at start.
  rock.GetTransform().SetLocalPosition({4, 4, 3});
  shaker.ShakeOnce(0.3f);
  Frames::Run(3);
  EXPECT_NE(rock.GetTransform().LocalPosition(), Vec3(4, 4, 3));
  // 3 and 15 frames are the jolt's full 0.3 seconds.
  Frames::Run(15);
  EXPECT_EQ(rock.GetTransform().LocalPosition(), Vec3(1, 2, 3));

  shaker.StartContinousShake(0.2f);
  // 20 frames outlast the 0.2 seconds (12 frames) of the tremble, so the position read next is
  // final.
  Frames::Run(20);
  const Vec3 ended = rock.GetTransform().LocalPosition();
  EXPECT_NE(ended, Vec3(1, 2, 3));
  // The force bounds each of two axes by 0.5, so the offset can be at most the diagonal, 0.5 times
  // the root of 2, about 0.707; 1.42 leaves a little room for rounding. Measuring from the rest
  // position also shows that the offsets do not add up from frame to frame.
  EXPECT_LE(glm::length(ended - Vec3(1, 2, 3)), 0.5f * 1.42f);
}

TEST_F(Helpers, FloatingWithoutADirectionStaysPut) {
  GameObject& object = GameObject::Create("Still");
  object.GetTransform().SetLocalPosition({2, 0, 0});
  auto& floating = object.AddComponent<Floating>();
  floating.direction = Vec3(0);
  // A length this large would make any drift plain to see.
  floating.Length = 5;
  // Awake has already run: the direction is read when the object is made, as templates set it.
  GameObject& bobbing = GameObject::Create("Bobbing");
  // The counterpart keeps its default direction and must rise in the same 30 frames, which shows
  // that the other object's stillness comes from its zero direction and not from too short a run.
  bobbing.AddComponent<Floating>().Length = 1;
  Frames::Run(30);
  EXPECT_EQ(object.GetTransform().LocalPosition(), Vec3(2, 0, 0));
  EXPECT_GT(bobbing.GetTransform().LocalPosition().y, 0.3f);
}

// The shard sits at 1 inside a parent at 5, so its world position is 6. Detaching must turn that
// into its own position, or it would jump to 1. It goes after 0.5 seconds: still there at 25
// frames (0.42 s), gone at 35 (0.58 s).
TEST_F(Helpers, DetachedObjectsKeepTheirPlaceAndGoLater) {
  GameObject& parent = GameObject::Create("Burst");
  parent.GetTransform().SetPosition({5, 0, 0});
  GameObject& shard = GameObject::Create("Shard", &parent);
  shard.GetTransform().SetLocalPosition({1, 0, 0});
  auto& detach = parent.AddComponent<DetachHelper>();
  detach.transformsToDetach = {shard};
  detach.shouldDestroyAfterDetaching = true;
  detach.secondsToDestroy = 0.5f;

  detach.DetachTransforms();
  EXPECT_EQ(shard.Parent(), nullptr);
  EXPECT_EQ(shard.GetTransform().Position(), Vec3(6, 0, 0));
  const Ref<GameObject> kept = shard;
  Frames::Run(25);
  EXPECT_TRUE(kept);
  Frames::Run(10);
  EXPECT_FALSE(kept);

  // What a shot leaves as it ends still goes when the shot is gone first.
  GameObject& trail = GameObject::Create("Trail", &parent);
  detach.transformsToDetach = {trail};
  detach.DetachTransforms();
  const Ref<GameObject> left = trail;
  // The parent carries the helper, so the countdown for the trail must not depend on the helper
  // staying alive.
  Destroy(parent);
  Frames::Run(35);
  EXPECT_FALSE(left);
}

// Without an index, a flash that is asked for while another shows is ignored; with an index, it
// replaces the one showing. Both end on DefaultColor, white here, and not on the ink that the
// material held before.
TEST_F(Helpers, AColourFlashEndsOnTheDefaultAndOverlapsOnlyWhenIndexed) {
  auto material = std::make_shared<Material>("Unlit");
  material->SetColor("color", ink);
  auto& helper = GameObject::Create("Flash").AddComponent<MaterialColorHelper>();
  helper.StandardMaterial = material;
  helper.NewColor = red;
  helper.DefaultColor = Color::White;
  helper.NewColorArray = {red, blue};
  Frames::Step();

  helper.ChangeColorForFrame();
  Frames::Step();
  helper.NewColor = blue;
  helper.ChangeColorForFrame();
  EXPECT_EQ(material->GetColor("color"), red) << "a second flash while one shows is dropped";
  Frames::Run(3);
  EXPECT_EQ(material->GetColor("color"), Color::White);

  helper.ChangeColorForFrame(0);
  Frames::Step();
  helper.ChangeColorForFrame(1);
  EXPECT_EQ(material->GetColor("color"), blue);
  // The array has two colours, so index 2 is out of range and must leave the running flash as it
  // is.
  helper.ChangeColorForFrame(2);
  EXPECT_EQ(material->GetColor("color"), blue) << "no colour at that index";
  Frames::Run(4);
  EXPECT_EQ(material->GetColor("color"), Color::White);
}

// In RendererChange mode the helper paints a copy that belongs to the renderer, so other users of
// the shared material keep their ink. The test holds on to that copy to read it after the helper
// is destroyed in mid-flash.
TEST_F(Helpers, ARendererColourHelperRestoresItsOwnCopyWhenDestroyed) {
  auto shared = std::make_shared<Material>("Unlit");
  shared->SetColor("color", ink);
  GameObject& object = GameObject::Create("Block");
  auto& renderer = object.AddComponent<MeshRenderer>();
  renderer.SetSharedMaterial(shared);
  auto& helper = object.AddComponent<MaterialColorHelper>();
  helper.CurrentColorMode = MaterialColorHelper::ColorMode::RendererChange;
  helper.MeshRendererInstance = renderer;
  helper.NewColor = red;
  Frames::Step();

  helper.ChangeColorForFrame();
  const MaterialPtr own = renderer.SharedMaterial();
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->GetColor("color"), red);
  EXPECT_EQ(shared->GetColor("color"), ink);
  DestroyImmediate(helper);
  EXPECT_EQ(own->GetColor("color"), ink);
  // If the flash were still pending, it would write to the copy during these frames.
  Frames::Run(5);
  EXPECT_EQ(own->GetColor("color"), ink);
}

// At 0.5 a second between 0 and 1 the value is 1 after 2 seconds, 0.5 on the way down after 3 and
// 0 after 4. It runs from the lower bound, not from the material's 0.25, which would have turned
// back before the 2 seconds were up. Destroying the helper brings the 0.25 back.
TEST_F(Helpers, AMaterialValueRunsBackAndForthAndIsRestored) {
  auto material = std::make_shared<Material>("Filter/Suction");
  material->SetFloat("strength", 0.25f);
  auto& helper = GameObject::Create("Pulse").AddComponent<ValueOverTimeMaterial>();
  helper.MaterialToModify = material;
  helper.MaterialPropertyString = "strength";
  helper.MaterialPropertyRateOfChange = 0.5f;
  helper.MaterialMinMax = {0, 1};
  Frames::Step();

  Frames::RunFor(2);
  EXPECT_NEAR(material->GetFloat("strength"), 1.0f, 0.02f);
  Frames::RunFor(1);
  EXPECT_NEAR(material->GetFloat("strength"), 0.5f, 0.02f);
  Frames::RunFor(1);
  EXPECT_NEAR(material->GetFloat("strength"), 0.0f, 0.02f);
  DestroyImmediate(helper);
  EXPECT_EQ(material->GetFloat("strength"), 0.25f);
}

// Death comes on the hit after health has reached 0: 10 health at 5 a hit is 5, then 0, and dies
// on the third. The stages go by the number of hits, not by the health left, so the first crate
// dies before either is due. Where both fall on the same hit, as at 6 in the last case, only the
// low stage is raised.
TEST_F(Helpers, HealthRaisesItsStagesByHitCount) {
  struct Case {
    float health, perHit;
    int half, low;
    int hitsToDie;
    int halfAt, lowAt;  // 0: never raised
  };
  const Case cases[] = {
      {10, 5, 5, 7, 3, 0, 0},
      {100, 1, 5, 7, 101, 5, 7},
      {10, 1, 6, 6, 11, 0, 6},
  };
  for (const Case& c : cases) {
    auto& health = GameObject::Create("Crate").AddComponent<HealthHelper>();
    health.TotalHealth = c.health;
    health.HealthDecrementPerHit = c.perHit;
    health.HalfHealthHits = c.half;
    health.LowHealthHits = c.low;
    int hit = 0, firsts = 0, hits = 0, halfAt = 0, lowAt = 0, diedAt = 0;
    health.OnFirstHitCallback += {health, [&] { ++firsts; }};
    health.OnHitCallback += {health, [&] { ++hits; }};
    health.HalfHealthCallback += {health, [&] { halfAt = hit; }};
    health.LowHealthCallback += {health, [&] { lowAt = hit; }};
    // Keeps the first death only, so that a repeated callback could not move the recorded hit.
    health.DeathCallback += {health, [&] {
                               if (!diedAt) diedAt = hit;
                             }};
    // The callbacks read the loop's own counter to note on which hit they came. The limit of 120
    // lies above the longest case, 101, and ends the loop should a crate never die.
    for (hit = 1; hit <= 120 && !diedAt; ++hit) health.DecrementHealth();
    EXPECT_EQ(diedAt, c.hitsToDie);
    EXPECT_EQ(halfAt, c.halfAt);
    EXPECT_EQ(lowAt, c.lowAt);
    EXPECT_EQ(firsts, 1);
    // The deadly hit raises the hit callback too.
    EXPECT_EQ(hits, c.hitsToDie);
  }
}

// Each trigger has its own countdown: the first, at 0, fires at 0.5, and the second, at 0.25,
// fires at 0.75 and does not restart the first. The checks fall at 0.55 and 0.85. The third is
// still waiting when its object goes, and never fires.
TEST_F(Helpers, IntervalsOverlapAndDieWithTheirObject) {
  auto& interval = GameObject::Create("Ticker").AddComponent<IntervalHelper>();
  interval.Interval = 0.5f;
  int fired = 0;
  interval.TriggerEvent += {interval, [&fired] { ++fired; }};
  interval.TriggerAfterInterval();
  Frames::RunFor(0.25);
  interval.TriggerAfterInterval();
  Frames::RunFor(0.3);
  EXPECT_EQ(fired, 1);
  Frames::RunFor(0.3);
  EXPECT_EQ(fired, 2);
  interval.TriggerAfterInterval();
  Destroy(interval.Object());
  Frames::RunFor(1);
  EXPECT_EQ(fired, 2);
}

// The time swings between 0 and the rate, and the result is capped at 1. With a rate of 2 it
// climbs for one second, holds from 1 to 3 while the swing goes up to 2 and back, and is at 0
// again at 4.
TEST(ColorOverTime, ReachesTheEndColourAtRateHoldsItAndIsBackAtTwiceTheRate) {
  EXPECT_FLOAT_EQ(ColorOverTime::Blend(0.5, 2), 0.5f);
  EXPECT_FLOAT_EQ(ColorOverTime::Blend(1, 2), 1);
  EXPECT_FLOAT_EQ(ColorOverTime::Blend(3, 2), 1) << "held while the ping-pong is above 1";
  EXPECT_FLOAT_EQ(ColorOverTime::Blend(4, 2), 0);
}

// The first call shows sprite 0, not sprite 1, and the fourth wraps round to it. The sprites hold
// nothing, so they are told apart by address.
TEST_F(Helpers, FramesShownByHandIncludeTheLastBeforeStartingOver) {
  auto& sprite = GameObject::Create("Frames").AddComponent<SpriteRenderer>();
  auto& frames = sprite.Object().AddComponent<SpriteRendererCycleHelper>();
  frames.SpriteRendererToUse = sprite;
  for (int i = 0; i < 3; ++i) frames.SpriteArray.push_back(std::make_shared<Sprite>());
  Frames::Step();
  std::vector<const Sprite*> shown;
  for (int i = 0; i < 4; ++i) {
    frames.IncrementSprite();
    shown.push_back(sprite.GetSprite().get());
  }
  const auto& all = frames.SpriteArray;
  EXPECT_EQ(shown, (std::vector<const Sprite*>{all[0].get(), all[1].get(), all[2].get(), all[0].get()}));
}

TEST_F(Helpers, AnAutoDestroyedObjectFadesOutATenthOfASecondBeforeItGoes) {
  GameObject& toast = GameObject::Create("Toast");
  auto& group = toast.AddComponent<CanvasGroup>();
  auto& timer = toast.AddComponent<AutoDestroyGameObject>();
  timer.SecondsBeforeDestroyingGameObject = 2;
  timer.FadeCanvasWithDelay = true;
  timer.CGtoFade = group;
  const Ref<GameObject> kept = toast;
  // The fade ends a tenth of a second early, at about 1.9, so at 1.92 the toast is invisible yet
  // still exists. By 2.07 it is gone.
  Frames::RunFor(1.92);
  EXPECT_TRUE(kept);
  EXPECT_FLOAT_EQ(group.Alpha(), 0);
  Frames::RunFor(0.15);
  EXPECT_FALSE(kept);
}

TEST_F(Helpers, APressOnTheObjectCountsOnceHoweverLongItIsHeldAndNotAgainWithinATenth) {
  Input::Resize({540, 960});
  auto& camera = GameObject::Create("MainCamera").AddComponent<CameraComponent>();
  // Ten units in front of the target, whose collider is 20 wide and high, so that a press at the
  // middle of the 540 by 960 screen meets it.
  camera.Object().GetTransform().SetPosition({0, 0, -10});
  auto& controller = camera.Object().AddComponent<CameraController>();
  controller.CameraDefinitions = {{CameraController::CameraType::Main, camera}};
  controller.Register();
  GameObject& target = GameObject::Create("Target");
  target.AddComponent<Collider>().size = Vec3(20, 20, 1);
  auto& helper = target.AddComponent<OnMouseDownRaycastHelper3D>();
  int hits = 0;
  helper.CallbackHit += {helper, [&hits](Vec3) { ++hits; }};
  Frames::Step();
  // The input moves on before each step, so that the frame sees the finger's new state. The
  // release takes a frame of its own, which makes the next call a new press.
  const auto press = [](int frames) {
    Input::PressFinger(0, {270, 480});
    for (int i = 0; i < frames; ++i) {
      Input::NextFrame();
      Frames::Step();
    }
    Input::ReleaseFinger(0, {270, 480});
    Input::NextFrame();
    Frames::Step();
  };
  press(30);
  EXPECT_EQ(hits, 1) << "held for half a second, counted once";
  press(1);
  EXPECT_EQ(hits, 2);
  // The press before took only two frames, about 0.03 seconds, so this one falls within the tenth
  // that the helper ignores.
  press(1);
  EXPECT_EQ(hits, 2) << "too soon after the last";
  Frames::RunFor(0.2);
  press(1);
  EXPECT_EQ(hits, 3);
}

}  // namespace

namespace {

TEST(SplatterHelper, ThrowsBlotsInItsColourAtTheWallsMiddleThatFadeAndGoWithTheHelper) {
  Frames::UseVirtualClock();
  RegisterPaintSplatterTemplate();
  GameObject& thrower = GameObject::Create("Thrower");
  thrower.GetTransform().SetPosition({3, 2, 0});
  auto& helper = thrower.AddComponent<SplatterHelper>();
  helper.colorToSplat = Color::Hex(0xb678ff);
  ASSERT_NE(helper.Splatter(), nullptr);
  PaintSplatterManager& splatter = *helper.Splatter();
  splatter.maxSplats = 2;
  // Three throws against a limit of two: the third pushes out the first.
  for (int throwCount = 0; throwCount < 3; ++throwCount) helper.SpawnSplatEffectAtCurrentTransform();
  EXPECT_EQ(splatter.Count(), 2u) << "the oldest blot makes room";

  const SpriteRenderer* blot = splatter.Object().Find("Splat")->GetComponent<SpriteRenderer>();
  EXPECT_NEAR(blot->GetTransform().Position().x, 0, 1e-5f) << "at the origin, not where the helper stands";
  EXPECT_EQ(blot->Tint(), Color::Hex(0xb678ff));
  // Halfway through the fade, the blot must already be paler but still be found. The next run
  // carries it past the end, at one and a half fades after the hold.
  Frames::RunFor(splatter.holdSeconds + splatter.fadeSeconds / 2);
  EXPECT_LT(splatter.Object().Find("Splat")->GetComponent<SpriteRenderer>()->Tint().a, 0.75f);
  Frames::RunFor(splatter.fadeSeconds);
  EXPECT_EQ(splatter.Count(), 0u);

  const Ref<GameObject> copy = splatter.Object();
  DestroyImmediate(thrower);
  Frames::Step();
  EXPECT_FALSE(copy);
}

TEST_F(Helpers, ANewGlideReplacesTheOneRunningWhileAnInterfaceGlideMovesOneAxisOnly) {
  GameObject& object = GameObject::Create("Glider");
  auto& glide = object.AddComponent<TweenMovementHelper>();
  int arrived = 0;
  glide.TweenCompleteCallback += {glide, [&arrived] { ++arrived; }};
  glide.MoveToPosition(Vec3(10, 0, 0), 1);
  Frames::RunFor(0.5);
  // The first glide would have ended at 1 second and the run goes on to 1.1, so if it were still
  // alive it would add a second arrival.
  glide.MoveToPosition(Vec3(0, 4, 0), 0.5f);
  Frames::RunFor(0.6);
  EXPECT_NEAR(glm::distance(object.GetTransform().Position(), Vec3(0, 4, 0)), 0, 1e-4f);
  EXPECT_EQ(arrived, 1) << "the first glide never arrives";

  GameObject& panel = GameObject::Create("Panel");
  auto& rect = panel.AddComponent<RectTransform>();
  rect.SetAnchoredPosition({30, 40});
  panel.AddComponent<TweenMovementHelper>().MoveRectTransformToYPos(120);
  Frames::RunFor(0.6);
  EXPECT_EQ(rect.AnchoredPosition(), Vec2(30, 120));
}

TEST_F(Helpers, AnInterruptedTimedTextureLeavesTheNewOneAndALaterFlickerStillPutsItBack) {
  // The pictures look alike and are compared by pointer, so each must be its own object.
  const auto texture = [] { return std::make_shared<Texture>(Bitmap(1, 1)); };
  const TexturePtr start = texture(), flash = texture(), kept = texture();
  auto material = std::make_shared<Material>("Unlit");
  material->SetTexture("mainTexture", start);
  auto& helper = GameObject::Create("Skin").AddComponent<MaterialTextureHelper>();
  helper.MaterialToChangeTexture = material;
  helper.DelayInSeconds = 1;
  Frames::Step();
  const auto shown = [&material] { return std::get<TexturePtr>(material->GetTexture("mainTexture")); };
  helper.ChangeTextureOfMaterialForDefinedSeconds(flash);
  EXPECT_EQ(shown(), flash);
  // A lasting change made during the timed one. The wait of 1.5 seconds passes the moment when the
  // timed one would have put the start texture back over it.
  helper.ChangeTextureOfMaterial(kept);
  Frames::RunFor(1.5);
  EXPECT_EQ(shown(), kept) << "the interrupted change does not put its texture back";
  helper.ChangeTextureOfMaterialForFrame(flash);
  Frames::RunFor(0.2);
  EXPECT_EQ(shown(), kept);
  // Two kinds of restoring meet here: a flicker returns to the latest lasting texture, while
  // destroying the helper returns to the one that the material had at the start.
  DestroyImmediate(helper);
  EXPECT_EQ(shown(), start);
}

}  // namespace
