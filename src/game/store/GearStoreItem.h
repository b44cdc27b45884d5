#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/data/Enum.h"
#include "game/items/ItemCost.h"

class PPSItem;
struct PPSItemModel;

/// The kinds of items that screens list; the numbers stand in old saves and content.
ENUM(ItemType, int32_t, Equipment = 0, BiomeSpecific = 2, Treasure = 3, SeasonalItem = 4, SeasonalTreasure = 5,
     Companion = 6, Legacy = 7, RareKey = 8, Boss = 14, StorePowerup = 9, MythicalItem = 16, BossPPSItem = 17,
     OtherPPSItem = 18)

/// One row of the gear store: the item it offers, its texts and price, and its purchase. An equipment row follows
/// its chain: every update offers the chain's next purchasable item. `UpdateItem` decides afresh each time whether
/// the row shows at all, and rebuilds its texts and price whenever it does.
class GearStoreItem {
 public:
  GearStoreItem(ItemType type, PPSItemModel* model);

  /// Raised after a purchase through the row.
  Event<GearStoreItem&> OnPurchase;

  ItemType iType;
  PPSItemModel* ppsItemModel = nullptr;
  /// The store does not show the row now.
  bool skipped = false;
  /// An equipment row of an item without PPS.
  bool fullsizeRow = false;
  bool firstLoad = true;
  /// The saved level the texts were made from, and one more.
  int32_t level = 0, nextLevel = 1;
  std::optional<ItemCost> iCost;
  /// The name's parts: tier name, material and chain, or item name and the next level.
  std::vector<std::string> multiTerms;
  /// The literal name, where the row shows one.
  std::string label;
  /// The effect text, such as "+1.2 PPS".
  std::string subLabel;
  /// The price as shown: holdings, a slash and the price while short, else the price.
  std::string costLabel, costLabelDenomenator;
  /// An equipment row glows in the colour of the copy it sells, from the first copy bought after a prestige on.
  bool shouldGlow = false;
  Color GlowColor = Color::White;
  /// The effect text has a colour of its own: the machines' cyan.
  bool usesSpecialSubLabelColor = false;
  /// The row's item has a picture and opens its detail.
  bool showGUIpop = false;
  /// Place in the store's list: the last tie-break of its order.
  int32_t originalListIndex = 0;

  /// Whether the player can pay the price now; true without a price.
  bool affordable() const;
  bool isRunicCurrency() const { return iCost && iCost->IsRunic(); }
  void UpdateItem();
  void UpdateCostProgress();
  /// Buys one level; on success updates the row, raises `OnPurchase` and tells the store.
  bool AttemptPurchase(bool withAudio);

 private:
  void UpdateEquipment();
  void UpdateBiomeItem();
  void UpdateBossItem();
  void UpdateSeasonalTreasure();
  void UpdateMythicalMachine();
  void UpdateStorePowerup();
  /// Asks before paying a power-up in runic dust; the purchase itself happens in the confirmation.
  void OfferStorePowerup();
};

namespace ItemTiers {
/// The word before a piece of gear bought again after prestiges: a name of its own for tiers 1 to 150, a numbered one
/// beyond.
std::string GetTierName(int32_t tier);
/// The colour of a tier's copies: clear white for tier 0, cyan for tier 1, and from there each tier's hue a little
/// over a quarter turn on from the last, a lap of the wheel adding saturation and then value, so that neighbouring
/// tiers never look alike. White below 0. Worked out once per tier and kept.
Color GetTierColor(int32_t tier);
}  // namespace ItemTiers

namespace PPSGear {
/// The picture and glow of a piece of armour or a weapon: the glow is white below `tierToSet` 2, else the colour of
/// tier `tierToSet` - 1. A store row passes the tier of the copy it sells plus one, an inventory tile the tier of the
/// piece it shows, so both show the colour of a copy.
struct Textures {
  std::string picture;
  Color glow;
};
Textures GetTextures(const PPSItem& item, int32_t tierToSet);
/// The price of the next copy: the base price (the first-time one for a first copy that has it) raised along the
/// curve to the copy's tier plus one, with the store discount.
ItemCost GetCostForPPS(const PPSItem& item);
}  // namespace PPSGear

namespace PPSBiomeItems {
/// The price of the next level: the base price raised along the curve to that level, with the store discount.
ItemCost GetCost(const PPSItem& item);
}  // namespace PPSBiomeItems

/// The item is paid in a block found only in an upgraded biome, and that biome is not upgraded yet.
bool PaidInBlockOfBiomeNotUpgraded(const PPSItem& item);

/// The order of the store's rows: the tutorial item, then what the player can pay, then what they cannot, then
/// rows paid in runic dust, each group in list order.
bool GearStoreOrder(const GearStoreItem& a, const GearStoreItem& b);
