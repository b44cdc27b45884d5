#include "game/GameManagerData.h"

#include "engine/data/Archive.h"

void GameManagerData::Describe(Archive& archive) { archive("hudShieldIconConfigs", hudShieldIconConfigs); }
