#pragma once

class SkillEntity;

/// What the ascension skills open beyond their stats: the extra chest slot, the extra ability slot, the upgraded
/// biomes, the store's auto-buyers and the picks per second that two masters add for the pickaxes owned. The stats come
/// and go with the skill's level like any skill's; these effects are set again from the saved levels at each start and
/// after every purchase, so a load always finds them.
class AscensionSkillEffects {
 public:
  /// Every ascension skill's effect, from the saved levels.
  static void ApplyAll();
  /// The effect of one skill at its saved level; nothing for a skill without one.
  static void Apply(const SkillEntity& skill);

  /// The master of the market lets the store buy gear by itself.
  static bool StoreAutoBuyerUnlocked();
  /// The master of roads and portals buys and travels to the next biome by itself.
  static bool AutoBiomeBuyerUnlocked();
};
