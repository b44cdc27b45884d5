#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Tracked.h"
#include "engine/data/OrderedMap.h"
#include "foundation/ItemBase.h"
#include "foundation/SingletonBehaviour.h"

class ItemDefinition;

/// The reward inbox: items granted now and redeemed by the player later. The inbox list lives in the save, so it is
/// saved and loaded with the game, and holds at most 30 items. Beside it the controller keeps counts and granted items
/// in memory only.
///
/// Redeeming an entry: `RemoveClaimedItem`, and only when that found it, `ItemManager::ProcessItem`; the item handlers
/// then grant what it stands for.
class InventoryController : public SingletonBehaviour<InventoryController> {
 public:
  static constexpr int32_t unclaimedInventoryLimitCount = 30;

  /// A new item of definition `itemId` with that quantity and source, put into the inbox unless it is full. The item
  /// is returned either way: with a full inbox the reward is lost. Throws `std::invalid_argument` for an unknown id.
  ItemBase AddUnclaimedItem(const std::string& itemId, int32_t quantity, const std::string& source);
  /// Removes the first inbox item of definition `itemId`; false when there is none.
  bool RemoveClaimedItem(const std::string& itemId);
  /// The inbox itself, as saved.
  std::vector<ItemBase>& GetUnclaimedItems();
  /// How many items wait in the inbox.
  int32_t GetUnClaimedInventoryCount();

  // What follows is kept in memory only and goes with the controller.

  /// Nothing in the game calls it yet.
  int32_t GetItemCount(const std::string& itemId) const;
  /// Nothing in the game calls it yet.
  void SetItemCount(const std::string& itemId, int32_t amount);
  /// Keeps `item`; a unique item is also held by its definition id, unless one is held already.
  void GrantItem(std::shared_ptr<ItemBase> item);
  /// Marks `item` unique and grants it with `quantity`, or adds `quantity` to the unique item already held.
  /// Nothing in the game calls it yet.
  void GrantUniqueItem(std::shared_ptr<ItemBase> item, int32_t quantity);
  /// The unique item of that definition, or none.
  /// Nothing in the game calls it yet.
  ItemBase* GetUniqueItem(const std::string& itemId) const;
  /// Nothing in the game calls it yet.
  const std::vector<std::shared_ptr<ItemBase>>& GetSpecificItems() const { return _specificInventory; }
  /// Empties the granted items and the inbox; the counts stay.
  /// Nothing in the game calls it yet.
  void ResetAllInventory();

  /// Takes over the counts, the granted items (as `GrantItem` does) and the inbox.
  /// Nothing in the game calls it yet.
  void Deserialize(OrderedMap<std::string, int32_t> genericDict, const std::vector<ItemBase>& specificItems,
                   std::vector<ItemBase> unclaimedItems);
  /// Nothing in the game calls it yet.
  const OrderedMap<std::string, int32_t>& SerializeGeneric() const { return _stackableData; }
  /// Nothing in the game calls it yet.
  const std::vector<std::shared_ptr<ItemBase>>& SerializeSpecific() const { return _specificInventory; }
  /// Nothing in the game calls it yet.
  std::vector<ItemBase>& SerializeUnclaimed() { return GetUnclaimedItems(); }

 private:
  static std::vector<ItemBase>& _unclaimedInventory();

  OrderedMap<std::string, int32_t> _stackableData;
  /// The same items as in `_specificInventory`, so that a quantity added here shows there too.
  OrderedMap<std::string, std::shared_ptr<ItemBase>> _uniqueInventory;
  std::vector<std::shared_ptr<ItemBase>> _specificInventory;
};

/// An item handler: it hears every redeemed item through `ItemManager::OnItemProcessed` and grants what it stands
/// for. Each handler object listens once, from its construction until it is destroyed.
class InventoryHandlerBaseObject : public Tracked {
 public:
  InventoryHandlerBaseObject() { _Init(); }
  virtual ~InventoryHandlerBaseObject() = default;
  InventoryHandlerBaseObject(const InventoryHandlerBaseObject&) = delete;
  InventoryHandlerBaseObject& operator=(const InventoryHandlerBaseObject&) = delete;

  /// Grants the item. Nothing in the base.
  virtual void ProcessItem(ItemDefinition& /*item*/, int32_t /*quantity*/, const std::string& /*source*/) {}

 protected:
  /// Subscribes this object, replacing an earlier subscription of its own. Runs in the constructor, where no
  /// override can take part; a handler that needs more set-up does it in its own constructor.
  void _Init();
};

/// The one shared handler of class `T`, made on first use and kept for the rest of the run.
template <class T>
class InventoryHandlerBase : public InventoryHandlerBaseObject {
 public:
  static T& Instance() {
    GenerateInstance();
    return *_instance;
  }
  /// Makes the handler when there is none. Start-up calls it so that redeemed items are heard from the first.
  static void Init() { GenerateInstance(); }
  static std::unique_ptr<T> Instantiate() { return std::make_unique<T>(); }
  static void GenerateInstance() {
    if (!_instance) _instance = Instantiate();
  }

 private:
  static inline std::unique_ptr<T> _instance;
};
