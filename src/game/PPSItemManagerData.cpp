/*
 * Passes the item and equipment-chain registries to an archive: first the whole collections, then
 * the lists by kind, then the single items and chains that code refers to by name. Each key
 * repeats its member's name. The lists are separate data and nothing here derives one from
 * another, so an item put into ppsItemCollection does not thereby appear in the list of its kind.
 */
#include "game/PPSItemManagerData.h"

#include "engine/data/Archive.h"
#include "game/PPSItem.h"

void PPSItemManagerData::Describe(Archive& archive) {
  archive("ppsItemCollection", ppsItemCollection);
  archive("bossRankItems", bossRankItems);
  archive("bossPPSItems", bossPPSItems);
  archive("companionPPSItems", companionPPSItems);
  archive("chestTreasures", chestTreasures);
  archive("rareKeys", rareKeys);
  archive("legacyRelics", legacyRelics);
  archive("storePowerUpItems", storePowerUpItems);
  archive("mythicalPPSItems", mythicalPPSItems);
  archive("seasonalItems", seasonalItems);
  archive("seasonalTreasures", seasonalTreasures);
  archive("biomeItems", biomeItems);
  archive("chestRareTreasures", chestRareTreasures);
  archive("allClothArmor", allClothArmor);
  archive("allLeatherArmor", allLeatherArmor);
  archive("allChainArmor", allChainArmor);
  archive("allIronArmor", allIronArmor);
  archive("allGoldArmor", allGoldArmor);
  archive("allDiamondArmor", allDiamondArmor);
  archive("allEmeraldArmor", allEmeraldArmor);
  archive("allRubyArmor", allRubyArmor);
  archive("powerCell", powerCell);
  archive("wolf", wolf);
  archive("snowflake", snowflake);
  archive("rabbitsFoot", rabbitsFoot);
  archive("bunnyEars", bunnyEars);
  archive("tnt", tnt);
  archive("ppsItemForTutorial", ppsItemForTutorial);
  archive("enderAmulet", enderAmulet);
  archive("legacyRelic1", legacyRelic1);
  archive("legacyRelic2", legacyRelic2);
  archive("legacyRelic3", legacyRelic3);
  archive("legacyRelic4", legacyRelic4);
  archive("clothBoots", clothBoots);
}

// The helmet and shovel references are described apart from the collection, and nothing here
// checks that they also occur in it.
void PPSEquipmentManagerData::Describe(Archive& archive) {
  archive("ppsEquipmentDataCollection", ppsEquipmentDataCollection);
  archive("helmetPPSEquipmentData", helmetPPSEquipmentData);
  archive("shovelPPSEquipmentData", shovelPPSEquipmentData);
}
