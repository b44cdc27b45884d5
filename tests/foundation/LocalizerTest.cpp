/*
 * Tests how a member of an enumeration is turned into a term key, and how such keys become
 * displayed text. The first test checks a table of keys; the second loads terms from a folder of
 * its own and follows found and missing terms through Localizer, ItemLocalization and the list of
 * missing terms.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "abilities/AbilitySaveData.h"
#include "chests_bosses/ChestEntity.h"
#include "chests_bosses/ChestSaveData.h"
#include "engine/data/Terms.h"
#include "events/EventSaveData.h"
#include "foundation/Localizer.h"
#include "foundation/Rarity.h"
#include "game/Stat.h"
#include "game/Struts.h"
#include "mining/BlockData.h"
#include "mining/BlockSaveData.h"
#include "progression/SkillEntity.h"
#include "progression/trophies/TrophyController.h"
#include "save/legacy/LegacyValues.h"

namespace {

namespace fs = std::filesystem;

TEST(Localizer, TermKeysAreTheFolderAndTheMembersNameInCapitals) {
  struct Case {
    std::string got;
    std::string expected;
  };
  // Some enumerations share a folder and are told apart by a prefix on the name: GoldenApple
  // becomes TREASURE_GOLDENAPPLE and Doge becomes COMPANION_DOGE, both under ITEMS. A legacy
  // member is just a number, so its enumeration comes from the template argument.
  const Case cases[] = {
      {Localizer::GetTermKey(Rarity::Epic), "RARITY/EPIC"},
      {Localizer::GetTermKey(Biomes::Desert), "BIOMES/DESERT"},
      {Localizer::GetTermKey(BlockIndex::Dirt), "BLOCKS/DIRT"},
      {Localizer::GetTermKey(SpecialEvent::BossRush), "EVENTS/BOSSRUSH"},
      {Localizer::GetTermKey(AbilityType::TNT), "ABILITY/ABILITY_TNT"},
      {Localizer::GetTermKey(StatusSource::SolarPickaxe), "STATUS/SOLARPICKAXE"},
      {Localizer::GetTermKey(ChestTreasure::GoldenApple), "ITEMS/TREASURE_GOLDENAPPLE"},
      {Localizer::GetTermKey(PPSCompanion::Doge), "ITEMS/COMPANION_DOGE"},
      {Localizer::GetTermKey(SkillType::StoreDiscount), "SKILL/STOREDISCOUNT"},
      {Localizer::GetTermKey(SkillTree::Idle), "SKILL/TREE_IDLE"},
      {Localizer::GetTermKey(Stat::CriticalChance), "STAT/CRITICALCHANCE"},
      {Localizer::GetTermKey(TrophyType::Witch), "TROPHY/WITCH"},
      {Localizer::GetTermKey(PPSEquipment::Chestplate), "GEAR/GEAR_CHESTPLATE"},
      {Localizer::GetTermKey(Struts::BossPPSItem::VEZEItem), "BOSS_ITEMS/VEZEITEM"},
      {Localizer::GetTermKey(LegacyMember<LegacyEnumeration::Pickaxe>{28}), "PICKAXES/TORCH"},
      {Localizer::GetTermKey(LegacyMember<LegacyEnumeration::BiomeItem>{38}), "ITEMS/BIOMEITEM_LANTERN"},
      {Localizer::GetTermKey(LegacyMember<LegacyEnumeration::SeasonalTreasure>{16}), "ITEMS/SEASONAL_CORNUCOPIA"},
      // The same number in two enumerations is two keys.
      {Localizer::GetTermKey(Rarity::Common), "RARITY/COMMON"},
      {Localizer::GetTermKey(AbilityType::Drill), "ABILITY/ABILITY_DRILL"},
      // A number that names no member, and an enumeration without a folder.
      {Localizer::GetTermKey(static_cast<Rarity>(17)), ""},
      {Localizer::GetTermKey(ChestSize::iron), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(Localizer, LocalStringsTranslateAndReportWhatIsMissing) {
  // The process id keeps test runs at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("localizer-" + std::to_string(getpid()));
  fs::create_directories(folder);
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded.
  std::ofstream(folder / "rarity.json") << R"({"RARITY": {"EPIC": "Epic {[NUM]}"}, "BLOCKS": {"dirt": "Dirt"}})";
  Terms::LoadFolder(folder);
  // The folder can go at once, as the texts are held in memory after loading.
  fs::remove_all(folder);
  // Clears what earlier lookups recorded, so that the exact comparison below sees this test's
  // misses.
  Terms::ForgetMissingTerms();

  // The placeholder comes back unfilled.
  EXPECT_EQ(Localizer::GetLocalString(Rarity::Epic), "Epic {[NUM]}");
  // A missing text shows its key and is noted once as missing.
  EXPECT_EQ(Localizer::GetLocalString(Rarity::Rare), "RARITY/RARE");
  EXPECT_EQ(Terms::MissingTerms(), (std::vector<std::string>{"RARITY/RARE"}));

  // A named subject: the first flagged in the fixed order, and an entry without a text reads as its id.
  BlockData dirt;
  dirt.id = "dirt";
  ChestEntity chest;
  chest.id = "ironchest";
  // Both flags are set, and the block is considered before the chest.
  ItemLocalization both{.IsBlock = true, .blockData = &dirt, .IsChest = true, .chestEntity = &chest};
  EXPECT_EQ(both.GetItemName(), "Dirt");
  EXPECT_EQ((ItemLocalization{.IsChest = true, .chestEntity = &chest}).GetItemName(), "ironchest");
  EXPECT_EQ(ItemLocalization{}.GetItemName(), "");
  // The chest fell back to its id but was still recorded as missing, under its key. The empty
  // subject after it recorded nothing.
  EXPECT_EQ(Terms::MissingTerms().back(), chest.NameKey());
}

}  // namespace
