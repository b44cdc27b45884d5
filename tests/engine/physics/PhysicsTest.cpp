#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "tests/support/Frames.h"

namespace {

struct Counter : Tracked {
  int count = 0;
  void Count() { ++count; }
};

struct PressLog : Tracked {
  std::vector<PointerPress> heard;
  void Hear(const PointerPress& press) { heard.push_back(press); }
};

class PhysicsTest : public testing::Test {
 protected:
  void SetUp() override { Frames::UseVirtualClock(); }

  static Collider& Box(const std::string& name, Vec3 position) {
    GameObject& object = GameObject::Create(name);
    object.GetTransform().SetLocalPosition(position);
    return object.AddComponent<Collider>();
  }
};

TEST_F(PhysicsTest, ARayHitsTheNearestColliderOfItsLayers) {
  Collider& near = Box("near", {0, 0, 5});
  Collider& far = Box("far", {0, 0, 10});
  far.shape = Collider::Shape::Sphere;
  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  const auto hit = Physics::Raycast(ray);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &near);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-5);
  near.Object().SetLayer(3);
  EXPECT_EQ(Physics::Raycast(ray, 1e6f, ~(1u << 3))->collider, &far);
  EXPECT_EQ(Physics::RaycastAll(ray).size(), 2u);
  EXPECT_FALSE(Physics::Raycast({{5, 5, 0}, {0, 0, 1}}));
}

TEST_F(PhysicsTest, ABodyFallsAndATriggerHearsItComeAndGo) {
  Collider& trigger = Box("trigger", {0, -5, 0});
  trigger.isTrigger = true;
  trigger.size = Vec3(4, 1, 4);
  Counter entered, left;
  trigger.OnTriggerEnter += {entered, [&](Collider&) { entered.Count(); }};
  trigger.OnTriggerExit += {left, [&](Collider&) { left.Count(); }};
  Collider& debris = Box("debris", {0, 0, 0});
  debris.size = Vec3(0.2f);
  debris.Object().AddComponent<Body>();
  Frames::RunFor(0.5);
  EXPECT_LT(debris.GetTransform().Position().y, -1);
  EXPECT_EQ(entered.count, 0);
  Frames::RunFor(1.5);
  EXPECT_EQ(entered.count, 1);
  EXPECT_EQ(left.count, 1);
}

TEST_F(PhysicsTest, ATriggerMayDestroyWhatEntersItOrItself) {
  // A collector: what falls in is taken at once, and the last piece takes the collector with it.
  Collider& trigger = Box("collector", {0, -2, 0});
  trigger.isTrigger = true;
  trigger.size = Vec3(4);
  Counter entered, left;
  trigger.OnTriggerEnter += {entered, [&](Collider& piece) {
                               entered.Count();
                               Destroy(piece.Object());
                               if (entered.count == 3) Destroy(trigger.Object());
                             }};
  trigger.OnTriggerExit += {left, [&](Collider&) { left.Count(); }};
  for (int piece = 0; piece < 3; ++piece) {
    Box("piece", {0, 0, 0}).Object().AddComponent<Body>();
    Frames::RunFor(1);
  }
  EXPECT_EQ(entered.count, 3);
  EXPECT_EQ(left.count, 0);
}

TEST_F(PhysicsTest, AWorldColliderHearsEachPressWithItsPointer) {
  Collider& wall = Box("wall", {0, 0, 5});
  Physics::SetPointerRay([](Vec2 screen) { return Ray{{screen.x / 100, screen.y / 100, 0}, {0, 0, 1}}; });
  PressLog down, clicked;
  wall.OnPointerDown += {down, &PressLog::Hear};
  wall.OnPointerClick += {clicked, &PressLog::Hear};
  for (const Vec2& at : {Vec2(10, 10), Vec2(30, 20)}) {
    Input::PressFinger(0, at);
    Input::NextFrame();
    Frames::Step();
    Input::ReleaseFinger(0, at);
    Input::NextFrame();
    Frames::Step();
  }
  ASSERT_EQ(down.heard.size(), 2u);
  EXPECT_EQ(down.heard[0].position, Vec2(10, 10));
  EXPECT_EQ(down.heard[1].position, Vec2(30, 20));
  EXPECT_NE(down.heard[0].finger, down.heard[1].finger);
  ASSERT_EQ(clicked.heard.size(), 2u);
  EXPECT_EQ(clicked.heard[1].finger, down.heard[1].finger);
  Input::PressFinger(0, {900, 900});
  Input::NextFrame();
  Frames::Step();
  EXPECT_EQ(down.heard.size(), 2u);
}

}  // namespace
