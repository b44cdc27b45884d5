#pragma once

#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "mining/BlockData.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"
#include "pickaxes/PickaxeScript.h"
#include "pickaxes/power/PickaxePowerController.h"
#include "presentation/audio/AudioManager.h"
#include "tests/support/Frames.h"
#include "tests/support/MainGame.h"

/// The game with a themed pickaxe in hand, for the tests of the pickaxes' powers.
class ThemedPickaxeBed {
 public:
  /// Owns and holds the pickaxe, as its equip button would, and lets its scripts start.
  static void Hold(std::string_view id) {
    auto& data = const_cast<PickaxeData&>(*ContentRef<PickaxeData>(std::string(id)).Get());
    PickaxeController::Instance()->UnlockPickaxe(data, false);
    PickaxeGO_Controller::pickaxeGameObjectSwap(data, Vec3(0));
    Frames::Step(2);
  }
  template <class Script>
  static Script& Held(std::string_view id) {
    Hold(id);
    auto* script = World::Get().FindFirst<Script>();
    if (!script) throw std::runtime_error("the wiring gives the pickaxe no such script");
    return *script;
  }
  static void Fire() { PickaxePowerController::SetState(PowerState::Active); }
  static void End() { PickaxePowerController::SetState(PowerState::End); }

  /// The looping sources still free: all taken and handed back again.
  static int FreeLoopingSources() {
    std::vector<AudioSource*> taken;
    while (AudioSource* source = AudioManager::GetInterruptableAudioSource()) taken.push_back(source);
    for (AudioSource* source : taken) AudioManager::ReturnInterruptableAudioSource(source);
    return static_cast<int>(taken.size());
  }

  /// Counts the wall's breaks while it lives.
  struct BreakCounter {
    std::shared_ptr<int> count = std::make_shared<int>(0);
    BreakCounter() {
      BlockLevelManager& wall = *BlockLevelManager::Instance();
      wall.OnBlockBreak += {wall, [count = count](const BlockData*) { ++*count; }};
    }
    int Breaks() const { return *count; }
  };

  MainGame game;
};
