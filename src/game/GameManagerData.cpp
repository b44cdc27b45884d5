/*
 * Hands the shield-icon table to an archive, row by row in effect, with each field keyed by its
 * member's name.
 */
#include "game/GameManagerData.h"

#include "engine/data/Archive.h"

void HUDShieldIconConfig::Describe(Archive& archive) {
  archive("playerShieldState", playerShieldState);
  archive("eliteSprite", eliteSprite);
  archive("defaultSprite", defaultSprite);
}

void GameManagerData::Describe(Archive& archive) { archive("hudShieldIconConfigs", hudShieldIconConfigs); }
