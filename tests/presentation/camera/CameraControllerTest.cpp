/*
 * Tests which camera answers for a role, and how a quake rolls the main camera. Controllers enter
 * their definitions into a shared table, and the static calls look cameras up and switch them
 * there, so the work of one controller is visible without naming it. The quake tests check the
 * roll arithmetic with fixed draws first, then the running animation on a virtual clock.
 */
#include <gtest/gtest.h>

#include "engine/gfx/CameraComponent.h"
#include "engine/scene/GameObject.h"
#include "presentation/camera/CameraController.h"
#include "tests/support/Frames.h"

namespace {

using Type = CameraController::CameraType;

CameraComponent& MakeCamera(const char* name) { return GameObject::Create(name).AddComponent<CameraComponent>(); }

/// A controller whose definitions are filled after it was made, as a scene's builder does.
CameraController& MakeController(std::vector<CameraController::CameraDefinition> definitions) {
  auto& controller = GameObject::Create("CameraController").AddComponent<CameraController>();
  controller.CameraDefinitions = std::move(definitions);
  // Registration comes after the list is filled, since the roles are taken from it.
  controller.Register();
  return controller;
}

TEST(CameraControllerTest, TheFirstControllerKeepsARoleAndDestroyingTheOtherRemovesEveryRoleItNames) {
  Frames::UseVirtualClock();
  CameraComponent& wall = MakeCamera("Wall");
  CameraComponent& other = MakeCamera("Other");
  CameraComponent& mobs = MakeCamera("Mobs");
  CameraController& first = MakeController({{Type::Main, wall}});
  CameraController& second = MakeController({{Type::Main, other}, {Type::Mob, mobs}});
  EXPECT_EQ(CameraController::Instance.Get(), &first);
  EXPECT_EQ(CameraController::GetCameraOfType(Type::Main), &wall);
  EXPECT_EQ(CameraController::GetCameraOfType(Type::Mob), &mobs);
  EXPECT_EQ(CameraController::GetCameraOfType(Type::UI), nullptr);

  CameraController::SetCameraState(Type::Mob, false);
  EXPECT_FALSE(mobs.Enabled());
  CameraController::SetCameraState(Type::UI, false);  // no camera, no change

  // Roles are cleared by type, whoever filled them: the second controller names Main and Mob, so
  // the wall camera loses Main although it and its controller still exist.
  DestroyImmediate(second.Object());
  EXPECT_FALSE(CameraController::Instance);
  EXPECT_EQ(CameraController::GetCameraOfType(Type::Main), nullptr) << "also the role the first one registered";
  EXPECT_EQ(CameraController::GetCameraOfType(Type::Mob), nullptr);
}

// Angles run from 0 to 360, so 352 means -8 degrees. Below -5 the step lies between 50 and 100
// degrees a second, above 10 between -100 and -50, and otherwise between -100 and 100. The limits
// themselves, 355 and 10, still belong to the middle range.
TEST(CameraQuakeTest, TheRollIsPushedBackTowardZeroPastTenDegreesOneWayAndFiveTheOther) {
  struct Case {
    float z, draw, degrees;
  };
  // One second at a draw of 0 or 1 shows the ends of each range.
  for (const Case c : {Case{352, 0, 50}, Case{352, 1, 100}, Case{12, 0, -100}, Case{12, 1, -50}, Case{0, 0, -100},
                       Case{0, 1, 100}, Case{355, 0, -100}, Case{10, 1, 100}}) {
    EXPECT_FLOAT_EQ(cameraAnimation::RollStep(c.z, c.draw, 1), c.degrees) << c.z << " " << c.draw;
  }
}

TEST(CameraQuakeTest, AQuakeShakesUntilItsTimeThenSettlesToNoRotationAndASecondRequestIsIgnored) {
  Frames::UseVirtualClock();
  auto& animation = GameObject::Create("MainCamera").AddComponent<cameraAnimation>();
  Frames::Step();
  EXPECT_EQ(cameraAnimation::Registered.Get(), &animation);

  animation.TNTQuake(0.5f, 0.1f);
  animation.TNTQuake(5, 5);
  Frames::RunFor(0.3);
  EXPECT_TRUE(animation.quakeOn);
  EXPECT_NE(animation.Object().GetTransform().LocalEulerAngles().z, 0);
  // This is 0.55 seconds in, past the 0.5 of the first quake but far inside the 5 of the ignored
  // request.
  Frames::RunFor(0.25);
  EXPECT_FALSE(animation.quakeOn) << "the second request did not lengthen the first";
  // The end of the quake is not yet rest: the roll gets another 0.2 seconds to come back, and must
  // then be exactly zero.
  Frames::RunFor(0.2);
  EXPECT_EQ(animation.Object().GetTransform().LocalEulerAngles(), Vec3(0));

  animation.pickaxePowerFireShake(true);
  animation.EndQuake();
  EXPECT_FALSE(animation.quakeOn);
}

}  // namespace
