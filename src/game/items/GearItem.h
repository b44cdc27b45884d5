#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "game/store/GearStoreItem.h"

struct PPSItemModel;

/// One tile of the gear inventory: an item, or for equipment the best owned piece of a chain, with whether it is
/// owned, drawn in its hidden form, or left out. `UpdateItem` works it out again from the save.
class GearItem {
 public:
  GearItem(ItemType type, PPSItemModel* model) : iType(type), ppsItemModel(model) {}

  /// Raised after every update; pictures are drawn on demand, so they are always ready.
  Event<> OnItemUpdated;

  ItemType iType;
  /// For equipment, the chain's piece that the tile shows now.
  PPSItemModel* ppsItemModel = nullptr;
  bool unlocked = false;
  /// Drawn as something still to find.
  bool hidden = false;
  /// Not drawn at all.
  bool skipped = false;
  bool firstLoad = true;
  /// The level shown: for equipment every level of the chain together, for boss trophies the wins.
  int32_t level = 0;
  /// The picture's name.
  std::string Img;
  /// An equipment tile glows in the colour of the chain's latest copy once that copy was bought after a prestige.
  bool shouldGlow = false;
  Color GlowColor = Color::White;
  /// The count of a boss trophy.
  std::string countLabel;

  void UpdateItem();
  /// The levels that count as owned: the saved level for gear, biome items, seasonal treasures and other items,
  /// else 1 when owned.
  int32_t GetNumUnlocked() const;

 private:
  void UpdateEquipment();
  void UpdateBoss();
  /// Level, ownership and picture of a tile that shows its own item.
  void UpdatePlain();
};
