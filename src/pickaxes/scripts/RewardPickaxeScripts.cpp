#include "pickaxes/scripts/RewardPickaxeScripts.h"

#include "engine/core/Chance.h"
#include "game/GameData.h"
#include "game/GameLogic.h"
#include "game/StatController.h"
#include "mining/wall/BlockLevelManager.h"
#include "pickaxes/PickaxeControllerData.h"
#include "pickaxes/PickaxeData.h"

namespace {

/// The origin of a pickaxe's stat: its content id.
std::string OriginOf(ContentRef<PickaxeData> PickaxeControllerData::* pickaxe) {
  const PickaxeControllerData* data = PickaxeControllerData::Instance();
  const PickaxeData* named = data ? (data->*pickaxe).Get() : nullptr;
  return named ? named->id : std::string();
}

}  // namespace

void ChestPickaxeScript::Start() {
  if (GameData::IsAlive()) {
    GameData& game = *GameData::Instance();
    game.TouchPickEvent += {this, &ChestPickaxeScript::RollForSingleBlockDouble};
    game.SwingPickEvent += {this, &ChestPickaxeScript::RollForSingleBlockDouble};
  }
  if (BlockLevelManager::IsAlive()) {
    BlockLevelManager::Instance()->BlockChange += {this, &ChestPickaxeScript::CheckBlockBreakEvent};
  }
  subscribed = true;
}

void ChestPickaxeScript::RollForSingleBlockDouble(double, std::string, bool, double) {
  if (Chance::Value() > DoubleChance) return;
  StatController::UpdatePlayerStat(Stat::BlockAdder, OriginOf(&PickaxeControllerData::chestPickaxe), 1, true);
}

void ChestPickaxeScript::CheckBlockBreakEvent() {
  StatController::RemoveStatModifier(Stat::BlockAdder, OriginOf(&PickaxeControllerData::chestPickaxe));
}

void ChestPickaxeScript::OnDestroy() {
  if (!subscribed) return;
  if (GameData::IsAlive()) {
    GameData& game = *GameData::Instance();
    game.TouchPickEvent -= {this, &ChestPickaxeScript::RollForSingleBlockDouble};
    game.SwingPickEvent -= {this, &ChestPickaxeScript::RollForSingleBlockDouble};
  }
  if (BlockLevelManager::IsAlive()) {
    BlockLevelManager::Instance()->BlockChange -= {this, &ChestPickaxeScript::CheckBlockBreakEvent};
  }
  if (!GameLogic::IsQuitting) CheckBlockBreakEvent();
}

void FirePickaxeScript::Start() {
  PickaxePowerController::PickaxePowerEvent += {this, &FirePickaxeScript::CheckPickaxePower};
}

void FirePickaxeScript::CheckPickaxePower(PowerState state) {
  const std::string origin = OriginOf(&PickaxeControllerData::firePickaxe);
  if (state == PowerState::Active) {
    powerRunning = true;
    StatController::UpdatePlayerStat(Stat::BlockAdder, origin, 2, true);
  } else if (state == PowerState::End && powerRunning) {
    powerRunning = false;
    StatController::RemoveStatModifier(Stat::BlockAdder, origin);
  }
}

void FirePickaxeScript::OnDestroy() {
  PickaxePowerController::PickaxePowerEvent -= {this, &FirePickaxeScript::CheckPickaxePower};
  // Gone in the middle of its power: the triple pay must not outlive it.
  if (powerRunning && !GameLogic::IsQuitting) {
    StatController::RemoveStatModifier(Stat::BlockAdder, OriginOf(&PickaxeControllerData::firePickaxe));
  }
}
