/*
 * Names the shield icon fields for the archive and finds the icon row that fits the shield state
 * chosen in the save.
 */
#include "mining/biomes/special/RududozeBiome.h"

#include <algorithm>

#include "engine/data/Archive.h"
#include "game/GameManagerData.h"
#include "save/SaveData.h"

void HUDShieldIconConfig::Describe(Archive& archive) {
  // The quoted names are the keys of the stored data, so renaming one cuts it off from data
  // already written.
  archive("playerShieldState", playerShieldState);
  archive("eliteSprite", eliteSprite);
  archive("defaultSprite", defaultSprite);
}

const HUDShieldIconConfig* RududozeStateManager::GetHUDShieldIconConfig() const {
  const GameManagerData* config = GameManagerData::Instance();
  if (!config || !SaveData::HasInstance()) return nullptr;
  return ConfigFor(config->hudShieldIconConfigs, SaveData::Instance().ruduDozeStateSelected);
}

const HUDShieldIconConfig* RududozeStateManager::ConfigFor(const std::vector<HUDShieldIconConfig>& rows,
                                                           RududozeState state) {
  const auto found = std::ranges::find(rows, state, &HUDShieldIconConfig::playerShieldState);
  // Points into `rows`, so it holds only while that list is unchanged.
  return found == rows.end() ? nullptr : &*found;
}
