#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "content/ContentRef.h"
#include "engine/core/Tracked.h"
#include "engine/data/Enum.h"
#include "foundation/FEntity.h"
#include "game/Stat.h"

class Archive;
class BlockData;
class SaveData;
struct SkillTreeSkillSaveData;

class SkillTreeEntity;

/// The skills that other features ask for by kind rather than by id. A skill of no such kind is `None`.
ENUM(SkillType, int32_t, None, CritUnlocked, TapAndHoldEnable, StoreDiscount, ChestRareGuarantee, AbilitySwapEnable,
     FurnaceDuping, FurnaceDupeMultiplier)

/// The skill trees as older saves and screens number them.
ENUM(SkillTree, int32_t, Mining, Fortune, Treasure, Power, Idle)

/// One stat that a skill raises, by `perLevel` for each level bought, in the stat's own unit.
struct SkillStatBonus {
  Stat stat = Stat::Luck;
  float perLevel = 0;

  void Describe(Archive& archive);
};

/// A skill tree: a grid of skills, three wide, whose top middle skill is where the tree starts.
class SkillTreeEntity : public FEntity {
 public:
  std::string_view LOC_PREFIX() const override { return "SKILLS/"; }

  SkillTree legacyTree = SkillTree::Mining;
  Picture icon;

  void Describe(Archive& archive);
};

/// A skill of a skill tree: its price, its levels, the skills it waits for and the stats it raises.
class SkillEntity : public FEntity {
 public:
  std::string_view LOC_PREFIX() const override { return "SKILLS/"; }

  /// Bought at least once in the current save, or in `save`.
  bool IsUnlocked() const;
  bool IsUnlocked(const SaveData& save) const;
  /// The saved level; 0 without a record.
  int32_t Level() const;
  /// The skill's record in the current save; none without one unless `create` is set.
  SkillTreeSkillSaveData* GetSkillTreeSkillSaveData(bool create) const;
  /// The price of the next level: `cost` times `costGrowth` for each level already bought, rounded down, at least 1.
  int32_t CostOfNextLevel() const;
  bool IsMaxed() const { return Level() >= maxLevel; }
  /// Nothing is cached: each read goes to the current save, so a load or a reset is always seen.
  void ResetCache() {}

  Picture icon;
  TermKey descriptionTerm;
  /// The currency and price of the first level; each further level costs `costGrowth` times more.
  ContentRef<BlockData> costBlock;
  int32_t cost = 1;
  float costGrowth = 1;
  int32_t maxLevel = 1;
  /// The skills that must be unlocked first.
  std::vector<ContentRef<SkillEntity>> prerequisites;
  SkillType skillType = SkillType::None;
  /// Set under the skill's id, so that they come and go with it.
  std::vector<SkillStatBonus> stats;
  /// Where the skill sits: its tree, and its row (0 at the top) and column (0 to 2) in that tree. Ascension skills
  /// have no tree.
  ContentRef<SkillTreeEntity> tree;
  int32_t row = 0;
  int32_t column = 0;

  /// The value of `bonus` at the saved level.
  float StatValue(const SkillStatBonus& bonus) const { return bonus.perLevel * static_cast<float>(Level()); }

  void Describe(Archive& archive);
};

/// A skill of the ascension tree, bought with ascension crystals.
class AscensionSkillEntity : public SkillEntity {
 public:
  bool GenerateEnumShortcuts() const override { return true; }

  // The named accessors, one for each entry of the tables.
#include "content/AscensionSkillEntityAccessors.inc"
};

class AddedChestSlotAscensionSkillEntity : public AscensionSkillEntity {};
class AscensionAbilitySlotSkillEntity : public AscensionSkillEntity {};
class MasterOfTheMarketAscensionSkillEntity : public AscensionSkillEntity {};
class MasterofRoadsandPortalsAscensionSkillEntity : public AscensionSkillEntity {};
class PearlCollectorAscensionSkillEntity : public AscensionSkillEntity {};
