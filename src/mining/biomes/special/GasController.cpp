/*
 * Holds the one gas that may be present and shows its look on the wall. GasControllerData maps a
 * gas block to its template, and GasController spawns that template and removes it at a change of
 * biome. Since the biome controller is replaced with the scene, Update keeps checking which one to
 * listen to.
 */
#include "mining/biomes/special/GasController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "mining/BlockData.h"
#include "mining/BlockManagerData.h"
#include "mining/biomes/Biome.h"
#include "mining/biomes/BiomeController.h"

const GasControllerData::GasItem* GasControllerData::GetGasForBlockIndex(const BlockData* blockData) const {
  const auto found = blockToGasItems.find(blockData);
  return found == blockToGasItems.end() ? nullptr : found->second;
}

void GasControllerData::OnInit() {
  // The map points into GasItemDefinition, so that list must not grow or shrink after this without
  // running OnInit again. If two items name the same block, the later one wins.
  blockToGasItems.clear();
  for (const GasItem& item : GasItemDefinition) {
    if (item.blockData) blockToGasItems[item.blockData] = &item;
  }
}

void GasControllerData::Register() {
  Resources::RegisterAsset<GasControllerData>(Path(), [] {
    auto data = std::make_shared<GasControllerData>();
    data->emptyGasCompressorIcon = "effects/gas_compressor";
    if (const BlockManagerData* blocks = BlockManagerData::Instance()) {
      data->GasItemDefinition.push_back({blocks->hydrogen.Get(), "Biomes/Gas/Hydrogen", "effects/gas_hydrogen"});
    }
    return data;
  });
}

void GasController::SetGasPresent(const BlockData* blockData, bool force) {
  CurrentGasBlock = blockData;
  // With `force` the old look is cleared even when no gas is marked present.
  if (force || HasGasToUse) RemoveGas();
  // Must come after RemoveGas, which sets the flag to false.
  HasGasToUse = true;
  const GasControllerData* gases = GasControllerData::Instance();
  const GasControllerData::GasItem* gas = gases ? gases->GetGasForBlockIndex(blockData) : nullptr;
  // A gas with no entry or no registered template still counts as present; it just has no look.
  if (gas && Resources::HasTemplate(gas->GasPrefab)) {
    if (GameObject* made = Resources::Instantiate(gas->GasPrefab)) gasGameObjectSpawned = *made;
  }
}

void GasController::RemoveGas() {
  // CurrentGasBlock keeps its value, so this flag is what makes HasGasPresent answer no.
  HasGasToUse = false;
  if (gasGameObjectSpawned) Destroy(*gasGameObjectSpawned);
  gasGameObjectSpawned = {};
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
  // Stops a second subscription to the same controller, since this runs at each update.
  if (followed && followed.Get() == controller.Get()) return;
  followed = controller;
  controller->BiomeChange += {this, &GasController::CheckBiomeChange};
}
