#include "mining/biomes/special/GasController.h"

#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"

void GasController::SetGasPresent(const BlockData* blockData, bool force) {
  CurrentGasBlock = blockData;
  if (force || HasGasToUse) RemoveGas();
  HasGasToUse = true;
  // TODO(effects): spawn the gas's visual from its GasControllerData row
}

void GasController::RemoveGas() {
  HasGasToUse = false;
  // TODO(effects): destroy the gas's visual
}

const BlockData* GasController::ConsumeGas() {
  HasGasToUse = false;
  return CurrentGasBlock;
}

void GasController::CheckBiomeChange() {
  if (HasGasPresent()) RemoveGas();
}

void GasController::OnInstanceInit() {
  M8::SingletonBehaviour<GasController>::OnInstanceInit();
  FollowBiomeController();
}

void GasController::Update() { FollowBiomeController(); }

void GasController::FollowBiomeController() {
  // Each main scene brings its own biome controller; the one of the first scene is gone after a reload.
  if (!BiomeController::IsAlive()) return;
  const Ref<BiomeController> controller = BiomeController::Instance();
  if (followed && followed.Get() == controller.Get()) return;
  followed = controller;
  controller->BiomeChange += {this, &GasController::CheckBiomeChange};
}
