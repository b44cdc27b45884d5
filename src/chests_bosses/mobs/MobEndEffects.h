#pragma once

/// Registers what some defeated mobs leave behind, each made from helpers that their templates wire together: the
/// unicorn's enchant on the wall, the bee queen's swarm and the Rududoze creep's wake-up call to Rududoze himself.
void RegisterMobEndEffects();
