#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "content/ContentRef.h"
#include "engine/core/Tracked.h"
#include "foundation/FEntity.h"

class Archive;
class BlockData;
class SaveData;
struct SkillTreeSkillSaveData;

/// A skill of a skill tree: its price, its levels and the skills it waits for.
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
