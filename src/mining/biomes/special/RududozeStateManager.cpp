/*
 * Looks up the icon row for the shield state chosen in the save; the first match wins, and the
 * pointer leads into the shared configuration.
 */
#include "mining/biomes/special/RududozeStateManager.h"

#include "game/GameManagerData.h"
#include "save/SaveData.h"

const HUDShieldIconConfig* RududozeStateManager::GetHUDShieldIconConfig() {
  const GameManagerData* config = GameManagerData::Instance();
  if (!config || !SaveData::HasInstance()) return nullptr;
  const RududozeState chosen = SaveData::Instance().ruduDozeStateSelected;
  for (const HUDShieldIconConfig& row : config->hudShieldIconConfigs) {
    if (row.playerShieldState == chosen) return &row;
  }
  return nullptr;
}
