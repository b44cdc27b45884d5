/*
 * Runs the physics on a virtual clock and checks rays, overlap tests, falling and spinning bodies,
 * trigger contacts and pointer presses on colliders. Each test builds its objects in the scene,
 * steps frames, and then reads transforms or what its listeners wrote down. Several tests move a
 * twin object by plain transform calls beside a simulated body, and demand exactly the same
 * result. Contacts and motion come about only in a step, so a change made between steps shows
 * after the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "tests/support/Frames.h"

namespace {

// Subscribed together with a callback, as the first half of the pair given to `+=`, and counts the
// calls.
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

  // The collider keeps its default shape, a box one unit wide, so it reaches 0.5 from the position
  // given. The expected distances in the tests rest on that.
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
  // The ray starts at 0 and meets the face turned towards it, at 5 - 0.5.
  EXPECT_NEAR(hit->distance, 4.5f, 1e-5);
  EXPECT_EQ(hit->normal, Vec3(0, 0, -1));
  near.Object().SetLayer(3);
  // The mask has a bit for each layer to be hit. Clearing bit 3 lets the ray pass through the near
  // box to the sphere behind it, while `RaycastAll` without a mask still finds both.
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
  // Half a second takes the debris below -1 but not yet to the trigger, whose top is at -4.5.
  Frames::RunFor(0.5);
  EXPECT_LT(debris.GetTransform().Position().y, -1);
  EXPECT_EQ(entered.count, 0);
  // By now it has fallen right through, past the bottom at -5.5, so there is one entry and one
  // exit.
  Frames::RunFor(1.5);
  EXPECT_EQ(entered.count, 1);
  EXPECT_EQ(left.count, 1);
}

// The simulation keeps which bodies hold a collider; one that gains its collider on the way down, or has it switched
// off and on again, still meets the trigger, and one whose collider stays off does not.
TEST_F(PhysicsTest, ABodyMeetsATriggerWithTheCollidersItHoldsWhenItGetsThere) {
  Collider& trigger = Box("trigger", {0, -5, 0});
  trigger.isTrigger = true;
  // Wide enough to lie under all three bodies, at x = 0, 3 and 6.
  trigger.size = Vec3(40, 1, 4);
  Counter entered, left;
  std::vector<std::string> heard;
  trigger.OnTriggerEnter += {entered, [&](Collider& other) {
                               entered.Count();
                               heard.push_back(other.Object().Name());
                             }};
  trigger.OnTriggerExit += {left, [&](Collider&) { left.Count(); }};
  GameObject& late = GameObject::Create("late");
  // A body with no collider yet: it falls all the same, and gets its collider in mid-air below.
  late.AddComponent<Body>();
  Collider& blinking = Box("blinking", {3, 0, 0});
  blinking.size = Vec3(0.2f);
  blinking.Object().AddComponent<Body>();
  Collider& off = Box("off", {6, 0, 0});
  off.size = Vec3(0.2f);
  off.Object().AddComponent<Body>();
  // All three must still be above the trigger when their colliders change, or the contacts would
  // come too early to tell anything.
  Frames::RunFor(0.3);
  late.AddComponent<Collider>().size = Vec3(0.2f);
  blinking.SetEnabled(false);
  off.SetEnabled(false);
  Frames::RunFor(0.2);
  blinking.SetEnabled(true);
  Frames::RunFor(1.5);
  EXPECT_EQ(entered.count, 2);
  EXPECT_EQ(left.count, 2);
  // Sorted, because the order in which the two arrive is not what is tested.
  std::ranges::sort(heard);
  EXPECT_EQ(heard, (std::vector<std::string>{"blinking", "late"}));
}

// A body switched off leaves the simulation only at its next step; one switched on again before then still falls once
// a step, as one never switched off does, and one left off stays where it was.
TEST_F(PhysicsTest, ABodySwitchedOffAndOnBetweenStepsFallsOnceAStep) {
  Body& steady = GameObject::Create("steady").AddComponent<Body>();
  Body& blinking = GameObject::Create("blinking").AddComponent<Body>();
  Body& off = GameObject::Create("off").AddComponent<Body>();
  Frames::RunFor(0.2);
  off.SetEnabled(false);
  const Vec3 offAt = off.GetTransform().Position();
  for (int frame = 0; frame < 10; ++frame) {
    // Off and on with no step in between, so the simulation may still hold the body when it comes
    // back. Were it listed twice, it would fall twice a step.
    blinking.SetEnabled(false);
    blinking.SetEnabled(true);
    Frames::Step();
  }
  // Shows that the bodies fell at all; without it the equality below would also hold for two that
  // never moved.
  EXPECT_LT(steady.GetTransform().Position().y, -0.1f);
  // Exact equality is right here: both bodies start alike and go through the same sums in the same
  // steps.
  EXPECT_EQ(blinking.GetTransform().Position(), steady.GetTransform().Position());
  EXPECT_EQ(blinking.velocity, steady.velocity);
  EXPECT_EQ(off.GetTransform().Position(), offAt);
}

// Each body turns just as its object would by `Transform::Rotate`, frame after frame, also after its spin changes and
// after another body before it goes, which moves it to another place in the simulation's list.
TEST_F(PhysicsTest, ASpinningBodyTurnsAsItsObjectWouldByRotate) {
  const auto spinning = [](const std::string& name, Vec3 spin) -> Body& {
    Body& body = GameObject::Create(name).AddComponent<Body>();
    // Without gravity only the turning is left to compare.
    body.gravityScale = 0;
    body.angularVelocity = spin;
    return body;
  };
  Body& first = spinning("first", {40, 0, 0});
  Body& second = spinning("second", {0, 300, -120});
  Transform& firstTwin = GameObject::Create("first twin").GetTransform();
  Transform& secondTwin = GameObject::Create("second twin").GetTransform();
  const auto frames = [&](int count) {
    for (int frame = 0; frame < count; ++frame) {
      Frames::Step();
      const auto dt = static_cast<float>(Time::DeltaTime());
      // The twin turns after the step, by the same `dt` the step used. The first twin stops along
      // with its object, once that is switched off.
      if (first.Object().ActiveSelf()) firstTwin.Rotate(first.angularVelocity * dt);
      secondTwin.Rotate(second.angularVelocity * dt);
    }
    if (first.Object().ActiveSelf()) EXPECT_EQ(first.GetTransform().LocalRotation(), firstTwin.LocalRotation());
    EXPECT_EQ(second.GetTransform().LocalRotation(), secondTwin.LocalRotation());
  };
  frames(20);
  // Makes sure the body has turned away from the identity, so that the match with its twin means
  // something.
  EXPECT_NE(second.GetTransform().LocalRotation(), Quat(1, 0, 0, 0));
  second.angularVelocity = {-90, 15, 0};
  frames(20);
  // Takes away the body made first, so that the second has to go on turning from its new place in
  // the list.
  first.Object().SetActive(false);
  frames(20);
}

// A body moves in the world, whatever its parent's place, turn and scale: to the very position, bit for bit, that its
// object would reach by setting its world position one step on, frame after frame, while the parent also moves now
// and then. A broken block's cubes lie under a burst that is only moved, itself under a holder that never is.
TEST_F(PhysicsTest, ABodyFallsAsItsWorldPositionWouldStepWhateverItsParent) {
  struct Case {
    const char* name;
    bool parented;
    Vec3 position, degrees, scale;
  };
  const Case cases[] = {
      {"at the root", false, {}, {}, {1, 1, 1}},
      {"under an object left where it was made", true, {}, {}, {1, 1, 1}},
      {"under a burst only moved", true, {-3.5f, 12.25f, 0}, {}, {1, 1, 1}},
      {"under a moved, turned and scaled holder", true, {3, -2, 5}, {10, 35, -20}, {2, 0.5f, 1.5f}},
  };
  // Compares the raw bits, since comparing floats would call 0 and -0 equal. The copy needs `Vec3`
  // to be exactly three floats, the size of the array.
  const auto bits = [](Vec3 v) {
    std::array<uint32_t, 3> out{};
    std::memcpy(out.data(), &v, sizeof(v));
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& holder = GameObject::Create("holder");
    GameObject& parent = GameObject::Create("parent", &holder);
    parent.GetTransform().SetLocalPosition(c.position);
    parent.GetTransform().SetLocalEulerAngles(c.degrees);
    parent.GetTransform().SetLocalScale(c.scale);
    // Null puts the body and its twin at the root; the holder and parent are still made and moved,
    // but carry nothing.
    GameObject* above = c.parented ? &parent : nullptr;
    Body& body = GameObject::Create("body", above).AddComponent<Body>();
    body.GetTransform().SetLocalPosition({0.3f, -0.7f, -0.5f});
    body.velocity = {1.5f, 4, -0.25f};
    body.drag = 0.3f;
    Transform& twin = GameObject::Create("twin", above).GetTransform();
    twin.SetLocalPosition({0.3f, -0.7f, -0.5f});
    Vec3 velocity = body.velocity;
    for (int frame = 0; frame < 40; ++frame) {
      // The parent moves before the step and carries body and twin alike, so a body that
      // remembered its old world position would part from its twin here.
      if (frame == 20) parent.GetTransform().SetLocalPosition(c.position + Vec3(0.75f, -1.5f, 0));
      // Only the scaled case is turned again; the others keep a parent that has at most been
      // moved.
      if (frame == 30 && c.scale != Vec3(1)) parent.GetTransform().SetLocalEulerAngles({-5, 80, 0});
      Frames::Step();
      const auto dt = static_cast<float>(Time::DeltaTime());
      // Gravity first, then drag, then the move by the new velocity. The order has to match the
      // simulation's, because another order of the same sums would round differently and fail the
      // bitwise check.
      velocity += Physics::Gravity() * body.gravityScale * dt;
      // With a `dt` of 0.02 the factor is 1 - 0.3 * 0.02 = 0.994. The floor of 0 means that a very
      // strong drag stops a body and never throws it backwards.
      velocity *= std::max(0.0f, 1 - body.drag * dt);
      // Going through the world position makes the twin's transform work out the local one under
      // its parent, which is what the body's result is held against.
      twin.SetPosition(twin.Position() + velocity * dt);
      ASSERT_EQ(bits(body.GetTransform().LocalPosition()), bits(twin.LocalPosition())) << "frame " << frame;
    }
    EXPECT_LT(body.velocity.y, 0) << "thrown up, it comes down";
    EXPECT_EQ(body.velocity, velocity);
  }
}

TEST_F(PhysicsTest, ATriggerMayDestroyWhatEntersItOrItself) {
  // A collector: what falls in is taken at once, and the last piece takes the collector with it.
  Collider& trigger = Box("collector", {0, -2, 0});
  trigger.isTrigger = true;
  // The collector now spans y from -4 to 0 and a piece starts out from -0.5 to 0.5, so each piece
  // touches it from the beginning.
  trigger.size = Vec3(4);
  Counter entered, left;
  trigger.OnTriggerEnter += {entered, [&](Collider& piece) {
                               entered.Count();
                               Destroy(piece.Object());
                               // The third piece ends the collector from within the collector's
                               // own callback, so the simulation must get through the rest of the
                               // step without either of them.
                               if (entered.count == 3) Destroy(trigger.Object());
                             }};
  trigger.OnTriggerExit += {left, [&](Collider&) { left.Count(); }};
  for (int piece = 0; piece < 3; ++piece) {
    Box("piece", {0, 0, 0}).Object().AddComponent<Body>();
    Frames::RunFor(1);
  }
  EXPECT_EQ(entered.count, 3);
  // A piece that is destroyed on entering is not reported as leaving.
  EXPECT_EQ(left.count, 0);
}

TEST_F(PhysicsTest, AContactIsHeardAtBothEndsAsItBeginsGoesOnAndEnds) {
  // A wall that a walker, moved by hand, reaches, stands in for two frames, and leaves.
  Collider& wall = Box("wall", {3, 0, 0});
  wall.isTrigger = true;
  Collider& walker = Box("walker", {0, 0, 0});
  // A contact needs a body on one side at least. A kinematic one gives that without falling, so
  // the walker stays where the test puts it.
  walker.Object().AddComponent<Body>().kinematic = true;
  struct Heard : Tracked {
    std::string log;
  };
  Heard atWall, atWalker;
  // The callbacks hold `heard` by reference and write to the log of the end they are given.
  const auto listen = [](Collider& collider, Heard& heard) {
    collider.OnTriggerEnter +=
        {heard, [&heard](Collider& other) { heard.log += "enter " + other.Object().Name() + ";"; }};
    collider.OnTriggerStay += {heard, [&heard](Collider&) { heard.log += "stay;"; }};
    collider.OnTriggerExit +=
        {heard, [&heard](Collider& other) { heard.log += "exit " + other.Object().Name() + ";"; }};
  };
  listen(wall, atWall);
  listen(walker, atWalker);
  Frames::Step();
  EXPECT_EQ(atWall.log, "");
  // The wall begins at 2.5 and the walker reaches 0.5 ahead of its centre. At 2.5 it overlaps and
  // enters, the next two places are stays, and at 5.0 its back is at 4.5, clear of the wall's end
  // at 3.5. The second 5.0 shows that the exit is told only once.
  for (const float x : {2.5f, 2.6f, 2.7f, 5.0f, 5.0f}) {
    walker.GetTransform().SetPosition({x, 0, 0});
    Frames::Step();
  }
  EXPECT_EQ(atWall.log, "enter walker;stay;stay;exit walker;");
  EXPECT_EQ(atWalker.log, "enter wall;stay;stay;exit wall;");

  // Switching an end off ends the contact; without a body on either side there is none.
  walker.GetTransform().SetPosition({3, 0, 0});
  Frames::Step();
  // The walker has not moved and its collider is still on; losing the body alone must end the
  // contact. Two steps follow, so that a repeated exit would show in the log.
  walker.Object().GetComponent<Body>()->SetEnabled(false);
  Frames::Step();
  Frames::Step();
  EXPECT_EQ(atWall.log, "enter walker;stay;stay;exit walker;enter walker;exit walker;");
}

TEST_F(PhysicsTest, AnOverlapSphereFindsEveryColliderOfItsLayersWithinReach) {
  Box("near", {1, 0, 0});                                     // its face at 0.5
  Box("edge", {0, 2.4f, 0}).shape = Collider::Shape::Sphere;  // its surface at 1.9
  Box("far", {0, 0, 3});                                      // its face at 2.5
  // Sits right at the centre of the sphere but is in none of the expected lists: a trigger is not
  // found.
  Collider& sensor = Box("sensor", {0, 0, 0});
  sensor.isTrigger = true;
  Collider& guard = Box("guard", {-1, 0, 0});
  guard.Object().SetLayer(15);
  // A second collider on the same object. The search gives colliders, not objects, so the guard's
  // name is expected twice.
  Collider& second = guard.Object().AddComponent<Collider>();
  const auto names = [](const std::vector<Collider*>& found) {
    std::string text;
    for (const Collider* collider : found) text += collider->Object().Name() + " ";
    return text;
  };
  struct Case {
    float radius;
    uint32_t mask;
    std::string expected;
  };
  // The names are expected in the order the boxes were made, not by distance: "edge" at 1.9 stands
  // before "guard" at 0.5. The last case reaches 3 units, far enough for "far", but leaves out
  // layer 15 and with it the guard.
  for (const Case& c :
       {Case{0.4f, ~0u, ""}, Case{0.6f, ~0u, "near guard guard "}, Case{2, ~0u, "near edge guard guard "},
        Case{2, 1u << 15, "guard guard "}, Case{3, ~(1u << 15), "near edge far "}}) {
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, c.radius, c.mask)), c.expected) << c.radius << " " << c.mask;
  }
  // A collider switched off is no longer found, though its object and the other collider remain.
  second.SetEnabled(false);
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 0.6f, 1u << 15)), "guard ");
}

TEST_F(PhysicsTest, APointTestGivesTheOneColliderNearestTheCameraThatHoldsThePoint) {
  Collider& back = Box("back", {0, 0, 5});
  back.size = Vec3(4, 4, 1);
  Collider& front = Box("front", {1, 0, 2});
  // Nearer than "front" and over the same point, but a trigger, so the point test passes it by.
  Box("ghost", {1, 0, 0}).isTrigger = true;
  // A long bar turned 30 degrees: its tip lies where its unturned box would not reach.
  Collider& bar = Box("bar", {-5, 0, 0});
  bar.size = Vec3(4, 0.2f, 1);
  bar.GetTransform().SetRotation(glm::angleAxis(glm::radians(30.0f), Vec3(0, 0, 1)));
  Collider& coin = Box("coin", {5, 5, 0});
  coin.shape = Collider::Shape::Sphere;
  struct Case {
    Vec2 point;
    uint32_t mask;
    Collider* expected;
  };
  // A point 1.9 along the bar from its middle, just short of its end at 2. It comes to about
  // (-3.35, 0.95), while the unturned bar would reach only 0.1 above its middle.
  const Vec2 tip = Vec2(-5, 0) + 1.9f * Vec2(std::cos(glm::radians(30.0f)), std::sin(glm::radians(30.0f)));
  // Smaller z is nearer, so "front" wins over "back" at (1, 0) until the mask hides it. The point
  // (-3.1, 0) lies in the unturned bar but not in the turned one. The coin's radius is 0.5: (5.3,
  // 5.3) is 0.42 from its centre and inside, (5.4, 5.4) is 0.57 away and outside, though a box
  // would hold it.
  for (const Case& c : {Case{{1, 0}, ~0u, &front}, Case{{-1, 1}, ~0u, &back}, Case{{1, 0}, ~(1u << 2), &back},
                        Case{tip, ~0u, &bar}, Case{{-3.1f, 0}, ~0u, nullptr}, Case{{5.3f, 5.3f}, ~0u, &coin},
                        Case{{5.4f, 5.4f}, ~0u, nullptr}, Case{{9, 9}, ~0u, nullptr}}) {
    // Puts the front box on layer 2 just for the case whose mask leaves that layer out.
    front.Object().SetLayer(c.mask == ~0u ? 0 : 2);
    EXPECT_EQ(Physics::OverlapPoint(c.point, c.mask), c.expected) << c.point.x << ", " << c.point.y;
  }
}

TEST_F(PhysicsTest, AWorldColliderHearsEachPressWithItsPointer) {
  Collider& wall = Box("wall", {0, 0, 5});
  // Stands in for a camera: a hundred pixels make one unit, and the ray goes straight along z. So
  // (30, 20) becomes (0.3, 0.2), on the wall, which reaches 0.5 each way.
  Physics::SetPointerRay([](Vec2 screen) { return Ray{{screen.x / 100, screen.y / 100, 0}, {0, 0, 1}}; });
  PressLog down, clicked;
  wall.OnPointerDown += {down, &PressLog::Hear};
  wall.OnPointerClick += {clicked, &PressLog::Hear};
  for (const Vec2& at : {Vec2(10, 10), Vec2(30, 20)}) {
    Input::PressFinger(0, at);
    // The input frame comes before the step, so that the step finds the new press; the release
    // below goes the same way and completes the click.
    Input::NextFrame();
    Frames::Step();
    Input::ReleaseFinger(0, at);
    Input::NextFrame();
    Frames::Step();
  }
  ASSERT_EQ(down.heard.size(), 2u);
  EXPECT_EQ(down.heard[0].position, Vec2(10, 10));
  EXPECT_EQ(down.heard[1].position, Vec2(30, 20));
  // Each press has its own finger id, though both come from finger 0, and a click carries the id
  // of the press that began it.
  EXPECT_NE(down.heard[0].finger, down.heard[1].finger);
  ASSERT_EQ(clicked.heard.size(), 2u);
  EXPECT_EQ(clicked.heard[1].finger, down.heard[1].finger);
  // Becomes a ray at (9, 9), which misses the wall, so the count of presses stays at two.
  Input::PressFinger(0, {900, 900});
  Input::NextFrame();
  Frames::Step();
  EXPECT_EQ(down.heard.size(), 2u);
}

}  // namespace
