#pragma once

#include <string>

#include "game/Stat.h"

/// How a screen writes the value of a player's stat, so that the statistics and the skills read a stat alike.
namespace StatText {

/// The unit a stat's value is counted in, as the game reads the value.
enum class Unit { Percent, Count, Seconds };

/// Seconds for the pickaxe fire's stats; whole units for the stats the game counts in units, by their rules or, for
/// a stat without rules, by what the game does with it; percent for the rest.
Unit UnitOf(Stat stat);

/// Whether the game takes only the whole part of the stat's value: a number of blocks, taps, swings, pearls, levels
/// or slots. Such a stat reads whole, as it acts ("2" for 2.29), never with the fraction the game drops.
bool CountedWhole(Stat stat);

/// What the value adds, with its unit: "+25%", "+2", "+30s", and "0", "0%" or "0s" for nothing.
std::string Plus(Stat stat, double value);
/// The value without its sign or unit, for a sentence of its own ("2 fewer blocks per chest"): whole for a stat
/// counted whole, else as a rate.
std::string Amount(Stat stat, double value);

}  // namespace StatText
