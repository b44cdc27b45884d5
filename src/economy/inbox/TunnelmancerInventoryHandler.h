#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/InventoryController.h"
#include "foundation/ItemDefinition.h"

class ChestEntity;

/// A gift of picks: hours of the current picks per second, named by its "giftpicks" tag ("1h", "2h", "4h", "8h" or
/// "24h").
class GiftPicksItem : public ItemDefinition {
 public:
  /// Seconds of income the tag names; none for a missing or unknown tag.
  std::optional<int32_t> GiftSeconds() const;
  /// The picks one gift is worth now.
  double Picks() const;
  /// Earns `amount` gifts' picks.
  void Award(int32_t amount) override;
};

/// The game's item handler: grants what a redeemed inbox item stands for. A gift of picks pays its picks; a chest
/// joins the chest queue; anything else grants nothing.
class TunnelmancerInventoryHandler : public InventoryHandlerBase<TunnelmancerInventoryHandler> {
 public:
  void ProcessItem(ItemDefinition& item, int32_t quantity, const std::string& source) override;

  /// Makes the item classes of this handler known to the definitions file. Start-up calls it once.
  static void RegisterItemClasses();

 private:
  /// The item's chest, or the super magical one in place of a pickaxe chest once every pickaxe it could give is owned.
  static ChestEntity* ChestToQueue(const ItemDefinition& item);
};
