#pragma once

#include <cstdint>

#include "engine/data/Enum.h"

/// How rare a thing is; the numbers stand in saves.
ENUM(Rarity, int32_t, Common = 0, Rare = 1, Epic = 2, Legendary = 3)
