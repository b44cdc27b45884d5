#pragma once

#include <memory>

class Biome;
class BiomeData;

/// The run-time biome for a definition: the class of its rules for the plains, the sun, the blighted planet and the
/// Rududoze lair, the plain `Biome` for the rest.
std::unique_ptr<Biome> CreateBiome(const BiomeData& definition);
