#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/items/GearItem.h"

class BiomeData;

/// One section of the gear inventory: its title, the tiles it draws from one list of the item manager, and whether it
/// shows at all. A section shows when it holds an owned tile, or, unless it needs one, any tile that is drawn.
class GearGroupDisplay {
 public:
  virtual ~GearGroupDisplay() = default;

  /// The term of the section's title.
  virtual std::string GetLocTerm() const = 0;
  virtual bool CanShow();
  /// Shown only once a tile is owned.
  virtual bool GroupNeedsUnlocksToShow() const { return false; }
  /// The tiles, fresh for every request, in the source list's order.
  virtual std::vector<std::shared_ptr<GearItem>> GetGearItems() = 0;
  void Refresh();

  /// Every section of the inventory, in the screen's order, those that cannot show included.
  static std::vector<std::unique_ptr<GearGroupDisplay>> AllGroups();

 protected:
  struct Scan {
    bool owned = false;
    bool shown = false;
  };
  /// Updates every tile and notes whether any is owned, and any is drawn.
  Scan ScanTiles();
};

/// The section of one biome's items. The special biomes off the chain of unlocks show only once an item is owned.
class BiomeGearGroupDisplay : public GearGroupDisplay {
 public:
  explicit BiomeGearGroupDisplay(const BiomeData& biome) : biomeData(&biome) {}

  std::string GetLocTerm() const override;
  bool CanShow() override;
  bool GroupNeedsUnlocksToShow() const override;
  std::vector<std::shared_ptr<GearItem>> GetGearItems() override;

  const BiomeData* biomeData;
};
