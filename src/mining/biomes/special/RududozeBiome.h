#pragma once

#include "mining/biomes/Biome.h"

/// The Rududoze's lair. It follows the ordinary rules; its definition is what keeps its wall from yielding blocks.
class RududozeBiome : public Biome {};
