#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/SingletonBehaviour.h"
#include "game/store/GearStoreItem.h"

/// The rows of the gear store, built from the equipment chains and the item kinds. The list is made anew at the
/// start of the main scene and after every prestige and ascension; in between rows change only by their updates.
class GearStoreManager : public SingletonBehaviour<GearStoreManager> {
 public:
  /// Raised after the store auto-buyer bought through a row; the store tab redraws on it.
  Event<> OnGearPurchase;

  /// The rows, in list order; replaced as a whole by `InitGearData`.
  std::vector<std::shared_ptr<GearStoreItem>> GearStoreItemList;

  /// Rebuilds the rows: the next item of every open chain, then the biome items, biome by biome.
  void InitGearData();
  /// Updates every row in list order.
  void RefreshState();
  /// Called by every paid row purchase; nothing follows from it yet.
  void SignalPurchase(GearStoreItem&) {}
  void SignalPurchase() { OnGearPurchase(); }
  /// The rows the store shows now, in the store's order. Each row is updated first unless the caller has just built
  /// the list, whose rows are updated as they are made.
  std::vector<GearStoreItem*> ShownRows(bool justBuilt = false);

 protected:
  void Start() override;
};
