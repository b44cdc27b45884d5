/*
 * Checks which gear sections show, what a gear tile picks up from the saved progress, and which
 * texts the info popup makes of that tile. The tests write levels, records or rates straight into
 * the shared game data, then build a tile from it and pass the tile to UIGearInfoPopup::TextsFor.
 * The order matters: a tile is updated once, when it is built, so the data has to be in place
 * before that.
 */
#include <gtest/gtest.h>

#include <limits>

#include "chests_bosses/BossData.h"
#include "chests_bosses/bosses/BossControllerNew.h"
#include "content/ContentLoader.h"
#include "game/GameData.h"
#include "game/PPSItem.h"
#include "game/PPSItemSaveData.h"
#include "game/RecordsController.h"
#include "game/items/GearGroupDisplay.h"
#include "game/items/PPSItemManager.h"
#include "game/ui/UIGearInfoPopup.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "progression/prestige/PrestigeController.h"
#include "tests/support/DataDirectory.h"
#include "tests/support/Gear.h"
#include "ui/GUIUtil.h"

namespace {

// Prepares the gear before each test. The data directory is a member, so it exists before SetUp
// runs and lasts until the fixture is destroyed.
class GearGroupTest : public testing::Test {
 protected:
  void SetUp() override { PrepareGear(); }

  // Finds a section by its term. The reference points into the caller's list, which must outlive
  // it. An unknown term throws, which fails the test instead of handing back a null to check.
  static GearGroupDisplay& Group(std::vector<std::unique_ptr<GearGroupDisplay>>& groups, const std::string& term) {
    for (auto& group : groups) {
      if (group->GetLocTerm() == term) return *group;
    }
    throw std::runtime_error("no group " + term);
  }

  static PPSItemManager& Items() { return *PPSItemManager::Instance(); }

  // Set levels and records before calling this: UpdateItem runs here, and the tile is returned as
  // it stood then.
  static GearItem Tile(ItemType type, PPSItemModel* model) {
    GearItem tile(type, model);
    tile.UpdateItem();
    return tile;
  }

  TemporaryDataDirectory folder;
};

TEST_F(GearGroupTest, SectionsShowByTheirOwnRules) {
  auto groups = GearGroupDisplay::AllGroups();
  EXPECT_TRUE(Group(groups, "GEAR/GROUP_ARMOR").CanShow()) << "armour shows before any piece is owned";
  EXPECT_FALSE(Group(groups, "GEAR/GROUP_TREASURES").CanShow()) << "treasures wait for the first one";
  EXPECT_FALSE(Group(groups, "GEAR/GROUP_COMPANIONS").CanShow());
  // The groups are not rebuilt after this change, so CanShow has to look at the current level each
  // time it is asked.
  Items().chestTreasures.front()->ppsItemSaveData->level = 1;
  EXPECT_TRUE(Group(groups, "GEAR/GROUP_TREASURES").CanShow());

  // A locked ordinary biome shows its section only once one of its items is owned.
  const BiomeData* locked = nullptr;
  for (const auto& biome : BiomeManagerData::Instance()->biomeDataCollection) {
    auto& group = Group(groups, biome.Get()->NameKey());
    // Skips biomes that are always unlocked, groups with an unlock rule of their own, and biomes
    // without items. The last check also matters below, where front() is called on the item list
    // and must not meet an empty one.
    if (!biome.Get()->shouldAlwaysBeUnlocked && !group.GroupNeedsUnlocksToShow() &&
        !Items().GetAllPPSItemsForBiome(*biome.Get()).empty()) {
      locked = biome.Get();
      break;
    }
  }
  ASSERT_NE(locked, nullptr);
  auto& section = Group(groups, locked->NameKey());
  EXPECT_FALSE(section.CanShow());
  Items().GetAllPPSItemsForBiome(*locked).front()->ppsItemSaveData->level = 1;
  EXPECT_TRUE(section.CanShow());
}

TEST_F(GearGroupTest, AnArmourTileShowsTheChainsBestOwnedPieceAndItsLevelsTogether) {
  PPSEquipmentModel* chain = Items().allArmorItems.front()->parentPPSEquipment;
  ASSERT_GE(chain->ppsEquipments.size(), 2u);
  chain->ppsEquipments[0]->ppsItemSaveData->level = 1;
  chain->ppsEquipments[1]->ppsItemSaveData->level = 2;
  // The tile is made from the first piece but shows the chain's highest unlockable one, and its
  // level is the sum over the pieces: 1 + 2 = 3.
  const GearItem tile = Tile(ItemType::Equipment, chain->ppsEquipments[0]);
  EXPECT_TRUE(tile.unlocked);
  EXPECT_EQ(tile.ppsItemModel, chain->GetHighestUnlockablePPSItemInChain());
  EXPECT_EQ(tile.level, 3);
  EXPECT_EQ(UIGearInfoPopup::TextsFor(tile).level, "Level 3");
}

// Rates are single precision: 1.1f widened to double is 1.1000000238418579, which no player should read.
TEST_F(GearGroupTest, ThePopupWritesSinglePrecisionRatesWithSevenDigits) {
  PPSEquipmentModel* chain = Items().allArmorItems.front()->parentPPSEquipment;
  for (PPSItemModel* piece : chain->ppsEquipments) piece->ppsItemSaveData->level = 0;
  const_cast<PPSItem&>(*chain->ppsEquipments[0]->ppsItem).itemDamage = 1.1f;
  EXPECT_EQ(UIGearInfoPopup::TextsFor(Tile(ItemType::Equipment, chain->ppsEquipments[0])).effect, "1.1 pps")
      << "an unowned piece";
  // A large rate reads in the compact style of every screen but the header.
  const_cast<PPSItem&>(*chain->ppsEquipments[0]->ppsItem).itemDamage = 24693.84f;
  // The figure is cut, not rounded: 24693.84 is 24.69 thousand, which would round to 24.7.
  EXPECT_EQ(UIGearInfoPopup::TextsFor(Tile(ItemType::Equipment, chain->ppsEquipments[0])).effect, "24.6 K pps");

  EXPECT_EQ(GUIUtil::SinglePrecisionText(0.1f), "0.1");
  // Floats of this size are 8 apart, so 123456789 is stored as 123456792, and all nine digits of
  // it are written.
  EXPECT_EQ(GUIUtil::SinglePrecisionText(123456789.0f), "123456792") << "large ones in full, with no exponent";
  EXPECT_EQ(GUIUtil::SinglePrecisionText(-std::numeric_limits<double>::infinity()), "-Infinity");
}

TEST_F(GearGroupTest, ThePopupSaysWhatEachKindAdds) {
  PrestigeController::SetLevel(3);
  PPSItemModel* boss = Items().bossPPSItems.front();
  boss->ppsItemSaveData->level = 7;
  const auto bossTexts = UIGearInfoPopup::TextsFor(Tile(ItemType::BossPPSItem, boss));
  // At prestige 3 a stored level of 7 counts as 4. The counted level leads, the stored one follows
  // in brackets, and the effect is worked out from the 4.
  EXPECT_EQ(bossTexts.level, "Level 4 (7)");
  EXPECT_EQ(bossTexts.effect, GUIUtil::PPS(boss->ppsItem->GetPPSItemValueForLevel(4)));

  PPSItemModel* treasure = Items().chestTreasures.front();
  const auto lockedTexts = UIGearInfoPopup::TextsFor(Tile(ItemType::Treasure, treasure));
  EXPECT_EQ(lockedTexts.name, treasure->ppsItem->NameLocalized());
  EXPECT_EQ(lockedTexts.effect, "") << "a locked treasure adds nothing yet";

  PPSItemModel* companion = Items().companionPPSItems.front();
  // A companion's level is shown as a count, and its strength is multiplied by it: a Chicken of
  // strength 2 at level 2 would read "4 pps".
  companion->ppsItemSaveData->level = 2;
  const auto companionTexts = UIGearInfoPopup::TextsFor(Tile(ItemType::Companion, companion));
  EXPECT_EQ(companionTexts.name, companion->ppsItem->NameLocalized() + " x2");
  EXPECT_EQ(companionTexts.effect,
            std::to_string(Struts::getPPSCompanionStrength(companion->ppsItem->companion) * 2) + " pps");

  // A machine says its level and the income that level brings.
  PPSItemModel* machine = Items().mythicalPPSItems.front();
  machine->ppsItemSaveData->level = 2;
  const auto machineTexts = UIGearInfoPopup::TextsFor(Tile(ItemType::MythicalItem, machine));
  EXPECT_EQ(machineTexts.level, "Level 2");
  // Income grows in step with the level, so level 2 gives twice the item's base rate, written with
  // a plus sign.
  EXPECT_EQ(machineTexts.effect, "+" + GUIUtil::PPS(2 * machine->ppsItem->itemDamage));
}

TEST_F(GearGroupTest, ABossTrophyWithoutWinsIsUnknown) {
  PPSItemModel* rank = Items().bossRankItems.front();
  // The trophy item names its boss as text, which is parsed into the enum to find the boss data
  // that holds the win record.
  BossData* boss = BossControllerNew::GetBossData(*ParseEnum<BossType>(rank->ppsItem->bossRankType));
  ASSERT_NE(boss, nullptr);
  // The trophy flag alone does not reveal the item; with no win recorded the name stays hidden.
  boss->HasTrophy = true;
  const auto unknown = UIGearInfoPopup::TextsFor(Tile(ItemType::Boss, rank));
  EXPECT_EQ(unknown.name, "???");
  EXPECT_EQ(unknown.level, "");
  // The item's saved level is left alone: the recorded wins both unlock the tile and supply the
  // number in "2 Wins".
  RecordsController::SetRecord(boss->BossRecord, 2);
  const GearItem won = Tile(ItemType::Boss, rank);
  EXPECT_TRUE(won.unlocked);
  EXPECT_EQ(UIGearInfoPopup::TextsFor(won).level, "2 Wins");
}

}  // namespace
