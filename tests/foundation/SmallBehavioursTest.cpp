/*
 * Runs three small components for a few virtual frames and checks where they leave their objects.
 * The expected numbers follow from the frame length and the positions set here, so changing either
 * changes the result.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "foundation/SmallBehaviours.h"
#include "tests/support/Frames.h"

namespace {

TEST(SmallBehaviours, AGemTurnsAboutTheUpAxisWithScaledTime) {
  Frames::UseVirtualClock();
  auto& gem = GameObject::Create("Gem").AddComponent<GemSimpleRotate>();
  gem.gemRotationSpeed = 90;
  // Four of the five frames turn the gem: 4 x 0.25 s x 90 degrees a second = 90.
  Frames::Run(5, 0.25);  // the first frame starts it
  const Vec3 angles = gem.GetTransform().EulerAngles();
  EXPECT_NEAR(angles.y, 90, 0.01);
  EXPECT_NEAR(angles.x, 0, 0.01);
}

TEST(SmallBehaviours, RotationFollowsTheDifferenceOfLocalPositions) {
  Frames::UseVirtualClock();
  GameObject& other = GameObject::Create("Other");
  other.GetTransform().SetLocalPosition(Vec3(0, 50, 0));
  auto& helper = GameObject::Create("Helper").AddComponent<RotationInverseHelper>();
  helper.GetTransform().SetLocalPosition(Vec3(0, 20, 0));
  helper.TransformToInvertFrom = other;
  Frames::Run(2);
  // The other object's 50 less the helper's own 20 gives 30; the reverse order would give -30.
  EXPECT_NEAR(helper.GetTransform().EulerAngles().y, 30, 0.01);
}

TEST(SmallBehaviours, TheFloorSwitchesOffExplosionFragmentsOnly) {
  Frames::UseVirtualClock();
  GameObject& floor = GameObject::Create("Floor");
  floor.GetTransform().SetLocalPosition(Vec3(0, -3, 0));
  Collider& area = floor.AddComponent<Collider>();
  area.isTrigger = true;
  // Centred at -3 and 1 high, the trigger has its top at -2.5, in the path of both pieces. They
  // fall 2 apart, so they do not touch each other.
  area.size = Vec3(10, 1, 10);
  floor.AddComponent<QuadFloorScript>();
  const auto falling = [](std::string tag, float x) -> GameObject& {
    GameObject& piece = GameObject::Create("Piece");
    piece.SetTag(std::move(tag));
    piece.GetTransform().SetLocalPosition(Vec3(x, 0, 0));
    piece.AddComponent<Collider>().size = Vec3(0.2f);
    piece.AddComponent<Body>();
    return piece;
  };
  GameObject& fragment = falling("ExplodeBlocks", -1);
  GameObject& reward = falling("Untagged", 1);
  Frames::RunFor(1.5);
  // The fragment is switched off, not destroyed, so its reference can still be read.
  EXPECT_FALSE(fragment.ActiveSelf());
  EXPECT_TRUE(reward.ActiveSelf()) << "only fragments stop at the floor";
  EXPECT_LT(reward.GetTransform().Position().y, -3);
}

}  // namespace
