#pragma once

#include "content/ContentLoader.h"
#include "game/GameData.h"
#include "game/items/PPSItemManager.h"

/// The real content with the gear manager set up over it, as the game has them once it has loaded.
inline void PrepareGear() {
  ContentLoader::RegisterContent();
  GameData::Instance();
  PPSItemManager::Instance()->Setup();
  PPSItemManager::Instance()->Init();
}
