/*
 * Gathers the inbox's entries from the save's unclaimed items and from the backend inventory held
 * by PFUserData. Each item is resolved to its definition through ItemManager, and unresolved ones
 * are dropped. Listing and the quick check for backend rewards share Redeemable, so both judge a
 * backend item by the same rule.
 */
#include "economy/inbox/InboxItemInstance.h"

#include <algorithm>

#include "foundation/InventoryController.h"
#include "foundation/ItemManager.h"
#include "online/userdata/PFUserData.h"
#include "save/SaveData.h"

namespace {

/// The definition a backend item grants in the inbox; none for an item of another class or an unknown id.
ItemDefinition* Redeemable(const ItemInstance& instance) {
  return instance.itemClass == InboxItemInstance::REDEEM_CLASS ? ItemManager::GetItem(instance.itemId) : nullptr;
}

}  // namespace

std::vector<InboxItemInstance> InboxItemInstance::Entries() {
  std::vector<InboxItemInstance> entries;
  // Without a controller or a loaded save this part is skipped, and backend items are still
  // listed.
  if (const Ref<InventoryController> inventory = InventoryController::Instance();
      inventory && SaveData::HasInstance()) {
    for (const ItemBase& item : inventory->GetUnclaimedItems()) {
      if (ItemDefinition* definition = ItemManager::GetItem(item.itemDefinitionId))
        entries.push_back({.definition = definition, .item = item});
    }
  }
  if (PFUserData::Inventory) {
    for (const ItemInstance& instance : *PFUserData::Inventory) {
      // Sets only the backend instance, as the loop above sets only the save's item; FromBackend
      // tells the two kinds apart by this.
      if (ItemDefinition* definition = Redeemable(instance))
        entries.push_back({.definition = definition, .playFabItemInstance = instance});
    }
  }
  return entries;
}

bool InboxItemInstance::BackendHasRedeemableItems() {
  return PFUserData::Inventory && PFUserData::CatalogCustomData &&
         std::ranges::any_of(*PFUserData::Inventory,
                             [](const ItemInstance& instance) { return Redeemable(instance) != nullptr; });
}
