/*
 * Builds the sections of the gear inventory and decides which of them show. `AllGroups` lists the
 * sections; each turns models of the item manager into tiles when `GetGearItems` is called, and
 * `CanShow` updates those tiles and reads their flags. Most sections differ only in their source,
 * so a stored function supplies it, while seasons and biomes have classes of their own for extra
 * conditions. A section without tiles, as when the item manager was not alive to supply them, does
 * not show.
 */
#include "game/items/GearGroupDisplay.h"

#include <functional>

#include "events/EventController.h"
#include "events/SeasonEntity.h"
#include "game/PPSItem.h"
#include "game/items/PPSItemManager.h"
#include "mining/BiomeData.h"
#include "mining/BiomeManagerData.h"
#include "mining/biomes/BiomeController.h"

namespace {

using Tiles = std::vector<std::shared_ptr<GearItem>>;
using ModelList = std::vector<PPSItemModel*> PPSItemManager::*;

Tiles TilesOf(ItemType type, const std::vector<PPSItemModel*>& models) {
  Tiles tiles;
  for (PPSItemModel* model : models) tiles.push_back(std::make_shared<GearItem>(type, model));
  return tiles;
}

/// One equipment tile a chain whose first piece is armour (or a weapon), showing the chain's best owned piece.
Tiles ChainTiles(bool armour) {
  Tiles tiles;
  if (!PPSItemManager::IsAlive()) return tiles;
  for (PPSEquipmentModel* chain : PPSItemManager::Instance()->ppsEquipmentModels) {
    if (chain->ppsEquipments.empty()) continue;
    // The first piece speaks for the whole chain; a chain whose first piece is neither armour nor
    // weapon lands in no section, and one with no piece to show is left out.
    const PPSItem& first = *chain->ppsEquipments.front()->ppsItem;
    if ((armour ? first.isArmor : first.isWeapon) && chain->GetHighestUnlockablePPSItemInChain()) {
      tiles.push_back(std::make_shared<GearItem>(ItemType::Equipment, chain->GetHighestUnlockablePPSItemInChain()));
    }
  }
  return tiles;
}

/// A section drawn from one source, as the table below lists them.
class SourceGearGroupDisplay : public GearGroupDisplay {
 public:
  SourceGearGroupDisplay(std::string term, bool needsUnlocks, std::function<Tiles()> source)
      : term(std::move(term)), needsUnlocks(needsUnlocks), source(std::move(source)) {}

  std::string GetLocTerm() const override { return term; }
  bool GroupNeedsUnlocksToShow() const override { return needsUnlocks; }
  Tiles GetGearItems() override { return source(); }

 private:
  std::string term;
  bool needsUnlocks;
  std::function<Tiles()> source;
};

std::unique_ptr<GearGroupDisplay> FromList(std::string term, ItemType type, ModelList list, bool needsUnlocks) {
  // Only the pointer to the member is captured, so the manager and its list are looked up at each
  // request and the section may be created before the manager exists.
  return std::make_unique<SourceGearGroupDisplay>(std::move(term), needsUnlocks, [type, list] {
    return PPSItemManager::IsAlive() ? TilesOf(type, (*PPSItemManager::Instance()).*list) : Tiles();
  });
}

/// A season's section: its percent treasures, then its seasonal items. It shows owned ones only, but every one while
/// the season runs, and nothing before the desert was first reached.
class SeasonalGearGroupDisplay : public GearGroupDisplay {
 public:
  explicit SeasonalGearGroupDisplay(const SeasonEntity& season) : season(season) {}

  std::string GetLocTerm() const override { return season.NameKey(); }
  bool GroupNeedsUnlocksToShow() const override {
    // Seasons are compared by address; with no event controller none counts as running, so an
    // owned tile is needed.
    return !EventController::IsAlive() || EventController::Instance()->ACTIVE_SEASON != &season;
  }
  bool CanShow() override {
    const BiomeData* desert = BiomeManagerData::Instance()->desertBiome.Get();
    // The desert is tested first, so before it has been reached this call neither builds nor
    // updates the tiles.
    return desert && desert->HasBiomeUnlockedBefore() && GearGroupDisplay::CanShow();
  }
  Tiles GetGearItems() override {
    // Tiles are built on the first request that finds some and kept, so later requests return the
    // same objects with the state of their last update; an empty result is tried again.
    if (tiles.empty() && PPSItemManager::IsAlive()) {
      const PPSItemManager& manager = *PPSItemManager::Instance();
      tiles = TilesOf(ItemType::SeasonalTreasure, manager.GetSeasonalTreasurePPSItems(&season));
      const Tiles items = TilesOf(ItemType::SeasonalItem, manager.GetSeasonalItemsForSeason(&season));
      tiles.insert(tiles.end(), items.begin(), items.end());
    }
    return tiles;
  }

 private:
  const SeasonEntity& season;
  Tiles tiles;
};

}  // namespace

// A tile neither hidden nor skipped makes the section shown. Ownership counts for a tile that is
// not hidden even if it is skipped, but for a hidden one only if it is not skipped. A new rare key
// tile at level 0 is skipped without being hidden and is not unlocked, so it sets neither flag.
GearGroupDisplay::Scan GearGroupDisplay::ScanTiles() {
  Scan scan;
  for (const auto& tile : GetGearItems()) {
    tile->UpdateItem();
    if (!tile->hidden) {
      scan.shown = scan.shown || !tile->skipped;
      scan.owned = scan.owned || tile->unlocked;
    } else {
      scan.owned = scan.owned || (tile->unlocked && !tile->skipped);
    }
  }
  return scan;
}

bool GearGroupDisplay::CanShow() {
  const Scan scan = ScanTiles();
  return scan.owned || (scan.shown && !GroupNeedsUnlocksToShow());
}

void GearGroupDisplay::Refresh() {
  for (const auto& tile : GetGearItems()) tile->UpdateItem();
}

std::vector<std::unique_ptr<GearGroupDisplay>> GearGroupDisplay::AllGroups() {
  std::vector<std::unique_ptr<GearGroupDisplay>> groups;
  groups.push_back(
      std::make_unique<SourceGearGroupDisplay>("GEAR/GROUP_ARMOR", false, [] { return ChainTiles(true); }));
  groups.push_back(
      std::make_unique<SourceGearGroupDisplay>("GEAR/GROUP_WEAPONS", false, [] { return ChainTiles(false); }));
  for (const auto& biome : BiomeManagerData::Instance()->biomeDataCollection) {
    // The section keeps the biome's address, so empty entries are passed over and the biome data
    // must outlive the section.
    if (biome.Get()) groups.push_back(std::make_unique<BiomeGearGroupDisplay>(*biome.Get()));
  }
  groups.push_back(FromList("GEAR/GROUP_BOSS", ItemType::Boss, &PPSItemManager::bossRankItems, false));
  groups.push_back(FromList("GEAR/GROUP_BOSSPPSITEMS", ItemType::BossPPSItem, &PPSItemManager::bossPPSItems, false));
  groups.push_back(FromList("GEAR/GROUP_TREASURES", ItemType::Treasure, &PPSItemManager::chestTreasures, true));
  for (const SeasonEntity* season : SeasonManagerData::seasonEntities()) {
    if (season) groups.push_back(std::make_unique<SeasonalGearGroupDisplay>(*season));
  }
  groups.push_back(FromList("GEAR/GROUP_COMPANIONS", ItemType::Companion, &PPSItemManager::companionPPSItems, true));
  groups.push_back(FromList("GEAR/GROUP_LEGACY", ItemType::Legacy, &PPSItemManager::legacyRelics, true));
  groups.push_back(FromList("GEAR/GROUP_RAREKEYS", ItemType::RareKey, &PPSItemManager::rareKeys, true));
  groups.push_back(
      FromList("GEAR/GROUP_MYTHICALITEMS", ItemType::MythicalItem, &PPSItemManager::mythicalPPSItems, false));
  groups.push_back(FromList("GEAR/GROUP_ENDER", ItemType::OtherPPSItem, &PPSItemManager::enderItems, true));
  return groups;
}

std::string BiomeGearGroupDisplay::GetLocTerm() const { return biomeData->NameKey(); }

bool BiomeGearGroupDisplay::GroupNeedsUnlocksToShow() const {
  const BiomeManagerData& biomes = *BiomeManagerData::Instance();
  // Each reference may be empty, so it is tested before the addresses are compared.
  for (const BiomeData* special : {biomes.vexmoorLairBiome.Get(), biomes.aetherBiome.Get(), biomes.wastelandBiome.Get(),
                                   biomes.luckyBiome.Get(), BiomeData::RududozeLair()}) {
    if (special && special == biomeData) return true;
  }
  return false;
}

// An owned item shows the section even while its biome is locked; otherwise it takes a drawn tile,
// a biome that is not one of the special ones, and that biome being unlocked.
bool BiomeGearGroupDisplay::CanShow() {
  const Scan scan = ScanTiles();
  if (scan.owned) return true;
  return scan.shown && !GroupNeedsUnlocksToShow() && BiomeController::IsBiomeUnlocked(*biomeData);
}

Tiles BiomeGearGroupDisplay::GetGearItems() {
  if (!PPSItemManager::IsAlive()) return {};
  return TilesOf(ItemType::BiomeSpecific, PPSItemManager::Instance()->GetAllPPSItemsForBiome(*biomeData));
}
