/*
 * Keeps the reward inbox in the save data, and the stack counts and granted items in the
 * controller's own members. Inbox calls reach the saved list through one accessor, so what they
 * change is what gets saved; adding or claiming an entry ends by firing the inventory event.
 * Granted items are shared objects in a list, and the unique ones are also indexed by definition
 * id.
 */
#include "foundation/InventoryController.h"

#include <algorithm>

#include "foundation/ItemManager.h"
#include "online/userdata/PFUserData.h"
#include "save/SaveData.h"

std::vector<ItemBase>& InventoryController::_unclaimedInventory() {
  return SaveData::Instance().unclaimedInventoryItemBase;
}

ItemBase InventoryController::AddUnclaimedItem(const std::string& itemId, int32_t quantity, const std::string& source) {
  // An unknown id throws here, before the inbox is touched or the event fires.
  ItemBase item = ItemManager::CreateItemFromDefinition(itemId);
  item.source = source;
  item.quantity = quantity;
  std::vector<ItemBase>& inbox = _unclaimedInventory();
  // With 29 entries the item goes in as the 30th; with 30 it is left out, yet the event below
  // still fires.
  if (std::ssize(inbox) < unclaimedInventoryLimitCount) inbox.push_back(item);
  PFUserData::FireInventoryGetEvent();
  return item;
}

bool InventoryController::RemoveClaimedItem(const std::string& itemId) {
  std::vector<ItemBase>& inbox = _unclaimedInventory();
  const auto found =
      std::find_if(inbox.begin(), inbox.end(), [&](const ItemBase& item) { return item.itemDefinitionId == itemId; });
  // Taken before the erase, which invalidates `found`. Later entries of the same definition stay
  // in the inbox.
  const bool wasThere = found != inbox.end();
  if (wasThere) inbox.erase(found);
  PFUserData::FireInventoryGetEvent();
  return wasThere;
}

std::vector<ItemBase>& InventoryController::GetUnclaimedItems() { return _unclaimedInventory(); }

int32_t InventoryController::GetUnClaimedInventoryCount() { return static_cast<int32_t>(_unclaimedInventory().size()); }

int32_t InventoryController::GetItemCount(const std::string& itemId) const {
  const auto found = _stackableData.find(itemId);
  return found == _stackableData.end() ? 0 : found->second;
}

void InventoryController::SetItemCount(const std::string& itemId, int32_t amount) {
  _stackableData.insert_or_assign(itemId, amount);
}

void InventoryController::GrantItem(std::shared_ptr<ItemBase> item) {
  _specificInventory.push_back(item);
  // `item` must not be null. A second unique item of one definition still joins the list, but the
  // map keeps pointing at the first.
  if (item->isUnique && !_uniqueInventory.contains(item->itemDefinitionId)) {
    _uniqueInventory.emplace(item->itemDefinitionId, item);
  }
}

void InventoryController::GrantUniqueItem(std::shared_ptr<ItemBase> item, int32_t quantity) {
  item->isUnique = true;
  const auto held = _uniqueInventory.find(item->itemDefinitionId);
  if (held == _uniqueInventory.end()) {
    item->quantity = quantity;
    GrantItem(std::move(item));
  } else {
    // Adding as unsigned makes an overflow wrap instead of being undefined: 2147483647 plus 1
    // gives -2147483648. The `item` passed in is not kept on this path.
    held->second->quantity =
        static_cast<int32_t>(static_cast<uint32_t>(held->second->quantity) + static_cast<uint32_t>(quantity));
  }
}

ItemBase* InventoryController::GetUniqueItem(const std::string& itemId) const {
  const auto found = _uniqueInventory.find(itemId);
  return found == _uniqueInventory.end() ? nullptr : found->second.get();
}

void InventoryController::ResetAllInventory() {
  _uniqueInventory.clear();
  _specificInventory.clear();
  _unclaimedInventory().clear();
}

void InventoryController::Deserialize(OrderedMap<std::string, int32_t> genericDict,
                                      const std::vector<ItemBase>& specificItems,
                                      std::vector<ItemBase> unclaimedItems) {
  _stackableData = std::move(genericDict);
  _specificInventory.clear();
  _uniqueInventory.clear();
  // Each entry is copied into its own shared object. The clearing above must come first, or an old
  // unique item would keep its place in the map.
  for (const ItemBase& item : specificItems) GrantItem(std::make_shared<ItemBase>(item));
  _unclaimedInventory() = std::move(unclaimedItems);
}

void InventoryHandlerBaseObject::_Init() {
  // Subscribing again moves the handler to the end; it never runs twice.
  ItemManager::OnItemProcessed += {this, &InventoryHandlerBaseObject::ProcessItem};
}
