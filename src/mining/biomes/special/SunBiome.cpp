/*
 * Picks which drop table the sun biome rolls its blocks from. Init builds two extra tables beside
 * the base class's, power changes set a flag, and GetBlocksToRoll reads that flag together with
 * the current heat and luck at each call. Init must have run with a sun definition, or the extra
 * tables stay empty.
 */
#include "mining/biomes/special/SunBiome.h"

#include "foundation/ResourceManager.h"
#include "game/StatController.h"
#include "mining/BiomeData.h"
#include "pickaxes/PickaxeController.h"
#include "pickaxes/PickaxeData.h"

namespace {

void UpdateAll(BiomeBlockDrop& drop) {
  for (auto* table : {&drop.defaultBlocksDropTable, &drop.luckBlocksDropTable}) {
    for (const BlockPtr& block : *table) block->UpdateStats();
  }
}

}  // namespace

void SunBiome::PickaxePowerChangeState(PowerState state) {
  const PickaxeData* tritium = PickaxeData::TritiumPickaxe();
  if (tritium && PickaxeController::ActivePickaxe() == tritium) tritiumPickaxePowerActive = state == PowerState::Active;
}

// With a definition of another type the cast gives null, and only the base set-up is done.
void SunBiome::Init(const BiomeData* definition) {
  sunBiomeData = dynamic_cast<const SunBiomeData*>(definition);
  Biome::Init(definition);
  if (!sunBiomeData) return;
  overheatedBlockTable = sunBiomeData->GetBiomeBlockDrop(sunBiomeData->overHeatedBiomeBlockDropConfigForUpgrade);
  tritiumBlockTable = sunBiomeData->GetBiomeBlockDrop(sunBiomeData->overHeatedTritiumBlockDropConfig);
  UpdateAll(overheatedBlockTable);
  UpdateAll(tritiumBlockTable);
}

// The tritium power comes first and leaves nothing to chance. Otherwise heat 10 gives the
// overheated table 10 / 20, half of the rolls, and heat 90 gives it 90%.
std::vector<BlockPtr>& SunBiome::GetBlocksToRoll() {
  const float luck = StatController::Get(Stat::Luck);
  const float heat = StatController::Get(Stat::Overheat);
  if (tritiumPickaxePowerActive && heat >= TRITIUM_HEAT) return tritiumBlockTable.GetBlocksToRoll(luck);
  if (heat > 0 && ResourceManager::rand().NextDouble() <= OverheatChance(heat)) {
    return overheatedBlockTable.GetBlocksToRoll(luck);
  }
  return Biome::GetBlocksToRoll();
}

void SunBiome::DisableBlockData(const BlockData* blockData) {
  Biome::DisableBlockData(blockData);
  overheatedBlockTable.DisableBlockData(blockData);
}

void SunBiome::EnableBlockData(const BlockData* blockData) {
  Biome::EnableBlockData(blockData);
  overheatedBlockTable.EnableBlockData(blockData);
}
