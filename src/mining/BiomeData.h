#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/ContentRef.h"
#include "engine/core/Tracked.h"
#include "foundation/FEntity.h"
#include "mining/BlockData.h"
#include "mining/BlockSaveData.h"
#include "mining/biomes/Biome.h"
#include "ui/legacy/ChatBoxData.h"

class AchievementEntity;
class Archive;
class AscensionSkillEntity;
class MobData;
class PickaxeData;
class SaveData;
class SeasonEntity;
class SkillEntity;

/// A biome's block table.
struct BiomeBlockDropConfig {
  std::vector<BlockConfig> defaultBlocks;

  void Describe(Archive& archive);
};

struct BiomeMobDropConfig {
  std::vector<MobConfig> defaultMobs;

  void Describe(Archive& archive);
};

/// Blocks a biome adds while a season runs.
struct BiomeSeasonalBlockConfig {
  ContentRef<SeasonEntity> seasonEntity;
  std::vector<BlockConfig> blockConfigs;

  void Describe(Archive& archive);
};

/// An authored price: so many of one block.
struct ItemCostConfig {
  ContentRef<BlockData> blockData;
  int32_t cost = 0;

  void Describe(Archive& archive);
};

/// A place to mine, with its blocks, mobs, look and unlock rules.
class BiomeData : public FEntity {
 public:
  std::string_view LOC_PREFIX() const override { return "BIOMES/"; }
  bool GenerateEnumShortcuts() const override { return true; }
  /// Whether the wall gives blocks here now: never while disabled or coming soon, a prestige biome only from its
  /// level on, a teleport biome only from its gate.
  virtual bool CanGetBlocksFromIt() const;
  /// True for a biome without a prestige gate; else the prestige level has reached it.
  bool IsValidForPrestige() const;
  /// What a locked pickaxe of this biome says about getting it: the biome's own text, or that the biome must be
  /// unlocked first, by name.
  std::string pickaxeLockedInfoTranslated() const;

  /// The block table in use: the upgraded one once the biome is upgraded.
  const BiomeBlockDropConfig& GetBiomeBlockDropConfig() const;
  /// Whether the player bought the biome's upgrade skill.
  bool IsUpgraded() const;
  /// The blocks of this biome that chests (and daily gifts) can give now, in block order: marked as chest drops,
  /// seasonal ones only in their season, and those of the upgraded wall only once the biome is upgraded.
  std::vector<const BlockData*> ChestBlocks() const;
  /// The blocks that stand in exactly one of the plain and the upgraded table; none without an upgrade.
  std::vector<const BlockData*> GetOnlyUpgradedBlocks() const;
  /// The biome's own blocks (neither special, mythical nor a soul), in block order; while its upgrade is still to be
  /// bought, without those only the upgraded wall has.
  std::vector<const BlockData*> GetBlockDatasAffiliatedWithBiome() const;
  /// Builds the default and the luck table of a block table, each with blocks of its own.
  BiomeBlockDrop GetBiomeBlockDrop(const BiomeBlockDropConfig& config) const;
  /// The blocks of the table in use, in its order, each once.
  std::vector<const BlockData*> GetBlockDatasThatCanDropForBiome() const;

  /// The biomes either side of this one in the configuration's collection; none past either end.
  const BiomeData* GetPreviousBiomeData() const;
  const BiomeData* GetNextBiomeData() const;
  /// The map button as it stands in another save: the upgraded one once that save has the upgrade skill.
  Picture GetBiomeButtonPrefabForSave(const SaveData& save) const;
  /// Not disabled, and the save says it was unlocked or opened at least once (a reset since does not matter). Asking
  /// makes no record.
  bool HasBiomeUnlockedBefore() const;
  /// Whether the block inventory gives the biome a section: an open main-chain biome, or any biome whose blocks the
  /// player holds, never a seasonal one; a prestige biome also once its level allows it.
  bool CanShowSectionInUI() const;
  /// Opens the biome for `seconds` (whole ones) and travels there with its transition, locked or not. For content
  /// and controls that send the player somewhere for a while.
  void SetBiomeWithTimer(float seconds) const;

  bool shouldAlwaysBeUnlocked = false;
  bool hasCustomPickaxeLockedInfoTerm = false;
  TermKey customPickaxeLockedInfoTerm;
  bool IsComingSoon = false;
  bool IsBiomeDisabled = false;
  bool isDayNightEnabled = false;
  /// The biome's own colour, "#rrggbb".
  std::string biomeColor;
  /// The button on the biome map, and the one it changes to once the biome is upgraded (the same when unset).
  Picture biomeIcon;
  Picture buttonPrefabForUpgrade;
  bool ShouldShowUI = true;
  /// The biome's old numeric id, which effects also read to know its kind (the ocean's water, the moon's dust).
  bool hasBiomeTypeForBackwardsCompatibility = false;
  Biomes biomeType = Biomes::Plain;
  /// True when the biome has an old id and it is `type`; a biome without one is of no old kind.
  bool IsOfType(Biomes type) const { return hasBiomeTypeForBackwardsCompatibility && biomeType == type; }
  /// Reached only by teleporting; outside the main chain.
  bool isTeleportBiome = false;
  int32_t prestigeGateForTeleportBiome = 0;
  bool IsSeasonalBiome = false;
  ContentRef<SeasonEntity> seasonEntity;
  bool IsPrestigeBiome = false;
  int32_t PrestigeRequiredToUnlock = 0;
  bool IsAscensionBiome = false;
  /// `biomeOptions` is applied while the player is in the biome.
  bool hasBiomeOptions = false;
  BiomeOptions biomeOptions;
  ContentRef<AscensionSkillEntity> ascensionSkillEntityToUnlock;
  /// Place in the configuration's list, set when it loads.
  int32_t biomeOrder = 0;
  BiomeBlockDropConfig biomeBlockDropConfig;
  BiomeMobDropConfig biomeMobDropConfig;
  bool hasBiomeUpgrade = false;
  ContentRef<SkillEntity> skillEntityForBiomeUpgrade;
  TermKey biomeNameTermUpgrade;
  BiomeBlockDropConfig biomeBlockDropConfigForUpgrade;
  BiomeMobDropConfig biomeMobDropConfigForUpgrade;
  bool hasSeasonalBlocksToAdd = false;
  BiomeSeasonalBlockConfig biomeSeasonalBlockConfig;
  bool hasBiomeCost = false;
  ItemCostConfig biomeUnlockCostConfig;
  bool hasAchievementForDiscoveringBiome = false;
  ContentRef<AchievementEntity> achievementForBiomeUnlock;
  /// The pickaxe that prestige asks for while this biome is the prestige requirement.
  ContentRef<PickaxeData> pickaxeUsedToPrestige;
  /// The ambient music and weather of the biome.
  SoundName music;
  /// The lines the witch says while she hides in this biome.
  std::vector<ChatBoxData> witchChatBoxDatas;
  /// Her lines here while the spooky season runs.
  std::vector<ChatBoxData> spookyWitchChatBoxDatas;

  void Describe(Archive& archive);

  // The named accessors, one for each entry of the tables.
#include "content/BiomeDataAccessors.inc"
};

class PlainBiomeData : public BiomeData {};
class TundraBiomeData : public BiomeData {};
/// The lair's wall never yields blocks.
class RududozeBiomeData : public BiomeData {
 public:
  bool CanGetBlocksFromIt() const override { return false; }
};
/// The sun: besides its own tables, one drawn while the player is overheated and one drawn during the tritium
/// pickaxe's power at high heat.
class SunBiomeData : public BiomeData {
 public:
  BiomeBlockDropConfig overHeatedBiomeBlockDropConfigForUpgrade;
  BiomeBlockDropConfig overHeatedTritiumBlockDropConfig;

  void Describe(Archive& archive);
};
/// The blighted planet: at full purity it has a name, a map button and witch lines of its own.
class BlightedBiomeData : public BiomeData {
 public:
  TermKey postPurityBiomeNameTerm;
  TermKey postPurityUpgradeBiomeNameTerm;
  Picture postPurityGameObject;
  Picture postPurityUpgradedGameObject;
  std::vector<ChatBoxData> postPurificationWitchChatBoxDatas;

  void Describe(Archive& archive);
};
