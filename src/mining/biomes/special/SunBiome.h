#pragma once

#include "mining/biomes/Biome.h"

class SunBiomeData;

/// The sun. The hotter the player, the more often blocks come from the overheated table; during the tritium pickaxe's
/// power at high heat they all come from the tritium table.
class SunBiome : public Biome {
 public:
  /// Heat from which the tritium power draws from the tritium table.
  static constexpr float TRITIUM_HEAT = 80;

  const SunBiomeData* sunBiomeData = nullptr;
  /// Built once from the definition; travels rebuild only the main tables.
  BiomeBlockDrop overheatedBlockTable;
  BiomeBlockDrop tritiumBlockTable;
  bool tritiumPickaxePowerActive = false;

  /// The overheated table's share of rolls at a heat: heat / (heat + 10), none at no heat.
  static float OverheatChance(float heat) { return heat > 0 ? heat / (heat + 10) : 0; }

  void DisableBlockData(const BlockData* blockData) override;
  void EnableBlockData(const BlockData* blockData) override;
  std::vector<BlockPtr>& GetBlocksToRoll() override;
  void Init(const BiomeData* definition) override;

  /// While the tritium pickaxe is equipped, its power being active switches the tritium table on.
  void PickaxePowerChangeState(PowerState state) override;
};
