#pragma once

#include <vector>

#include "content/ContentRef.h"
#include "foundation/ScriptableSingleton.h"

class Archive;
class PPSEquipmentData;
class PPSItem;

/// Every idle-income item, the lists other features read, and the items that code names.
class PPSItemManagerData : public ScriptableSingleton<PPSItemManagerData> {
 public:
  /// Every item; its order is the order of every list built from it.
  std::vector<ContentRef<PPSItem>> ppsItemCollection;
  std::vector<ContentRef<PPSItem>> bossRankItems, bossPPSItems, companionPPSItems, chestTreasures, rareKeys,
      legacyRelics, storePowerUpItems, mythicalPPSItems, seasonalItems, seasonalTreasures, biomeItems,
      chestRareTreasures;
  /// The armour sets that the PPS achievements ask for.
  std::vector<ContentRef<PPSItem>> allClothArmor, allLeatherArmor, allChainArmor, allIronArmor, allGoldArmor,
      allDiamondArmor, allEmeraldArmor, allRubyArmor;
  ContentRef<PPSItem> powerCell, wolf, snowflake, rabbitsFoot, bunnyEars, tnt, ppsItemForTutorial, enderAmulet,
      legacyRelic1, legacyRelic2, legacyRelic3, legacyRelic4, clothBoots;

  void Describe(Archive& archive);
};

/// The equipment chains.
class PPSEquipmentManagerData : public ScriptableSingleton<PPSEquipmentManagerData> {
 public:
  std::vector<ContentRef<PPSEquipmentData>> ppsEquipmentDataCollection;
  /// The chains that the item info popup shows as examples.
  ContentRef<PPSEquipmentData> helmetPPSEquipmentData, shovelPPSEquipmentData;

  void Describe(Archive& archive);
};
