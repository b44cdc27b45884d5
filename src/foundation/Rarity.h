#pragma once

#include <cstdint>

/// How rare an item is.
enum class Rarity : int32_t { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };
