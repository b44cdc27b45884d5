#pragma once

#include <gtest/gtest.h>

#include "chests_bosses/BossesAndMobsFeature.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "chests_bosses/mobs/MobControllerNew.h"
#include "content/ContentLoader.h"
#include "engine/gfx/CameraComponent.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "foundation/TimerController.h"
#include "presentation/camera/CameraController.h"
#include "save/SaveData.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Frames.h"

/// The real content and templates, with the timers, the mob controller and the boss controller standing.
class BossAndMobFixture : public testing::Test {
 protected:
  void SetUp() override {
    Frames::UseVirtualClock();
    ContentLoader::RegisterContent();
    RegisterBossAndMobTemplates();
    TimerController::CreateSingleton();
    MobControllerNew::CreateSingleton();
    BossControllerNew::CreateSingleton();
    Frames::Step();
  }

  static BossControllerNew& Bosses() { return *BossControllerNew::Instance(); }

  /// The main camera before the wall, as the main scene stands it, through which presses reach the world.
  static CameraComponent& StandCamera() {
    Input::Resize({540, 960});
    Input::NextFrame();
    GameObject& object = GameObject::Create(std::string(CameraComponent::mainName));
    object.GetTransform().SetPosition({0, 0, -10});
    auto& camera = object.AddComponent<CameraComponent>();
    auto& controller = object.AddComponent<CameraController>();
    controller.CameraDefinitions = {{CameraController::CameraType::Main, camera}};
    controller.Register();
    return camera;
  }

  /// A finger put down on the screen where `world` shows through `camera`, held for `frames`, then lifted.
  static void TapWorld(const CameraComponent& camera, Vec3 world, int frames = 1) {
    const Vec2 surface(Input::ScreenSize());
    const Vec3 screen = camera.Placed().WorldToScreenPoint(world, surface);
    const Vec2 window(screen.x, surface.y - screen.y);
    Input::PressFinger(0, window);
    for (int frame = 0; frame < frames; ++frame) {
      Input::NextFrame();
      Frames::Step();
    }
    Input::ReleaseFinger(0, window);
    Input::NextFrame();
    Frames::Step();
  }

  TemporaryDataDirectory folder;
};
