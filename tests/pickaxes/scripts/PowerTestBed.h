/*
 * Equips a pickaxe by unlocking it, swapping its game object in and stepping two frames, then
 * finds the script that came with it and drives the power through its states. The helpers can be
 * static because they reach the running game through its singletons; the member game is what
 * brings that game up, anew for each test.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/StatController.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "tests/support/MainGame.h"

/// The game, with a way to hold a pickaxe as its equip button would and to fire and end its power.
class PowerTestBed : public testing::Test {
 protected:
  static void Hold(const ContentRef<PickaxeData>& pickaxe) {
    auto& data = const_cast<PickaxeData&>(*pickaxe.Get());
    PickaxeController::Instance()->UnlockPickaxe(data, false);
    PickaxeGO_Controller::pickaxeGameObjectSwap(data, Vec3(0));
    Frames::Step(2);
  }
  static void Hold(const char* id) { Hold(ContentRef<PickaxeData>(id)); }
  template <class Script>
  static Script& Held(const char* id) {
    Hold(id);
    Script* script = World::Get().FindFirst<Script>();
    // An exception, because a fatal gtest assertion cannot leave a function that returns a value,
    // and there is no script to refer to.
    if (!script) throw std::runtime_error(std::string("the wiring gives ") + id + " no such script");
    return *script;
  }
  static void Fire() { PickaxePowerController::SetState(PowerState::Active); }
  static void End() { PickaxePowerController::SetState(PowerState::End); }
  static float StatOf(Stat stat) { return StatController::Get(stat); }

  MainGame game;
};
